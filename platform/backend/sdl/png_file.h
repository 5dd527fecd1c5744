// Writes 8-bit RGB pixels as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3, rows top to bottom

  // 0xRRGGBB of the pixel at x, y.
  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (static_cast<std::uint32_t>(rgb[i]) << 16) | (static_cast<std::uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
  }
};

// False with a message when the file cannot be written. Unless `replace`,
// a file already there is left alone (and exists is then set).
bool WritePng(const std::string& file, const Pixels& pixels, std::string& error, bool replace = true,
              bool* exists = nullptr);

}  // namespace sdl
