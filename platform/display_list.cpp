/*
 * Reuses the operations of the previous paint: a text at the same position in the list keeps its
 * lines if its four layout inputs are unchanged, and clearing only resets the count after trimming
 * oversized leftovers.
 */
#include "platform/display_list.h"

namespace platform::wm {

bool DisplayList::AddLaidOutText(std::wstring_view text, const FontSpec& font, const Rect& rect, unsigned format) {
  // Must be read before Next, which sets this flag and advances used_.
  const bool keptLayout = used_ < ops_.size() && ownLayout_[used_];
  DrawOp& op = Next(true);
  if (keptLayout && op.format == format && op.rect == rect && op.text == text && op.font == font) return false;
  op.kind = DrawKind::Text;
  op.rect = rect;
  op.text.assign(text);
  op.font = font;
  op.format = format;
  return true;
}

void DisplayList::Clear(const void* metrics) {
  if (metrics != metrics_) {
    ops_.clear();
    ownLayout_.clear();
    metrics_ = metrics;
  }
  Empty();
}

void DisplayList::Empty() {
  if (ops_.size() > kKeptOps) {
    ops_.resize(kKeptOps);
    ownLayout_.resize(kKeptOps);
  }
  // Those past the last paint's were looked at when the paint that drew them
  // was cleared.
  for (std::size_t i = 0; i < used_ && i < ops_.size(); ++i) {
    // Capacity counts, not length, because a short text may still sit in a big buffer.
    if (ops_[i].text.capacity() > kKeptTextLength || ops_[i].lines.capacity() > kKeptLines) {
      ops_[i] = DrawOp{};
      ownLayout_[i] = false;
    }
  }
  used_ = 0;
}

}  // namespace platform::wm
