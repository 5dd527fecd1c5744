// The shared screen painter's surface on the page's canvas.
#pragma once

#include "platform/backend/screen_painter.h"

namespace web {

class CanvasSurface : public platform::PaintSurface {
 public:
  explicit CanvasSurface(int scale) : scale_(scale) {}
  int Scale() const override { return scale_; }
  void SetClip(const platform::Rect& clip) override { clip_ = clip; }
  void Fill(const platform::Rect& r, std::uint32_t color) override;
  void Frame(const platform::Rect& r, std::uint32_t color) override;
  void DottedFrame(const platform::Rect& r) override;
  std::optional<platform::TextExtent> MeasureText(const platform::FontSpec& font, std::wstring_view text,
                                                  std::uint32_t color) override;
  void Text(const platform::FontSpec& font, std::wstring_view text, int x, int y, std::uint32_t color,
            const platform::Rect& clip) override;

 private:
  void InvertCell(int x, int y);
  int scale_;
  platform::Rect clip_{0, 0, platform::kScreenWidth, platform::kScreenHeight};
};

// The page's font for a face: the narrow one for the handset's "Nina".
bool IsNarrow(const platform::FontSpec& font);
bool IsBold(const platform::FontSpec& font);

}  // namespace web
