// Rasterising a string once: smooth at the output's size, or the pixel look's
// glyphs at the handset's.
#include "platform/backend/sdl/text_images.h"

#include "platform/backend/backend.h"
#include "platform/backend/sdl/pixel_text.h"

namespace sdl {

const TextImage* TextImages::Get(const platform::FontSpec& spec, int scale, bool pixelLook, std::uint32_t color,
                                 std::wstring_view text) {
  TextKey key{std::wstring(text), spec, scale, pixelLook, color};
  if (const TextImage* known = images_.Find(key)) return known;
  TTF_Font* font = pixelLook ? fonts_.GetCrisp(spec) : fonts_.Get(spec, scale);
  if (font == nullptr) return nullptr;
  const SDL_Color ink{static_cast<Uint8>(color & 0xFF), static_cast<Uint8>((color >> 8) & 0xFF),
                      static_cast<Uint8>((color >> 16) & 0xFF), 255};
  TextImage image;
  image.fontHeight = TTF_FontHeight(font);
  if (pixelLook) {
    image.width = fonts_.TextWidth(spec, text);
    image.pixels.reset(RenderPixelText(fonts_, spec, text, ink));
  } else {
    image.width = fonts_.ScaledWidth(spec, scale, text);
    image.pixels.reset(TTF_RenderUTF8_Blended(font, platform::ToUtf8(text).c_str(), ink));
  }
  ++rasterised_;
  const std::size_t bytes = sizeof(TextImage) + key.text.size() * sizeof(wchar_t) +
                            (image.pixels != nullptr ? static_cast<std::size_t>(image.pixels->pitch) *
                                                           static_cast<std::size_t>(image.pixels->h)
                                                     : 0);
  return &images_.Insert(std::move(key), std::move(image), bytes);
}

}  // namespace sdl
