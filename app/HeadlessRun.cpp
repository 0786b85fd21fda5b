#include "app/HeadlessRun.h"

#include "app/LevelReplay.h"
#include "audio/music/MusicController.h"
#include "flow/GameController.h"
#include "flow/GameModel.h"
#include "flow/scene/LevelMoveCounter.h"
#include "platform/Errors.h"
#include "platform/FileText.h"
#include "platform/Log.h"
#include "platform/NumberChars.h"
#include "platform/store/LevelState.h"
#include "platform/store/Saves.h"
#include "player/PlayerController.h"
#include "scripting/presence/Fadeable.h"
#include "ui/menu/MenuController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

namespace Tessaro::App {

namespace {

using Game::GameController;
using Game::Player::PlayerController;

// A word as a message may quote it: cut short, and without control characters (a moves file may
// hold anything at all).
std::string quoted(const std::string& word, std::size_t shown = 24) {
    std::size_t end = std::min(word.size(), shown);
    while (end < word.size() && end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
        --end; // not inside a UTF-8 sequence
    }
    std::string text = word.substr(0, end);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return "\"" + text + (end < word.size() ? "...\"" : "\"");
}

const char* const MoveSyntax = "expected +X, -X, +Z or -Z, a wait such as W0.5, or U to undo";

std::optional<glm::vec3> dragDirection(const std::string& move) {
    if (move == "+X")
        return glm::vec3{1, 0, 0};
    if (move == "-X")
        return glm::vec3{-1, 0, 0};
    if (move == "+Z")
        return glm::vec3{0, 0, 1};
    if (move == "-Z")
        return glm::vec3{0, 0, -1};
    return std::nullopt;
}

// "W" and plain decimal seconds ("W0.5", "W2"): no sign, exponent or blank, so a moves file reads
// one way only.
std::optional<float> parseWait(const std::string& move) {
    if (move.size() < 2 || move.front() != 'W') {
        return std::nullopt;
    }
    const std::string_view number = std::string_view(move).substr(1);
    if (std::count(number.begin(), number.end(), '.') > 1 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); })) {
        return std::nullopt;
    }
    float seconds = 0;
    const auto [end, error] =
        Platform::floatFromChars(number.data(), number.data() + number.size(), seconds, std::chars_format::fixed);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return seconds;
}

// Refuses what is not a move, naming it.
void checkMove(const std::string& move) {
    if (dragDirection(move) || move == UndoMove) {
        return;
    }
    const std::optional<float> wait = parseWait(move);
    if (!wait) {
        throw Platform::ArgumentException("bad move " + quoted(move) + " (" + MoveSyntax + ")");
    }
    if (!(*wait > 0.0f && *wait <= MoveWaitLimitSeconds)) {
        throw Platform::ArgumentException("bad wait " + quoted(move) + " (a wait is above 0 and at most " +
                                          std::to_string(static_cast<int>(MoveWaitLimitSeconds)) + " seconds)");
    }
}

PlayerController* findPlayer() {
    Platform::SceneObject* player = GameController::getInstance().getPlayer();
    return player ? player->getComponent<PlayerController>() : nullptr;
}

// A run whose progress could not be saved fails, though the game itself went on.
int saveExitCode() {
    return Platform::Saves::currentOrNull() && !GameController::getInstance().getSaveError().empty() ? 1 : 0;
}

double scoreValue(Platform::Store::Score* score, bool completed) {
    if (!score) {
        return 0;
    }
    return completed ? score->latestScore().value_or(0) : score->tempScore();
}

} // namespace

void parseMoves(const std::string& text, std::vector<std::string>& moves) {
    std::string normalised = text;
    for (char& c : normalised) {
        if (c == ',') {
            c = ' ';
        }
    }
    std::istringstream words(normalised);
    std::string word;
    while (words >> word) {
        checkMove(word);
        if (moves.size() == MaxMoves) {
            throw Platform::ArgumentException("more than " + std::to_string(MaxMoves) + " moves (a run takes at most " +
                                              std::to_string(MaxMoves) + ")");
        }
        moves.push_back(word);
    }
}

std::vector<std::string> parseMoves(const std::string& text) {
    std::vector<std::string> moves;
    parseMoves(text, moves);
    return moves;
}

std::string readMovesFile(const std::filesystem::path& file) {
    std::optional<std::string> text = Platform::readAtMost(file, MaxMovesFileBytes);
    if (!text) {
        throw Platform::ArgumentException(file.string() + ": cannot be read");
    }
    if (text->size() > MaxMovesFileBytes) {
        throw Platform::ArgumentException(file.string() + " is larger than " +
                                          std::to_string(MaxMovesFileBytes / 1000000) +
                                          " MB, the most a moves file may hold");
    }
    return std::move(*text);
}

