// The shared screen painter on an SDL surface: the canvas's shapes and the
// texts' rasterised pixels (kept by TextImages) at the output's scale.
#include "platform/backend/screen_painter.h"

#include "platform/backend/sdl/painter.h"

namespace sdl {
namespace {

class SdlSurface : public platform::PaintSurface {
 public:
  SdlSurface(Canvas& canvas, TextImages& texts) : canvas_(canvas), texts_(texts) {}

  int Scale() const override { return canvas_.Scale(); }
  void SetClip(const platform::Rect& clip) override { canvas_.SetClip(clip); }
  void Fill(const platform::Rect& r, std::uint32_t color) override { canvas_.Fill(r, Color::FromColorRef(color)); }
  void Frame(const platform::Rect& r, std::uint32_t color) override { canvas_.Frame(r, Color::FromColorRef(color)); }
  void DottedFrame(const platform::Rect& r) override { canvas_.DottedFrame(r); }
  std::optional<platform::TextExtent> MeasureText(const platform::FontSpec& font, std::wstring_view text,
                                                  std::uint32_t color) override {
    measured_ = texts_.Get(font, canvas_.Scale(), canvas_.PixelLook(), color, text);
    if (measured_ == nullptr) return std::nullopt;
    return platform::TextExtent{measured_->width, measured_->fontHeight};
  }
  // The image measured last is still valid: nothing was got since.
  void Text(const platform::FontSpec&, std::wstring_view, int x, int y, std::uint32_t,
            const platform::Rect& clip) override {
    if (measured_ == nullptr) return;
    canvas_.Blit(measured_->pixels.get(), measured_->blended, x + measured_->left, y + measured_->top, clip);
    measured_ = nullptr;
  }

 private:
  Canvas& canvas_;
  TextImages& texts_;
  TextImage* measured_ = nullptr;
};

}  // namespace

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, TextImages& texts) {
  SdlSurface surface(canvas, texts);
  platform::PaintScreen(image, surface);
}

}  // namespace sdl
