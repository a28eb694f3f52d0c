#pragma once

#include "common/ShapeRect.h"

#include <vector>

namespace lumivane {

// An output's area on the desktop, in the desktop's (logical) pixels.
using OutputArea = ShapeRect;

// Which output a surface stands on and its distance from that output's
// top-left corner, for a surface whose top-left corner goes to a point of
// the desktop.
struct OutputPlace {
    int output = -1; // index into the outputs; -1: none known, the compositor chooses
    int left = 0;    // margins from the output's top-left corner
    int top = 0;

    friend bool operator==(const OutputPlace&, const OutputPlace&) = default;
};

// The output that holds the point (the first one listed where outputs
// overlap, as mirrored outputs do); for a point on no output the nearest
// one, where the margins keep the point's distance from its corner, so the
// surface stands where it was put, partly or wholly off the output as
// placed. Outputs without area do not count.
OutputPlace PlaceOnOutputs(int x, int y, const std::vector<OutputArea>& outputs);

} // namespace lumivane
