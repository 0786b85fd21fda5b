#pragma once

#include "app/render/DrawList.h"

#include <vector>

namespace Tessaro::App {

// Consecutive cube instances drawn with one call over the faces from firstFace to lastFace
// (PrimitiveGeometry's order), which hold every face any of them shows; faces hidden inside that
// span are still clipped away by the shaders. A block of the level's floor shows two faces of six,
// and the driver transforms every vertex it is given, so a batch is drawn as runs that skip the
// faces none of their instances shows, cut where skipping more is worth a draw call. The instances
// keep their order, so the picture is the same as drawing every face.
struct CubeFaceRun {
    int first = 0;
    int count = 0;
    int firstFace = 0;
    int lastFace = 5;
};

class CubeFaceRuns {
public:
    // What one more draw call costs, in faces transformed for nothing.
    static constexpr int DrawCallFaces = 256;

    // The runs of the batch's instances; instances that show no face are left out where they start
    // or end a run.
    static void split(const std::vector<MeshInstance>& instances, const MeshBatch& batch,
                      std::vector<CubeFaceRun>& runs);
};

} // namespace Tessaro::App
