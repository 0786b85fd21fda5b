#include "app/Solver.h"

#include "app/HintTable.h"
#include "app/Runtime.h"
#include "app/SolverState.h"
#include "app/SolverWorkers.h"
#include "platform/Log.h"
#include "platform/store/Saves.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <unordered_map>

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
// every key), together with what the idle level goes on to do. Each has a number, in the order found.
class VisitedStates {
public:
    explicit VisitedStates(std::string startKey) : start_(std::move(startKey)) {}

    // The state's number, and whether this is the first time it is seen.
    std::pair<std::size_t, bool> insert(const NodeReport& report) {
        const auto [at, added] =
            numbers_.try_emplace(solverKeyChanges(start_, report.key) + "idle\n" + report.idleChanges, numbers_.size());
        return {at->second, added};
    }

private:
    std::string start_;
    std::unordered_map<std::string, std::size_t> numbers_;
};

struct Node {
    std::size_t state = 0;
    std::vector<std::string> moves;
    bool changesWhenIdle = false;
};

// The moves between the states found, kept when the dead ends are asked for.
class StateGraph {
public:
    static constexpr std::size_t Finish = static_cast<std::size_t>(-1);

    void addState(std::vector<std::string> moves, std::string hintKey) {
        moves_.push_back(std::move(moves));
        hintKeys_.push_back(std::move(hintKey));
        parents_.emplace_back();
        children_.emplace_back();
        finishes_.push_back(false);
    }
    void addMove(std::size_t from, std::size_t to, const std::string& move) {
        parents_[to].push_back(from);
        children_[from].emplace_back(move, to);
    }
    void addFinish(std::size_t from, const std::string& move) {
        finishes_[from] = true;
        children_[from].emplace_back(move, Finish);
    }

    // Each state's fewest moves to the finish (nothing for a dead end), from the finishes backwards.
    std::vector<std::optional<int>> distances() const {
        std::vector<std::optional<int>> distance(finishes_.size());
        std::vector<std::size_t> open;
        for (std::size_t state = 0; state < finishes_.size(); ++state) {
            if (finishes_[state]) {
                distance[state] = 1;
                open.push_back(state);
            }
        }
        // Breadth first: every state of one distance before the next.
        for (std::size_t next = 0; next < open.size(); ++next) {
            const std::size_t state = open[next];
            for (std::size_t parent : parents_[state]) {
                if (!distance[parent]) {
                    distance[parent] = *distance[state] + 1;
                    open.push_back(parent);
                }
            }
        }
        return distance;
    }

    // The states from which no moves complete the level, in the order found (so each with the
    // fewest moves that reach it).
    std::vector<std::vector<std::string>> deadEnds() const {
        const std::vector<std::optional<int>> distance = distances();
        std::vector<std::vector<std::string>> ends;
        for (std::size_t state = 0; state < distance.size(); ++state) {
            if (!distance[state]) {
                ends.push_back(moves_[state]);
            }
        }
        return ends;
    }

    // Each state's hint: the first move tried that leads one step nearer the finish. Two states the
    // solver tells apart by what the idle level goes on to do can share a hint key; the nearer one's
    // hint is kept, so a hint never promises more moves than the way it points to takes.
    HintTable hintTable(const std::string& scene, const std::string& content) const {
        const std::vector<std::optional<int>> distance = distances();
        HintTable table;
        table.scene = scene;
        table.content = content;
        table.start = hintKeyHash(hintKeys_.front());
        table.length = distance.front().value_or(0);
        for (std::size_t state = 0; state < distance.size(); ++state) {
            HintEntry entry;
            if (distance[state]) {
                entry.distance = distance[state];
                for (const auto& [move, to] : children_[state]) {
                    const bool nearer =
                        to == Finish ? *distance[state] == 1 : distance[to] && *distance[to] == *distance[state] - 1;
                    if (nearer) {
                        entry.move = move;
                        break;
                    }
                }
            }
            const auto [at, added] = table.states.try_emplace(hintKeyHash(hintKeys_[state]), entry);
            if (!added && entry.distance && (!at->second.distance || *entry.distance < *at->second.distance)) {
                at->second = entry;
            }
        }
        return table;
    }

private:
    std::vector<std::vector<std::string>> moves_;
    std::vector<std::string> hintKeys_;
    std::vector<std::vector<std::size_t>> parents_;
    // In the order tried, so the first nearer one is the hint.
    std::vector<std::vector<std::pair<std::string, std::size_t>>> children_;
    std::vector<bool> finishes_;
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

// The children of the nodes, in the order the search tries them, with the node each comes from.
std::vector<std::pair<std::size_t, std::vector<std::string>>> nextMoveLists(const std::vector<Node>& nodes) {
    std::vector<std::pair<std::size_t, std::vector<std::string>>> lists;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        auto add = [&](const std::string& move) {
            lists.emplace_back(index, nodes[index].moves);
            lists.back().second.push_back(move);
        };
        std::for_each(Drags.begin(), Drags.end(), add);
        if (nodes[index].changesWhenIdle) {
            std::for_each(SolverWaits.begin(), SolverWaits.end(), add);
        }
    }
    return lists;
}