std::optional<float> waitSeconds(const std::string& move) {
    return dragDirection(move) ? std::nullopt : parseWait(move);
}

// The next move is given once the game is in Play and the character could start a run (a frozen
// one cannot).
bool characterCanRun() {
    PlayerController* player = findPlayer();
    return player && GameController::getInstance().getGameMode() == Game::GameModes::Play && player->canStartRun();
}

// A finish whose save failed leaves the level under way; the run stops there all the same.
bool levelRunning() {
    GameController& controller = GameController::getInstance();
    Platform::Store::Level* level = controller.getCurrentLevel();
    return level && level->isUnderWay() && controller.getSaveError().empty();
}

int moveWaitLimitFrames(float frame) {
    return static_cast<int>(MoveWaitLimitSeconds / frame);
}

int waitForCharacter(Platform::Engine& engine, float frame) {
    const int waitLimit = moveWaitLimitFrames(frame);
    int waited = 0;
    while (!characterCanRun() && waited < waitLimit && levelRunning()) {
        engine.runFrame(frame);
        ++waited;
    }
    return waited;
}

bool playMove(Platform::Engine& engine, const std::string& move, float frame) {
    checkMove(move);
    if (move == UndoMove) {
        // As the button does: the game asks, and the one who runs the frames replays.
        if (GameController::Exists()) {
            GameController::getInstance().undoLastMove();
        }
        return LevelReplay::runPending(engine);
    }
    const std::optional<float> wait = parseWait(move);
    const int waitFrames = wait ? std::max(1, static_cast<int>(std::lround(*wait / frame))) : 0;
    PlayerController* player = findPlayer();
    if (!player || !levelRunning()) {
        // In a scene that is no level (the menus) a wait still lets its time pass, so a run can look
        // at what the menus and the music do then; it starts nothing.
        if (wait && !GameController::getInstance().getCurrentLevel()) {
            engine.runFrames(waitFrames, frame);
        }
        return false;
    }
    if (const std::optional<glm::vec3> direction = dragDirection(move)) {
        Platform::PointerEventData drag;
        // Each move is a press of its own, as a player's next drag would be.
        drag.pressTime = engine.time().unscaledTime();
        drag.pointerPressRaycast.worldPosition = {0, -5, 0};
        drag.pointerCurrentRaycast.worldPosition = glm::vec3(0, -5, 0) + *direction * 2.0f;
        // A run under way refuses the drag, so only a drag that set the character going started one.
        const bool wasWalking = player->isWalking();
        player->onDrag(drag);
        const bool started = !wasWalking && player->isWalking();
        engine.runFrame(frame);
        return started;
    }
    runUntilLevelEnds(engine, frame, waitFrames);
    return true;
}

void runUntilLevelEnds(Platform::Engine& engine, float frame, int frames) {
    for (int i = 0; i < frames && levelRunning(); ++i) {
        engine.runFrame(frame);
    }
}

nlohmann::json playMoves(Platform::Engine& engine, const std::vector<std::string>& moveList, float frame) {
    nlohmann::json moves = nlohmann::json::array();
    for (const std::string& move : moveList) {
        waitForCharacter(engine, frame);
        moves.push_back({{"move", move}, {"started", playMove(engine, move, frame)}});
    }
    runUntilLevelEnds(engine, frame, moveWaitLimitFrames(frame));
    runUntilLevelEndDialog(engine, frame);
    return moves;
}

bool levelEndDialogShown() {
    const UI::MenuController* menus = UI::MenuController::INSTANCE.get();
    const Platform::SceneObject* dialog =
        menus ? menus->getDialogByName(UI::MenuController::LEVEL_ENDED_DIALOG) : nullptr;
    const Fadeable* fadeable = dialog ? UI::fadeableOf(*dialog) : nullptr;
    return fadeable && fadeable->isFadedIn();
}

void runUntilLevelEndDialog(Platform::Engine& engine, float frame) {
    Platform::Store::Level* level = GameController::getInstance().getCurrentLevel();
    if (!level || level->isUnderWay() || !UI::MenuController::INSTANCE) {
        return; // a level still going, or a scene without menus, has no dialog to wait for
    }
    const Platform::Scene* scene = engine.scenes().activeScene();
    const int limit = static_cast<int>(LevelEndDialogWaitSeconds / frame);
    for (int i = 0; i < limit && !levelEndDialogShown() && engine.scenes().activeScene() == scene; ++i) {
        engine.runFrame(frame);
    }
}

