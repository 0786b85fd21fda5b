#include "app/render/CubeFaceRuns.h"

#include <algorithm>
#include <bit>

namespace Tessaro::App {

namespace {

// The faces from lo to hi; empty when lo > hi.
struct Span {
    int lo = 6;
    int hi = -1;

    bool empty() const { return lo > hi; }
    int width() const { return empty() ? 0 : hi - lo + 1; }
    Span with(const Span& other) const { return {std::min(lo, other.lo), std::max(hi, other.hi)}; }
};

Span shownFaces(const MeshInstance& instance) {
    const unsigned shown = ~static_cast<unsigned>(static_cast<int>(instance.hiddenFaces)) & 63u;
    if (shown == 0) {
        return {};
    }
    return {std::countr_zero(shown), 31 - std::countl_zero(shown)};
}

} // namespace

void CubeFaceRuns::split(const std::vector<MeshInstance>& instances, const MeshBatch& batch,
                         std::vector<CubeFaceRun>& runs) {
    runs.clear();
    const auto shownAt = [&](int i) { return shownFaces(instances[static_cast<std::size_t>(i)]); };
    // The open run [start, end) and the faces its instances show.
    int start = batch.first;
    int end = batch.first;
    Span run;
    // Its last instances [tailStart, end), which together show a narrower span than the run's: once
    // drawing them on their own skips more than a draw call costs, they are cut off.
    int tailStart = end;
    Span tail;
    const auto close = [&](int upTo, const Span& span) {
        if (!span.empty() && upTo > start) {
            runs.push_back({start, upTo - start, span.lo, span.hi});
        }
    };
    const auto restart = [&](int i, const Span& shown) {
        start = i;
        end = i + 1;
        run = shown;
        tailStart = end;
        tail = {};
    };
    for (int i = batch.first; i < batch.first + batch.count; ++i) {
        const Span shown = shownAt(i);
        const int count = end - start;
        if (count == 0 || run.empty()) {
            restart(i, shown); // instances that show nothing start no run
            continue;
        }
        const Span merged = run.with(shown);
        if ((count + 1) * merged.width() > count * run.width() + shown.width() + DrawCallFaces) {
            close(end, run);
            restart(i, shown);
            continue;
        }
        run = merged;
        end = i + 1;
        const Span longer = tail.with(shown);
        if (tailStart < i && longer.width() < run.width()) {
            tail = longer;
        } else if (shown.width() < run.width()) {
            tailStart = i;
            tail = shown;
        } else {
            tailStart = end;
            tail = {};
        }
        if (tailStart < end && (end - tailStart) * (run.width() - tail.width()) > DrawCallFaces) {
            Span head;
            for (int j = start; j < tailStart; ++j) {
                head = head.with(shownAt(j));
            }
            close(tailStart, head);
            start = tailStart;
            run = tail;
            tailStart = end;
            tail = {};
        }
    }
    close(end, run);
}

} // namespace Tessaro::App