// How many dead ends, and the nearest one's moves; null when they were not looked for or not every
// state was tried.
nlohmann::json deadEndsJson(const SolveOptions& options, const SolveResult& result) {
    if (!options.findDeadEnds || !result.everyStateTried) {
        return nullptr;
    }
    return {{"count", result.deadEnds.size()},
            {"nearest",
             result.deadEnds.empty() ? nlohmann::json(nullptr) : nlohmann::json(movesText(result.deadEnds.front()))}};
}

// The level's hint table, from every state of an exhaustive search from its start.
void writeHints(const SolveOptions& options, SolveResult& result, const StateGraph& graph) {
    const std::string& scene = options.setup.scene;
    if (!result.everyStateTried || !result.solved) {
        throw std::runtime_error(
            "No hint table for " + scene + ": " +
            (result.solved ? "not every state was tried within " + std::to_string(options.maxMoves) + " moves"
                           : std::string("it has no solution")));
    }
    const auto content = openContentDir(options.setup.contentDir);
    const HintTable table = graph.hintTable(scene, levelContentFingerprint(*content, scene));
    std::filesystem::path temporary = options.hintsOut;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << table.toText();
        if (!out.flush()) {
            throw std::runtime_error("Cannot write the hint table " + options.hintsOut.string() + ": " +
                                     std::strerror(errno));
        }
    }
    std::filesystem::rename(temporary, options.hintsOut);
    result.hintsWritten = options.hintsOut.string();
}

} // namespace

nlohmann::json SolveResult::toJson(const SolveOptions& options) const {
    nlohmann::json json = {{"scene", options.setup.scene},
                           {"after", movesText(options.after)},
                           {"solution", solved ? nlohmann::json(movesText(solution)) : nlohmann::json(nullptr)},
                           {"length", solved ? nlohmann::json(solution.size()) : nlohmann::json(nullptr)},
                           {"states", states},
                           {"everyStateTried", everyStateTried},
                           {"deadEnds", deadEndsJson(options, *this)},
                           {"seconds", seconds},
                           {"maxMoves", options.maxMoves}};
    if (!hintsWritten.empty()) {
        json["hints"] = hintsWritten;
    }
    return json;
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
    StateGraph graph;
    visited.insert(start);
    graph.addState(options.after, start.hintKey);
    std::vector<Node> frontier{Node{0, options.after, start.changesWhenIdle}};
    auto afterGiven = [&](const std::vector<std::string>& moves) {
        return std::vector<std::string>(moves.begin() + static_cast<std::ptrdiff_t>(options.after.size()), moves.end());
    };
    // A few batches a level, so a solution early in a level ends the search without playing the rest.
    const std::size_t batch = static_cast<std::size_t>(std::max(options.jobs, 1)) * 8;
    for (int depth = 1; depth <= options.maxMoves && !frontier.empty(); ++depth) {
        result.states += frontier.size();
        const auto lists = nextMoveLists(frontier);
        std::vector<Node> next;
        for (std::size_t first = 0; first < lists.size(); first += batch) {
            const std::size_t end = std::min(lists.size(), first + batch);
            std::vector<std::vector<std::string>> part;
            for (std::size_t i = first; i < end; ++i) {
                part.push_back(lists[i].second);
            }
            const std::vector<NodeReport> reports = workers.play(part);
            for (std::size_t i = 0; i < part.size(); ++i) {
                const std::size_t from = frontier[lists[first + i].first].state;
                if (reports[i].outcome == NodeReport::Outcome::Solved) {
                    if (!options.findDeadEnds) {
                        return finish(true, afterGiven(part[i]));
                    }
                    if (!result.solved) {
                        result.solved = true;
                        result.solution = afterGiven(part[i]);
                    }
                    graph.addFinish(from, part[i].back());
                }
                if (reports[i].outcome != NodeReport::Outcome::Open) {
                    continue;
                }
                const auto [state, added] = visited.insert(reports[i]);
                if (added) {
                    graph.addState(part[i], reports[i].hintKey);
                    next.push_back(Node{state, part[i], reports[i].changesWhenIdle});
                }
                graph.addMove(from, state, part[i].back());
            }
        }
        Platform::Log::debug("Solving {}: {} new states after {} moves", options.setup.scene, next.size(), depth);
        frontier = std::move(next);
    }
    result.everyStateTried = frontier.empty();
    if (options.findDeadEnds && result.everyStateTried) {
        for (const std::vector<std::string>& moves : graph.deadEnds()) {
            result.deadEnds.push_back(afterGiven(moves));
        }
    }
    if (!options.hintsOut.empty()) {
        writeHints(options, result, graph);
    }
    return finish(result.solved, result.solution);
}

int runSolve(const SolveOptions& options) {
    const SolveResult result = solve(options);
    std::cout << result.toJson(options).dump() << std::endl;
    if (options.findDeadEnds && !result.everyStateTried) {
        Platform::Log::warn("{}: the dead ends are not counted, as not every state was tried within {} moves",
                            options.setup.scene, options.maxMoves);
    }
    if (!result.solved && result.everyStateTried) {
        Platform::Log::warn("{} cannot be solved: none of the {} states it can reach completes it", options.setup.scene,
                            result.states);
    } else if (!result.solved) {
        Platform::Log::warn("{} has no solution within {} moves", options.setup.scene, options.maxMoves);
    }
    return result.solved ? 0 : 1;
}

} // namespace Tessaro::App
