#include "app/SolverNode.h"

#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/SolverState.h"
#include "flow/GameController.h"
#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/store/LevelState.h"

#include <algorithm>
#include <sstream>

namespace Tessaro::App {

namespace {

// Frames in a row without a change, and no routine left waiting, before an idle level counts as at
// rest: some frames hold no physics step (0.02 s steps in 1/60 s frames), so one quiet frame says
// nothing yet.
constexpr int QuietFrames = 5;

// Each line of what changed, after the frame it changed in: "frame:-line", "frame:+line".
void addChange(std::string& changes, int frame, const std::string& before, const std::string& after) {
    std::istringstream in(solverKeyChanges(before, after));
    for (std::string line; std::getline(in, line);) {
        changes += std::to_string(frame) + ':' + line + '\n';
    }
}

std::string levelStateName() {
    const Platform::Store::Level* level = Game::GameController::getInstance().getCurrentLevel();
    return level ? std::string(Platform::Store::levelStateName(level->state())) : "None";
}

bool levelCompleted() {
    const Platform::Store::Level* level = Game::GameController::getInstance().getCurrentLevel();
    return level && level->state() == Platform::Store::LevelState::Completed;
}

// From the moment the next move would be given: the key, then the level left alone for at most
// frames frames, as a run waits after its last move. Fills idleChanges, and Solved when the level
// completes meanwhile.
void watchIdle(Platform::Engine& engine, const SolverSetup& setup, int frames, NodeReport& report) {
    SolverState state(engine);
    state.update();
    report.key = state.key();
    report.hintKey = state.hintKey(setup.frameSeconds);
    std::string previous = state.key();
    int quiet = 0;
    bool atRest = false;
    for (int frame = 1; frame <= frames && !atRest; ++frame) {
        engine.runFrame(setup.frameSeconds);
        if (state.update()) {
            addChange(report.idleChanges, frame, previous, state.key());
            previous = state.key();
            quiet = 0;
        } else {
            ++quiet;
        }
        if (!levelRunning()) {
            break;
        }
        atRest = quiet >= QuietFrames && engine.scheduler().runningCount() == 0;
    }
    if (levelCompleted()) {
        report.outcome = NodeReport::Outcome::Solved;
    }
    report.changesWhenIdle = !report.idleChanges.empty() || !atRest;
}

} // namespace

std::string movesText(const std::vector<std::string>& moves) {
    std::string text;
    for (const std::string& move : moves) {
        text += (text.empty() ? "" : " ") + move;
    }
    return text;
}

NodeReport playNode(const SolverSetup& setup, const std::filesystem::path& dataDir,
                    const std::vector<std::string>& moves) {
    Varnel::Tools::CommonTools::reseed(setup.seed);
    Varnel::CollectionExtension::reseed(setup.seed);
    Runtime runtime({setup.contentDir, dataDir, false});
    if (setup.openEveryLevel) {
        runtime.saves->progress().openEveryGateForSession();
    }
    Platform::Engine& engine = runtime.engine;
    NodeReport report;
    if (startScene(engine, setup.scene) != 0) {
        return report; // the loader has said why
    }
    if (!levelRunning()) {
        report.levelState = Game::GameController::Exists() ? levelStateName() : "None";
        return report;
    }
    const float frame = setup.frameSeconds;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        waitForCharacter(engine, frame);
        if (!playMove(engine, moves[i], frame)) {
            report.outcome = NodeReport::Outcome::Refused;
            report.levelState = levelStateName();
            return report;
        }
    }
    // As a run does after its last move, the level gets this long to end from here on.
    const int frames = moveWaitLimitFrames(frame) - waitForCharacter(engine, frame);
    report.levelState = levelStateName();
    if (levelCompleted()) {
        report.outcome = NodeReport::Outcome::Solved;
        return report;
    }
    if (!levelRunning() || !characterCanRun()) {
        report.outcome = NodeReport::Outcome::DeadEnd;
        return report;
    }
    report.outcome = NodeReport::Outcome::Open;
    watchIdle(engine, setup, std::max(frames, 0), report);
    report.levelState = levelStateName();
    return report;
}

namespace {

const std::pair<NodeReport::Outcome, const char*> OutcomeNames[] = {
    {NodeReport::Outcome::Open, "open"},
    {NodeReport::Outcome::Solved, "solved"},
    {NodeReport::Outcome::Refused, "refused"},
    {NodeReport::Outcome::DeadEnd, "deadEnd"},
    {NodeReport::Outcome::NotStarted, "notStarted"},
};

} // namespace

nlohmann::json NodeReport::toJson() const {
    const char* name = "notStarted";
    for (const auto& [value, text] : OutcomeNames) {
        if (value == outcome) {
            name = text;
        }
    }
    return {{"outcome", name},
            {"key", key},
            {"hintKey", hintKey},
            {"idleChanges", idleChanges},
            {"changesWhenIdle", changesWhenIdle},
            {"levelState", levelState}};
}

NodeReport NodeReport::fromJson(const nlohmann::json& json) {
    NodeReport report;
    const std::string name = json.at("outcome").get<std::string>();
    for (const auto& [value, text] : OutcomeNames) {
        if (name == text) {
            report.outcome = value;
        }
    }
    report.key = json.at("key").get<std::string>();
    report.hintKey = json.at("hintKey").get<std::string>();
    report.idleChanges = json.at("idleChanges").get<std::string>();
    report.changesWhenIdle = json.at("changesWhenIdle").get<bool>();
    report.levelState = json.at("levelState").get<std::string>();
    return report;
}

} // namespace Tessaro::App
