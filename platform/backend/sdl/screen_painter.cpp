// The shared screen painter on an SDL surface: the canvas's shapes and
// SDL_ttf's text at the output's scale.
#include "platform/backend/screen_painter.h"

#include "platform/backend/sdl/painter.h"

namespace sdl {
namespace {

class SdlSurface : public platform::PaintSurface {
 public:
  SdlSurface(Canvas& canvas, FontBook& fonts) : canvas_(canvas), fonts_(fonts) {}

  int Scale() const override { return canvas_.Scale(); }
  void SetClip(const platform::Rect& clip) override { canvas_.SetClip(clip); }
  void Fill(const platform::Rect& r, std::uint32_t color) override { canvas_.Fill(r, Color::FromColorRef(color)); }
  void Frame(const platform::Rect& r, std::uint32_t color) override { canvas_.Frame(r, Color::FromColorRef(color)); }
  void DottedFrame(const platform::Rect& r) override { canvas_.DottedFrame(r); }
  int FontHeight(const platform::FontSpec& font) override {
    TTF_Font* face = fonts_.Get(font, canvas_.Scale());
    return face != nullptr ? TTF_FontHeight(face) : -1;
  }
  int TextWidth(const platform::FontSpec& font, std::wstring_view text) override {
    return fonts_.ScaledWidth(font, canvas_.Scale(), text);
  }
  void Text(const platform::FontSpec& font, std::wstring_view text, int x, int y, std::uint32_t color,
            const platform::Rect& clip) override {
    canvas_.Text(fonts_.Get(font, canvas_.Scale()), text, x, y, Color::FromColorRef(color), clip);
  }

 private:
  Canvas& canvas_;
  FontBook& fonts_;
};

}  // namespace

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts) {
  SdlSurface surface(canvas, fonts);
  platform::PaintScreen(image, surface);
}

}  // namespace sdl
