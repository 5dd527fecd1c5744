// Draws a composed handset screen: the title bar, the client area's draw
// operations (or the open message box), the soft-key bar and the drop-down.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/sdl/canvas.h"
#include "platform/backend/sdl/fonts.h"
#include "platform/screen_image.h"

namespace sdl {

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts,
                 const platform::TextMetrics& metrics);

// Parts, for the painter's own files.
void PaintClientOps(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts);
void PaintTitleBar(const std::wstring& title, Canvas& canvas, FontBook& fonts);
void PaintSoftKeys(const platform::ScreenImage& image, Canvas& canvas, FontBook& fonts);
void PaintMessageBox(const platform::MessageBoxImage& box, Canvas& canvas, FontBook& fonts,
                     const platform::TextMetrics& metrics);
void PaintMenu(const std::vector<platform::MenuLine>& menu, Canvas& canvas, FontBook& fonts);

// Draws one laid-out line of a text operation (client-area coordinates),
// placed as the layer aligned it even when the output font is a little wider
// or narrower than scale times the layout font.
void PaintTextLine(const platform::TextLine& line, const platform::FontSpec& font, unsigned format, Color color,
                   const platform::Rect& clip, Canvas& canvas, FontBook& fonts);

// The chrome's fonts: the handset's system font.
platform::FontSpec ChromeFont(bool bold);

}  // namespace sdl
