#include "app/Solver.h"

#include "app/SolverState.h"
#include "app/SolverWorkers.h"
#include "platform/Log.h"
#include "platform/store/Saves.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <unordered_set>

#include <unistd.h>

namespace Tessaro::App {

namespace {

const std::array<std::string, 4> Drags{"+X", "-X", "+Z", "-Z"};
// The save files a run reads, with the write-ahead logs that may hold their newest commits.
const std::array<const char*, 4> SaveFiles{"progress.db", "progress.db-wal", "settings.db", "settings.db-wal"};

// Where the copies of the saves go: TMPDIR when it is set, else memory (/dev/shm) where there is
// such a folder, as every run opens its copy and syncs it to the disk.
std::filesystem::path scratchRoot() {
    const char* chosen = std::getenv("TMPDIR");
    std::error_code error;
    if ((!chosen || !*chosen) && std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

// A folder of our own for the copies of the saves, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        const std::filesystem::path root = scratchRoot();
        std::string pattern = (root / "tessaro-solve-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder for the solver in " + root.string() + ": " +
                                     std::strerror(errno));
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The data folder's saves into seed, read only: a folder that is not there gives fresh saves.
void copySaves(const std::filesystem::path& dataDir, const std::filesystem::path& seed) {
    std::filesystem::create_directories(seed);
    std::error_code error;
    if (dataDir.empty() || !std::filesystem::exists(dataDir, error)) {
        return;
    }
    if (!std::filesystem::is_directory(dataDir, error)) {
        throw std::runtime_error("Cannot read saves from the data folder " + dataDir.string() + ": it is not a folder");
    }
    for (const char* name : SaveFiles) {
        const std::filesystem::path file = dataDir / name;
        if (std::filesystem::exists(file, error) &&
            !std::filesystem::copy_file(file, seed / name, std::filesystem::copy_options::overwrite_existing, error)) {
            throw std::runtime_error("Cannot read the saves " + file.string() + ": " + error.message());
        }
    }
}

// Opened once here, the copy is brought up to date (made, migrated, its log written back) once
// rather than by every run; no run of the game happens in this process, so it stays as fresh as a
// `play` process for the runs forked from it.
void prepareSeed(const std::filesystem::path& seed) {
    Platform::Saves saves(seed);
}

// States are kept as what differs from the level's start (the walls and floors of a level are in
// every key), together with what the idle level goes on to do.
class VisitedStates {
public:
    explicit VisitedStates(std::string startKey) : start_(std::move(startKey)) {}

    // True the first time a state is seen.
    bool insert(const NodeReport& report) {
        return seen_.insert(solverKeyChanges(start_, report.key) + "idle\n" + report.idleChanges).second;
    }

private:
    std::string start_;
    std::unordered_set<std::string> seen_;
};

struct Node {
    std::vector<std::string> moves;
    bool changesWhenIdle = false;
};

// Why the level's start is no state to search from.
std::string notPlayable(const SolveOptions& options, const NodeReport& start) {
    const std::string& scene = options.setup.scene;
    if (start.levelState.empty()) {
        return "Cannot solve " + scene + ": the scene did not load";
    }
    if (start.levelState == "None") {
        return "Cannot solve " + scene + ": it is not a level";
    }
    if (!options.after.empty() && start.outcome == NodeReport::Outcome::Refused) {
        return "Cannot solve " + scene + " after \"" + movesText(options.after) +
               "\": one of those moves does not set the character running";
    }
    if (!options.after.empty() && start.outcome == NodeReport::Outcome::DeadEnd) {
        return "Cannot solve " + scene + " after \"" + movesText(options.after) + "\": the level is " +
               start.levelState + " by then, or the character cannot run again";
    }
    if (start.outcome == NodeReport::Outcome::NotStarted) {
        return "Cannot solve " + scene + ": it does not start in these saves (it is " + start.levelState +
               "; complete the level before it, or give --open-every-level with a data folder of your own)";
    }
    return "Cannot solve " + scene + ": the character cannot run at the start (the level is " + start.levelState + ")";
}

// The children of the nodes, in the order the search tries them.
std::vector<std::vector<std::string>> nextMoveLists(const std::vector<Node>& nodes) {
    std::vector<std::vector<std::string>> lists;
    for (const Node& node : nodes) {
        auto add = [&](const std::string& move) {
            lists.push_back(node.moves);
            lists.back().push_back(move);
        };
        std::for_each(Drags.begin(), Drags.end(), add);
        if (node.changesWhenIdle) {
            std::for_each(SolverWaits.begin(), SolverWaits.end(), add);
        }
    }
    return lists;
}

} // namespace

nlohmann::json SolveResult::toJson(const SolveOptions& options) const {
    return {{"scene", options.setup.scene},
            {"after", movesText(options.after)},
            {"solution", solved ? nlohmann::json(movesText(solution)) : nlohmann::json(nullptr)},
            {"length", solved ? nlohmann::json(solution.size()) : nlohmann::json(nullptr)},
            {"states", states},
            {"everyStateTried", everyStateTried},
            {"seconds", seconds},
            {"maxMoves", options.maxMoves}};
}

SolveResult solve(const SolveOptions& options) {
    const auto began = std::chrono::steady_clock::now();
    ScratchFolder scratch;
    copySaves(options.dataDir, scratch.path() / "saves");
    prepareSeed(scratch.path() / "saves");
    SolverWorkers workers(options.setup, scratch.path() / "saves", scratch.path(), options.jobs);

    SolveResult result;
    auto finish = [&](bool solved, std::vector<std::string> solution) {
        result.solved = solved;
        result.solution = std::move(solution);
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return result;
    };
    const NodeReport start = workers.play({options.after}).front();
    if (start.outcome == NodeReport::Outcome::Solved) {
        return finish(true, {});
    }
    if (start.outcome != NodeReport::Outcome::Open) {
        throw std::runtime_error(notPlayable(options, start));
    }
    VisitedStates visited(start.key);
    visited.insert(start);
    std::vector<Node> frontier{Node{options.after, start.changesWhenIdle}};
    // A few batches a level, so a solution early in a level ends the search without playing the rest.
    const std::size_t batch = static_cast<std::size_t>(std::max(options.jobs, 1)) * 8;
    for (int depth = 1; depth <= options.maxMoves && !frontier.empty(); ++depth) {
        result.states += frontier.size();
        const std::vector<std::vector<std::string>> lists = nextMoveLists(frontier);
        std::vector<Node> next;
        for (std::size_t first = 0; first < lists.size(); first += batch) {
            const std::vector<std::vector<std::string>> part(
                lists.begin() + static_cast<std::ptrdiff_t>(first),
                lists.begin() + static_cast<std::ptrdiff_t>(std::min(lists.size(), first + batch)));
            const std::vector<NodeReport> reports = workers.play(part);
            for (std::size_t i = 0; i < part.size(); ++i) {
                if (reports[i].outcome == NodeReport::Outcome::Solved) {
                    return finish(true, std::vector<std::string>(part[i].begin() +
                                                                     static_cast<std::ptrdiff_t>(options.after.size()),
                                                                 part[i].end()));
                }
                if (reports[i].outcome == NodeReport::Outcome::Open && visited.insert(reports[i])) {
                    next.push_back(Node{part[i], reports[i].changesWhenIdle});
                }
            }
        }
        Platform::Log::debug("Solving {}: {} new states after {} moves", options.setup.scene, next.size(), depth);
        frontier = std::move(next);
    }
    result.everyStateTried = frontier.empty();
    return finish(false, {});
}

int runSolve(const SolveOptions& options) {
    const SolveResult result = solve(options);
    std::cout << result.toJson(options).dump() << std::endl;
    if (result.everyStateTried) {
        Platform::Log::warn("{} cannot be solved: none of the {} states it can reach completes it", options.setup.scene,
                            result.states);
    } else if (!result.solved) {
        Platform::Log::warn("{} has no solution within {} moves", options.setup.scene, options.maxMoves);
    }
    return result.solved ? 0 : 1;
}

} // namespace Tessaro::App
