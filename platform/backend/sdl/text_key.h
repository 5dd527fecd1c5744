// What names one drawn string: its text, font, scale, look and colour, as the
// key of the caches of measured widths and rasterised pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/screen_image.h"

namespace sdl {

struct TextKey {
  std::wstring text;
  platform::FontSpec font;
  int scale = 1;
  bool pixelLook = false;
  std::uint32_t color = 0;  // 0x00BBGGRR; 0 for a width, which has none
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::wstring>{}(key.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::wstring>{}(key.font.face));
    mix(static_cast<std::size_t>(key.font.height));
    mix(static_cast<std::size_t>(key.font.weight));
    mix(static_cast<std::size_t>(key.scale));
    mix(key.pixelLook ? 1 : 0);
    mix(key.color);
    return h;
  }
};

}  // namespace sdl
