#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Encodes pixels as a baseline JPEG (4:4:4), for tests, benchmarks and tools
// that make pictures. components 1: one grey byte per pixel; 3: blue, green,
// red; 4: red, green, blue, alpha, stored as a four-component picture (the
// colour as YCbCr, the fourth component as it is). Rows are stride bytes apart.
bool EncodeJpeg(const std::uint8_t* pixels, int width, int height, int stride, int components, int quality,
                std::vector<std::uint8_t>& out);

} // namespace plat
