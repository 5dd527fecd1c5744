// Line breaking, alignment and clipping of DrawTextW.
#include "platform/text_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/api.h"

namespace platform {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Far enough out to be off any screen, near enough that adding a window's
// position cannot overflow.
int LinePosition(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, -(1 << 30), 1 << 30)); }

// Splits one hard line into the pieces that fit the width, added to out as
// views of line.
void BreakWords(const TextMetrics& metrics, const FontSpec& font, std::wstring_view line, int width,
                std::vector<std::wstring_view>& out) {
  const std::size_t before = out.size();
  std::size_t start = 0;
  for (;;) {
    while (start < line.size() && IsBlank(line[start]) && out.size() != before) ++start;
    std::wstring_view rest = line.substr(start);
    if (metrics.TextWidth(font, rest) <= width) {
      out.emplace_back(rest);
      return;
    }
    // The longest prefix ending at a word's end that fits.
    std::size_t cut = std::wstring_view::npos;
    for (std::size_t i = 1; i <= rest.size(); ++i) {
      const bool wordEnds = i == rest.size() || IsBlank(rest[i]);
      if (!wordEnds || IsBlank(rest[i - 1])) continue;
      if (metrics.TextWidth(font, rest.substr(0, i)) > width) break;
      cut = i;
    }
    if (cut == std::wstring_view::npos) {
      // One word wider than the line: it stays whole, with the blanks before it.
      cut = 0;
      while (cut < rest.size() && IsBlank(rest[cut])) ++cut;
      while (cut < rest.size() && !IsBlank(rest[cut])) ++cut;
    }
    out.emplace_back(rest.substr(0, cut));
    std::size_t next = cut;
    while (next < rest.size() && IsBlank(rest[next])) ++next;
    if (next >= rest.size()) return;
    start += next;
  }
}

}  // namespace

std::vector<TextLine> LayoutText(const TextMetrics& metrics, const FontSpec& font, std::wstring_view text,
                                 const Rect& rect, unsigned format) {
  std::vector<TextLine> lines;
  LayoutText(metrics, font, text, rect, format, lines);
  return lines;
}

void LayoutText(const TextMetrics& metrics, const FontSpec& font, std::wstring_view text, const Rect& rect,
                unsigned format, std::vector<TextLine>& lines) {
  // Views of text; kept from call to call so that laying out a text
  // allocates only the lines it gives.
  thread_local std::vector<std::wstring_view> pieces;
  pieces.clear();
  // Positions are worked out wide: a rectangle or a text may be far larger
  // than the screen.
  const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
  if ((format & DT_SINGLELINE) != 0) {
    pieces.emplace_back(text);
  } else {
    std::size_t begin = 0;
    for (;;) {
      std::size_t end = begin;
      while (end < text.size() && text[end] != L'\r' && text[end] != L'\n') ++end;
      const std::wstring_view hard = text.substr(begin, end - begin);
      if ((format & DT_WORDBREAK) != 0) {
        BreakWords(metrics, font, hard, static_cast<int>(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX)), pieces);
      } else {
        pieces.emplace_back(hard);
      }
      if (end >= text.size()) break;
      begin = end + ((text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1);
    }
  }

  const std::int64_t lineHeight = metrics.LineHeight(font);
  std::int64_t y = rect.top;
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0) y = rect.top + (static_cast<std::int64_t>(rect.bottom) - rect.top - lineHeight) / 2;
    if ((format & DT_BOTTOM) != 0) y = rect.bottom - lineHeight;
  }
  std::size_t made = 0;
  for (const std::wstring_view piece : pieces) {
    if (y >= rect.bottom) break;
    const int lineWidth = metrics.TextWidth(font, piece);
    std::int64_t x = rect.left;
    if ((format & DT_CENTER) != 0) x = rect.left + (width - lineWidth) / 2;
    if ((format & DT_RIGHT) != 0) x = static_cast<std::int64_t>(rect.right) - lineWidth;
    if (made == lines.size()) lines.emplace_back();
    TextLine& line = lines[made++];
    line.text.assign(piece);
    line.x = LinePosition(x);
    line.y = LinePosition(y);
    line.width = lineWidth;
    y += lineHeight;
  }
  lines.resize(made);
}

}  // namespace platform
