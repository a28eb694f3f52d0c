/*
 * Computes a row of 600 colours once, in the constructor, and afterwards only looks them up. For
 * each channel, slopes are worked out at the fixed samples, then every column is read off the
 * cubic piece between its two neighbouring samples. Both steps divide by the distance between
 * samples, so the table's columns must rise strictly.
 */
#include "clock/core/ColorStrip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lumivane {

namespace {

struct Sample {
    int column;
    int red, green, blue;
};

// The strip passes exactly through these colours; between them each
// channel follows a monotone cubic curve, which is smooth and never
// overshoots, so no channel leaves 0..255 or wobbles between two samples.
constexpr Sample kSamples[] = {
    {0, 255, 255, 255},   {1, 255, 252, 252},   {50, 255, 27, 27},  {70, 255, 0, 0},
    {100, 255, 64, 0},    {150, 255, 221, 0},   {170, 252, 252, 0}, {200, 186, 249, 8},
    {270, 1, 180, 56},    {300, 0, 194, 109},   {360, 0, 234, 255}, {400, 0, 101, 196},
    {450, 0, 4, 144},     {500, 141, 0, 168},   {530, 255, 3, 199}, {550, 255, 32, 205},
    {598, 255, 248, 254}, {599, 255, 251, 254},
};
constexpr std::size_t kSampleCount = std::size(kSamples);

int Channel(const Sample& s, int which) {
    return which == 0 ? s.red : which == 1 ? s.green : s.blue;
}

// Fritsch-Carlson slopes for one channel at every sample.
std::array<double, kSampleCount> MonotoneSlopes(int which) {
    std::array<double, kSampleCount - 1> secant{};
    for (std::size_t i = 0; i + 1 < kSampleCount; ++i)
        secant[i] = double(Channel(kSamples[i + 1], which) - Channel(kSamples[i], which)) /
                    (kSamples[i + 1].column - kSamples[i].column);
    std::array<double, kSampleCount> slope{};
    slope[0] = secant[0];
    slope[kSampleCount - 1] = secant[kSampleCount - 2];
    // Where the direction turns or one side is flat the slope is 0, so the curve has its extreme
    // exactly at the sample. Green falls by 1.35 per column before column 70 and rises by 2.13
    // after it, so it rests at 0 there.
    for (std::size_t i = 1; i + 1 < kSampleCount; ++i)
        slope[i] = secant[i - 1] * secant[i] <= 0 ? 0.0 : (secant[i - 1] + secant[i]) / 2;
    for (std::size_t i = 0; i + 1 < kSampleCount; ++i) {
        // A flat piece needs slope 0 at both ends to stay flat, and skipping it avoids dividing by
        // zero below.
        if (secant[i] == 0) {
            slope[i] = slope[i + 1] = 0;
            continue;
        }
        const double a = slope[i] / secant[i];
        const double b = slope[i + 1] / secant[i];
        const double length = std::hypot(a, b);
        // Keeping (a, b) within a circle of radius 3 keeps the piece monotone: a = b = 3 has
        // length 4.24, and both shrink to 2.12.
        if (length > 3) {
            slope[i] = 3 * a / length * secant[i];
            slope[i + 1] = 3 * b / length * secant[i];
        }
    }
    return slope;
}

int Interpolate(int column, int which, const std::array<double, kSampleCount>& slope) {
    std::size_t i = 0;
    // Stops at the last piece, so column 599 is read at its end, t = 1, and i + 1 stays inside the
    // table.
    while (i + 2 < kSampleCount && kSamples[i + 1].column <= column)
        ++i;
    const double x0 = kSamples[i].column;
    const double h = kSamples[i + 1].column - x0;
    const double t = (column - x0) / h;
    const double y0 = Channel(kSamples[i], which);
    const double y1 = Channel(kSamples[i + 1], which);
    const double t2 = t * t;
    const double t3 = t2 * t;
    // The factor h turns slopes per column into slopes over t. Green at column 60, halfway from 27
    // to 0, gives 13.5 - 7.4, rounded to 6.
    const double value = (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * slope[i] +
                         (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * h * slope[i + 1];
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

} // namespace

ColorStrip::ColorStrip() {
    const std::array<std::array<double, kSampleCount>, 3> slopes = {
        MonotoneSlopes(0), MonotoneSlopes(1), MonotoneSlopes(2)};
    for (int column = 0; column < kWidth; ++column)
        FRow[static_cast<std::size_t>(column)] =
            RGB(Interpolate(column, 0, slopes[0]), Interpolate(column, 1, slopes[1]),
                Interpolate(column, 2, slopes[2]));
}

TColor ColorStrip::Pixel(int column, int row) const {
    // All five rows carry the same colours; only row 1 is ever read.
    (void)row;
    // Columns outside the strip take the colour of the nearest end.
    return FRow[static_cast<std::size_t>(std::clamp(column, 0, kWidth - 1))];
}

} // namespace lumivane
