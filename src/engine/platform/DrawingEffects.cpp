#include "engine/platform/DrawingEffects.h"

#include <algorithm>
#include <cmath>

namespace engine::Drawing::detail {
namespace {

int Ch(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Window sums of the three colour channels packed in one integer, 21 bits a
// channel (room for 8000 pixels of full white), so a pixel costs one add and
// one subtract whatever the radius.
using Sums = uint64_t;
constexpr Sums kLane = 0x1FFFFF;
constexpr int kMaxRadius = 4000;  // 255 * (2 * 4000 + 1) fits a lane
Sums Spread(uint32_t p) { return (p & 0xFFu) | (Sums((p >> 8) & 0xFFu) << 21) | (Sums((p >> 16) & 0xFFu) << 42); }

// Window sums back to a pixel: each divided by the window's size as a multiply.
struct Average {
    explicit Average(int win) : mul((65536 + win / 2) / win) {}
    uint32_t One(Sums lane) const { return static_cast<uint32_t>(std::min<Sums>(255, (lane * mul + 32768) >> 16)); }
    uint32_t operator()(Sums s, uint32_t alphaOf) const {
        return (alphaOf & 0xFF000000u) | (One((s >> 42) & kLane) << 16) | (One((s >> 21) & kLane) << 8) | One(s & kLane);
    }
    Sums mul;
};

// One box pass along a row of `n` pixels, from `src` into `dst`.
void BoxLine(const uint32_t* src, uint32_t* dst, int n, int r) {
    auto at = [&](int i) { return src[std::clamp(i, 0, n - 1)]; };
    Sums sum = 0;
    for (int i = -r; i <= r; ++i) sum += Spread(at(i));
    const Average avg(2 * r + 1);
    for (int i = 0; i < n; ++i) {
        dst[i] = avg(sum, src[i]);
        sum += Spread(at(i + r + 1));  // add first: a lane never goes below zero
        sum -= Spread(at(i - r));
    }
}

// One box pass down every column at once, a row at a time, so memory is read in order.
void BoxColumns(const uint32_t* src, uint32_t* dst, int w, int h, int r) {
    std::vector<Sums> sum(static_cast<size_t>(w), 0);
    auto row = [&](int y) { return src + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w; };
    for (int y = -r; y <= r; ++y)
        for (int x = 0; x < w; ++x) sum[x] += Spread(row(y)[x]);
    const Average avg(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = src + static_cast<size_t>(y) * w;
        uint32_t* out = dst + static_cast<size_t>(y) * w;
        const uint32_t *enter = row(y + r + 1), *leave = row(y - r);
        for (int x = 0; x < w; ++x) {
            out[x] = avg(sum[x], in[x]);
            sum[x] += Spread(enter[x]);
            sum[x] -= Spread(leave[x]);
        }
    }
}

void BoxPasses(std::vector<uint32_t>& data, int w, int h, int radius) {
    // A window wider than the block blurs no further; the cap keeps the sums in their lanes.
    radius = std::min({radius, std::max(w, h), kMaxRadius});
    std::vector<uint32_t> tmp(data.size());
    for (int y = 0; y < h; ++y) BoxLine(data.data() + static_cast<size_t>(y) * w, tmp.data() + static_cast<size_t>(y) * w, w, radius);
    BoxColumns(tmp.data(), data.data(), w, h, radius);
}

}  // namespace

void BoxBlur(Pixels& p, int radius) {
    if (radius < 1 || p.width <= 0 || p.height <= 0 || p.data.size() < static_cast<size_t>(p.width) * p.height) return;
    BoxPasses(p.data, p.width, p.height, radius);
}

void Bloom(Pixels& p, int radius, float intensity, float threshold) {
    if (intensity <= 0 || p.width <= 0 || p.height <= 0 || p.data.size() < static_cast<size_t>(p.width) * p.height) return;
    const int cut = static_cast<int>(std::lround(std::clamp(threshold, 0.0f, 1.0f) * 255));
    std::vector<uint32_t> glow(p.data.size());
    for (size_t i = 0; i < p.data.size(); ++i) {
        uint32_t px = p.data[i];
        auto over = [&](int shift) { return static_cast<uint32_t>(std::max(0, Ch(px, shift) - cut)); };
        glow[i] = (over(16) << 16) | (over(8) << 8) | over(0);
    }
    if (radius >= 1) BoxPasses(glow, p.width, p.height, radius);
    const int k = static_cast<int>(std::lround(std::min(intensity, 64.0f) * 256));  // in 1/256ths
    for (size_t i = 0; i < p.data.size(); ++i) {
        uint32_t px = p.data[i], g = glow[i];
        auto add = [&](int shift) { return static_cast<uint32_t>(std::min(255, Ch(px, shift) + ((k * Ch(g, shift) + 128) >> 8))); };
        p.data[i] = (px & 0xFF000000u) | (add(16) << 16) | (add(8) << 8) | add(0);
    }
}

}  // namespace engine::Drawing::detail
