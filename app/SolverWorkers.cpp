/*
 * Runs a batch of move lists in forked child processes and gathers their reports. play keeps up to
 * jobs_ children going: start makes a pipe and forks, the child plays its list and writes one JSON
 * object, and awaitOne drains the pipes until one closes. play then reaps that child, deletes its
 * folder, stores its report and fills the free slot. A failed list stops further starts, and its
 * message is raised once the children still running have ended.
 */
#include "app/SolverWorkers.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <list>
#include <stdexcept>
#include <utility>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tessaro::App {

// A running process as the parent sees it: index is its list's place in play's argument, fd the
// read end of its pipe, and output what has arrived so far.
struct SolverWorkers::Child {
    std::size_t index = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string output;
    std::filesystem::path folder;
};

namespace {

// One write may take only part of the text when the pipe is full, so this goes on from where the
// last one stopped.
void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // the parent is gone: nobody is left to tell
        }
        written += static_cast<std::size_t>(n);
    }
}

// The child's whole life: its own copy of the saves, the moves, one JSON report on the pipe. It
// leaves with _exit, so nothing of the parent's (test runners, leak checks, open files' buffers)
// runs twice.
[[noreturn]] void runChild(int fd, const SolverSetup& setup, const std::filesystem::path& seedSaves,
                           const std::filesystem::path& folder, const std::vector<std::string>& moves) {
    std::string text;
    try {
        std::filesystem::create_directories(folder);
        std::filesystem::copy(seedSaves, folder, std::filesystem::copy_options::recursive);
        // Turned into text inside the try, so an error while making the report is itself reported.
        text = playNode(setup, folder, moves).toJson().dump();
    } catch (const std::exception& error) {
        // The child exits with 0 even here; the "error" key is what tells play that the list
        // failed.
        text = nlohmann::json{{"error", error.what()}}.dump();
    } catch (...) {
        text = nlohmann::json{{"error", "an unknown error"}}.dump();
    }
    writeAll(fd, text);
    // _exit flushes nothing, so the child's own log lines would be lost without this.
    Platform::Log::logger().flush();
    ::_exit(0);
}

std::string childFailure(int status) {
    if (WIFSIGNALED(status)) {
        return "the game stopped with signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    }
    return "the game exited with " + std::to_string(WEXITSTATUS(status)) + " before it reported";
}

} // namespace

SolverWorkers::SolverWorkers(SolverSetup setup, std::filesystem::path seedSaves, std::filesystem::path scratch,
                             int jobs)
    : setup_(std::move(setup)), seedSaves_(std::move(seedSaves)), scratch_(std::move(scratch)),
      jobs_(std::max(jobs, 1)) {}

void SolverWorkers::start(Child& child, const std::vector<std::string>& moves) {
    // The count runs on across calls of play, so two children of this object never share a folder.
    child.folder = scratch_ / ("node-" + std::to_string(started_++));
    int ends[2];
    if (::pipe(ends) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe for the solver: ") + std::strerror(errno));
    }
    Platform::Log::logger().flush(); // or the child would write the parent's pending lines again
    const pid_t pid = ::fork();
    if (pid < 0) {
        // Kept before the closes, which may change errno.
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        throw std::runtime_error(std::string("cannot start a process for the solver: ") + std::strerror(error));
    }
    if (pid == 0) {
        ::close(ends[0]);
        runChild(ends[1], setup_, seedSaves_, child.folder, moves);
    }
    ::close(ends[1]);
    // The parent's write end is closed by now, before any later fork can inherit it, so the pipe
    // ends exactly when this child does.
    child.pid = pid;
    child.fd = ends[0];
}

SolverWorkers::Child* SolverWorkers::awaitOne(std::vector<Child>& running) {
    while (true) {
        std::vector<pollfd> watched;
        for (const Child& child : running) {
            watched.push_back({child.fd, POLLIN, 0});
        }
        // Waits without a time limit. watched is in the order of running, so one index serves
        // both.
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("the solver cannot wait for its processes: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            // Any event counts, not only POLLIN: a closed pipe may show as a hang-up alone, and
            // the read below then returns 0.
            if (watched[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                // Emptied as it comes: a report larger than the pipe holds would otherwise block
                // its child for good.
                running[i].output.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file, or a read error. The pointer goes into running, so it holds only
                // until that vector changes.
                return &running[i];
            }
        }
    }
}

std::vector<NodeReport> SolverWorkers::play(const std::vector<std::vector<std::string>>& moveLists) {
    std::vector<NodeReport> reports(moveLists.size());
    std::vector<Child> running;
    running.reserve(static_cast<std::size_t>(jobs_));
    std::string failure;
    std::size_t next = 0;
    while (next < moveLists.size() || !running.empty()) {
        while (failure.empty() && next < moveLists.size() && running.size() < static_cast<std::size_t>(jobs_)) {
            Child child;
            child.index = next;
            try {
                start(child, moveLists[next++]);
            } catch (const std::runtime_error& error) {
                failure = error.what(); // the children under way are still waited for
                break;
            }
            running.push_back(std::move(child));
        }
        // After a failure, lists may remain that will never start; without this the outer loop
        // would go on with no child to wait for.
        if (running.empty()) {
            break;
        }
        Child* ended = awaitOne(running);
        ::close(ended->fd);
        int status = 0;
        while (::waitpid(ended->pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::error_code ignored;
        // The error code form does not throw, so a folder that cannot be deleted leaves the other
        // children still waited for.
        std::filesystem::remove_all(ended->folder, ignored);
        // With exceptions off, a cut or empty report parses to a discarded value, which is_object
        // refuses below.
        const nlohmann::json json = nlohmann::json::parse(ended->output, nullptr, false);
        const std::string moves = moveLists[ended->index].empty() ? "(none)" : movesText(moveLists[ended->index]);
        // Only the first failure is kept; children that end later are still reaped and their
        // folders removed.
        if (failure.empty()) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !json.is_object()) {
                failure = "Solving stopped at the moves " + moves + ": " + childFailure(status);
            } else if (json.contains("error")) {
                failure = "Solving stopped at the moves " + moves + ": " + json["error"].get<std::string>();
            } else {
                reports[ended->index] = NodeReport::fromJson(json);
            }
        }
        running.erase(running.begin() + (ended - running.data()));
    }
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    return reports;
}

} // namespace Tessaro::App
