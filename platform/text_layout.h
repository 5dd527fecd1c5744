// How DrawTextW places text in its rectangle: line breaks, alignment and
// clipping, the same for every backend given the same metrics.
#pragma once

#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/screen_image.h"

namespace platform {

// Lines in the order drawn. Without DT_SINGLELINE, "\r\n", "\n" and "\r" end
// a line; with DT_WORDBREAK, a line also ends before the word that would pass
// the right edge (blanks at the break are dropped; a word wider than the
// rectangle stays whole on its own line). Lines are left-aligned, centred
// (DT_CENTER) or right-aligned (DT_RIGHT); a single line can be centred
// vertically (DT_VCENTER) or put at the bottom (DT_BOTTOM). Lines that start
// at or below the rectangle's bottom are clipped away.
std::vector<TextLine> LayoutText(const TextMetrics& metrics, const FontSpec& font, std::wstring_view text,
                                 const Rect& rect, unsigned format);
// The same into lines, whose elements are written over (and their memory used again).
void LayoutText(const TextMetrics& metrics, const FontSpec& font, std::wstring_view text, const Rect& rect,
                unsigned format, std::vector<TextLine>& lines);

}  // namespace platform