nlohmann::json panelsFadedIn() {
    nlohmann::json panels = nlohmann::json::array();
    if (const UI::MenuController* menus = UI::MenuController::INSTANCE.get()) {
        for (const std::string& name : menus->fadedInPanelNames()) {
            panels.push_back(name);
        }
    }
    return panels;
}

nlohmann::json musicPlaying() {
    const Audio::Music::MusicController* music = Audio::Music::MusicController::INSTANCE.get();
    const Platform::AudioSource* source = music ? music->audioSource.get() : nullptr;
    if (!source || !source->isPlaying() || source->clipName().empty()) {
        return nullptr;
    }
    return source->clipName();
}

int startScene(Platform::Engine& engine, const std::string& scene) {
    if (!engine.scenes().hasScene(scene)) {
        const std::vector<std::string> names = sceneNames(engine);
        std::string list;
        for (const std::string& name : names) {
            list += (list.empty() ? "" : ", ") + name;
        }
        Platform::Log::error("There is no scene named {}; the scenes are {}", quoted(scene, 80), list);
        return 1;
    }
    if (Platform::Saves::currentOrNull()) {
        // The controller must exist before a level loads, or it would not handle that load.
        GameController::getInstance();
    }
    Platform::SceneLoad load = engine.scenes().loadScene(scene);
    engine.runFrame(0.0f);        // the load completes at the end of this frame
    return load.failed() ? 1 : 0; // the loader has said why
}

int runHeadless(Runtime& runtime, const HeadlessOptions& options) {
    Platform::Engine& engine = runtime.engine;
    if (const int failed = startScene(engine, options.scene); failed != 0) {
        return failed;
    }
    const float frame = options.frameSeconds;
    if (!options.printSummary) {
        for (int i = 0; i < options.frames && !engine.application().quitRequested(); ++i) {
            engine.runFrame(frame);
        }
        engine.application().notifyQuit();
        Platform::Log::info("Ran {} frames of scene \"{}\" headless", engine.time().frameCount() - 1, options.scene);
        return saveExitCode();
    }

    nlohmann::json moves = playMoves(engine, options.moves, frame);

    GameController& controller = GameController::getInstance();
    nlohmann::json summary;
    summary["scene"] = options.scene;
    Platform::Store::Level* level = controller.getCurrentLevel();
    const bool completed = level && level->state() == Platform::Store::LevelState::Completed;
    summary["levelState"] = level ? std::string(Platform::Store::levelStateName(level->state())) : "None";
    summary["levelCoins"] = scoreValue(controller.getLevelCoinScore(), completed);
    summary["levelMagicCubes"] = scoreValue(controller.getLevelMagicCubeScore(), completed);
    nlohmann::json balances = nlohmann::json::object();
    if (runtime.saves) {
        auto& store = runtime.saves->progress();
        for (const auto& currency : store.currencies()) {
            balances[currency->identifier()] = store.balance(currency->identifier());
        }
        for (const auto& good : store.goods()) {
            balances[good->identifier()] = store.balance(good->identifier());
        }
    }
    summary["balances"] = balances;
    if (PlayerController* player = findPlayer()) {
        const glm::vec3 p = player->transform().position();
        summary["playerPosition"] = {p.x, p.y, p.z};
    } else {
        summary["playerPosition"] = nullptr;
    }
    summary["frames"] = engine.time().frameCount();
    summary["steps"] = engine.time().physicsStepCount();
    summary["moves"] = moves;
    // "moves" lists what was given; these say what the level counted of it against its par.
    const Game::LevelMoveCounter* counter = Game::LevelMoveCounter::current();
    summary["movesUsed"] = counter ? counter->movesUsed() : 0;
    summary["par"] = counter && counter->hasPar() ? nlohmann::json(counter->getPar()) : nlohmann::json(nullptr);
    summary["inPar"] = completed && counter && counter->isInPar();
    // The controller has logged the failure once already.
    const std::string& saveError = controller.getSaveError();
    summary["saveError"] = saveError.empty() ? nlohmann::json(nullptr) : nlohmann::json(saveError);
    summary["music"] = musicPlaying();
    summary["panels"] = panelsFadedIn();
    std::cout << summary.dump() << std::endl;
    engine.application().notifyQuit();
    return saveExitCode();
}

} // namespace Tessaro::App
