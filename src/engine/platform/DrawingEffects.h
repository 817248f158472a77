#pragma once
// Pixel work behind the camera effects: a box blur and a bloom glow over a
// block of pixels read back from a camera's viewport. It runs on the CPU so
// the window and the PNG path show the same picture.
#include <cstdint>
#include <vector>

namespace engine::Drawing::detail {

// Pixels row after row, each 0xAARRGGBB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> data;  // width * height entries
};

// A box blur of `radius` pixels each way, across then down (edge pixels
// repeat); alpha is kept. A radius below 1 changes nothing.
void BoxBlur(Pixels& p, int radius);
// Adds `intensity` times a box-blurred copy (`radius` pixels) of what lies
// above `threshold` (0..1, per channel); channels saturate at full.
void Bloom(Pixels& p, int radius, float intensity, float threshold);

}  // namespace engine::Drawing::detail
