// Rasterising a string once: smooth at the output's size, or the pixel look's
// glyphs at the handset's.
#include "platform/backend/sdl/text_images.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/pixel_text.h"

namespace sdl {
namespace {

// The covered part of a rasterised line, so that a repaint blends no more
// than the glyphs: most of a line's box is transparent. Null when none is.
SurfacePtr Covered(SurfacePtr line, int& left, int& top) {
  if (line == nullptr || line->format->BytesPerPixel != 4 || line->format->Amask == 0) return line;
  int x0 = line->w, y0 = line->h, x1 = -1, y1 = -1;
  SDL_LockSurface(line.get());
  for (int y = 0; y < line->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * line->pitch);
    for (int x = 0; x < line->w; ++x) {
      if ((row[x] & line->format->Amask) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(line.get());
  if (x1 < 0) return nullptr;
  if (x0 == 0 && y0 == 0 && x1 == line->w - 1 && y1 == line->h - 1) return line;
  SurfacePtr part(
      SDL_CreateRGBSurfaceWithFormat(0, x1 - x0 + 1, y1 - y0 + 1, 32, line->format->format));
  if (part == nullptr) return line;
  SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
  SDL_Rect from{x0, y0, part->w, part->h};
  SDL_BlitSurface(line.get(), &from, part.get(), nullptr);
  SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_BLEND);
  left = x0;
  top = y0;
  return part;
}

SurfacePtr Enlarged(SurfacePtr pixels, int scale) {
  if (pixels == nullptr || scale <= 1) return pixels;
  SurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, pixels->w * scale, pixels->h * scale, 32, pixels->format->format));
  if (big == nullptr) return nullptr;
  SDL_SetSurfaceBlendMode(pixels.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(pixels.get(), nullptr, big.get(), nullptr);
  SDL_SetSurfaceBlendMode(big.get(), SDL_BLENDMODE_BLEND);
  return big;
}

}  // namespace

TextImage* TextImages::Get(const platform::FontSpec& font, int scale, bool pixelLook, std::uint32_t color,
                                 std::wstring_view text) {
  TextKey key{std::wstring(text), font, scale, pixelLook, color};
  if (TextImage* known = images_.Find(key)) return known;
  TTF_Font* ttf = pixelLook ? fonts_.GetCrisp(font) : fonts_.Get(font, scale);
  if (ttf == nullptr) return nullptr;
  const SDL_Color ink{static_cast<Uint8>(color & 0xFF), static_cast<Uint8>((color >> 8) & 0xFF),
                      static_cast<Uint8>((color >> 16) & 0xFF), 255};
  TextImage image;
  image.fontHeight = TTF_FontHeight(ttf);
  if (pixelLook) {
    // Drawn at the handset's size, then each pixel made scale x scale.
    image.width = fonts_.TextWidth(font, text) * scale;
    image.fontHeight *= scale;
    image.pixels = Enlarged(SurfacePtr(RenderPixelText(fonts_, font, text, ink)), scale);
  } else {
    image.width = fonts_.ScaledWidth(font, scale, text);
    image.pixels.reset(TTF_RenderUTF8_Blended(ttf, platform::ToUtf8(text).c_str(), ink));
  }
  image.pixels = Covered(std::move(image.pixels), image.left, image.top);
  ++rasterised_;
  // Twice the pixels: their copy blended onto a background comes later.
  const std::size_t bytes = sizeof(TextImage) + key.text.size() * sizeof(wchar_t) +
                            (image.pixels != nullptr ? 2 * static_cast<std::size_t>(image.pixels->pitch) *
                                                           static_cast<std::size_t>(image.pixels->h)
                                                     : 0);
  return &images_.Insert(std::move(key), std::move(image), bytes);
}

}  // namespace sdl
