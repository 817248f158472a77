/*
 * Blurs and glows blocks of 32-bit pixels in place, working on the three colour channels and
 * leaving alpha as it was. Both effects share the same box passes over rows and columns. They
 * first check that the block has a size and enough data, since the line code below relies on at
 * least one pixel per line.
 */
#include "engine/DrawingEffects.h"

#include <algorithm>
#include <cmath>

namespace engine::Drawing::detail {
namespace {

int Ch(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// One box pass along a line of `n` pixels `step` apart, from `src` into `dst`.
// Running sums keep it linear in the line's length whatever the radius.
void BoxLine(const uint32_t* src, uint32_t* dst, int n, int step, int r) {
    // Indices past an end read the end pixel, so the window holds 2r + 1 samples at the borders
    // too: with n = 4, index -2 reads pixel 0 and 5 reads pixel 3.
    auto at = [&](int i) { return src[static_cast<size_t>(std::clamp(i, 0, n - 1)) * step]; };
    int sr = 0, sg = 0, sb = 0;
    for (int i = -r; i <= r; ++i) {
        uint32_t p = at(i);
        sr += Ch(p, 16);
        sg += Ch(p, 8);
        sb += Ch(p, 0);
    }
    // Adding half the window rounds to nearest: with r = 1 a sum of 62 gives 63 / 3 = 21, not 20.
    const int win = 2 * r + 1, half = win / 2;
    for (int i = 0; i < n; ++i) {
        uint32_t alpha = src[static_cast<size_t>(i) * step] & 0xFF000000u;
        dst[static_cast<size_t>(i) * step] = alpha | (static_cast<uint32_t>((sr + half) / win) << 16) |
                                             (static_cast<uint32_t>((sg + half) / win) << 8) |
                                             static_cast<uint32_t>((sb + half) / win);
        // Slides the window on to pixel i + 1. The pixel leaving is read again from src, so src
        // and dst must be different buffers.
        uint32_t in = at(i + r + 1), out = at(i - r);
        sr += Ch(in, 16) - Ch(out, 16);
        sg += Ch(in, 8) - Ch(out, 8);
        sb += Ch(in, 0) - Ch(out, 0);
    }
}

// Rows go into tmp and columns come back, so the result ends up in data after each pass.
void BoxPasses(std::vector<uint32_t>& data, int w, int h, int radius) {
    std::vector<uint32_t> tmp(data.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) BoxLine(data.data() + static_cast<size_t>(y) * w, tmp.data() + static_cast<size_t>(y) * w, w, 1, radius);
        for (int x = 0; x < w; ++x) BoxLine(tmp.data() + x, data.data() + x, h, w, radius);
    }
}

}  // namespace

void BoxBlur(Pixels& p, int radius) {
    if (radius < 1 || p.width <= 0 || p.height <= 0 || p.data.size() < static_cast<size_t>(p.width) * p.height) return;
    // A radius wider than the block blurs no further than the whole block.
    BoxPasses(p.data, p.width, p.height, std::min(radius, std::max(p.width, p.height)));
}

void Bloom(Pixels& p, int radius, float intensity, float threshold) {
    if (intensity <= 0 || p.width <= 0 || p.height <= 0 || p.data.size() < static_cast<size_t>(p.width) * p.height) return;
    // A threshold of 0.8 becomes 204, and a channel of 230 then leaves 26 to glow.
    const int cut = static_cast<int>(std::lround(std::clamp(threshold, 0.0f, 1.0f) * 255));
    std::vector<uint32_t> glow(p.data.size());
    for (size_t i = 0; i < p.data.size(); ++i) {
        uint32_t px = p.data[i];
        auto over = [&](int shift) { return static_cast<uint32_t>(std::max(0, Ch(px, shift) - cut)); };
        glow[i] = (over(16) << 16) | (over(8) << 8) | over(0);
    }
    if (radius >= 1) BoxPasses(glow, p.width, p.height, std::min(radius, std::max(p.width, p.height)));
    // The glow was taken from the untouched pixels, so adding it in place feeds nothing back. With
    // intensity 1.5 a glow of 26 adds 39, and 230 + 39 stops at 255 without spilling into the next
    // channel.
    for (size_t i = 0; i < p.data.size(); ++i) {
        uint32_t px = p.data[i], g = glow[i];
        auto add = [&](int shift) {
            return static_cast<uint32_t>(std::min(255, Ch(px, shift) + static_cast<int>(std::lround(intensity * Ch(g, shift)))));
        };
        p.data[i] = (px & 0xFF000000u) | (add(16) << 16) | (add(8) << 8) | add(0);
    }
}

}  // namespace engine::Drawing::detail
