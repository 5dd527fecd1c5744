// The handset's faces on this machine: "Nina" (the handset's narrow system
// font) and every other face mapped to real fonts found through fontconfig,
// opened with SDL_ttf at the pixel cell the layer asks for; the widths
// measured are remembered.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/backend/sdl/lru_cache.h"
#include "platform/backend/sdl/text_key.h"
#include "platform/screen_image.h"

namespace sdl {

struct FontFiles {
  std::string family;  // the family fontconfig gave back
  std::string regular;
  std::string bold;    // may equal regular: then bold is synthesised
};

class FontBook {
 public:
  // Null with a message when no candidate family is installed.
  static std::unique_ptr<FontBook> Open(std::string& error);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The font for spec at `scale` output pixels per handset pixel: at scale 1
  // its height (ascent + descent) fits in spec.height; at larger scales it is
  // that size enlarged. Null only if a font file that opened at start-up no
  // longer opens.
  TTF_Font* Get(const platform::FontSpec& spec, int scale);
  // The font for spec at scale 1 with the hinting that fits outlines to the
  // pixel grid as well as this size allows: the glyphs of the pixel look.
  TTF_Font* GetCrisp(const platform::FontSpec& spec);
  // Width of text at scale 1, the size the layer lays out with.
  int TextWidth(const platform::FontSpec& spec, std::wstring_view text);
  // Width of text in output pixels at the given scale.
  int ScaledWidth(const platform::FontSpec& spec, int scale, std::wstring_view text);
  // How many widths were measured by the font renderer rather than remembered.
  long Measured() const { return measured_; }

  const FontFiles& Narrow() const { return narrow_; }
  const FontFiles& Wide() const { return wide_; }

 private:
  // Through fontconfig, remembering its choice.
  static std::unique_ptr<FontBook> LookUp(std::string& error);
  // Null with a message when one of the files does not open.
  static std::unique_ptr<FontBook> OpenFiles(FontFiles narrow, FontFiles wide, std::string& error);
  FontBook(FontFiles narrow, FontFiles wide) : narrow_(std::move(narrow)), wide_(std::move(wide)) {}
  TTF_Font* Open(const platform::FontSpec& spec, int scale, bool crisp);
  using Key = std::tuple<bool, bool, int, bool>;  // narrow, bold, cell in output pixels, crisp
  FontFiles narrow_;
  FontFiles wide_;
  std::map<Key, TTF_Font*> open_;
  // A screen's texts are measured at every composing; a few thousand cover
  // every screen the game has several times over.
  LruCache<TextKey, int, TextKeyHash> widths_{4096, 4096};
  long measured_ = 0;
};

// 600 and above, as the handset's fonts have it.
bool IsBold(const platform::FontSpec& spec);

// Which family and file fontconfig gives for a family name; empty when
// fontconfig substitutes another family (it never says no by itself).
FontFiles FindFamily(const std::string& family);

}  // namespace sdl
