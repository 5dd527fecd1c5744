// A window's display list: what its last paint drew, in order.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen_image.h"

namespace platform::wm {

// Clearing a list keeps its operations, so that the next paint draws into
// their texts' and lines' memory instead of allocating its own, and a text
// drawn again where it was, as it was, keeps its lines instead of being laid
// out again.
class DisplayList {
 public:
  using const_iterator = std::vector<DrawOp>::const_iterator;

  DisplayList() = default;
  // A list moved from is empty and keeps nothing.
  DisplayList(DisplayList&& other) noexcept { *this = std::move(other); }
  DisplayList& operator=(DisplayList&& other) noexcept {
    ops_ = std::exchange(other.ops_, {});
    ownLayout_ = std::exchange(other.ownLayout_, {});
    used_ = std::exchange(other.used_, 0);
    metrics_ = std::exchange(other.metrics_, nullptr);
    return *this;
  }

  const_iterator begin() const { return ops_.begin(); }
  const_iterator end() const { return ops_.begin() + static_cast<std::ptrdiff_t>(used_); }
  std::size_t size() const { return used_; }
  bool empty() const { return used_ == 0; }

  // The next operation: a kept one, whose every field the caller sets.
  DrawOp& Add() { return Next(false); }
  void Add(DrawOp op) { Add() = std::move(op); }

  // The next operation for a text whose lines are laid out from its own
  // text, font, rect and format. Fills in those four and gives true when
  // the lines must be laid out; false when the kept operation there was laid
  // out from the same four with the same metrics, so that its lines hold.
  bool AddLaidOutText(std::wstring_view text, const FontSpec& font, const Rect& rect, unsigned format);
  DrawOp& Last() { return ops_[used_ - 1]; }

  // Empties the list, keeping a few screens' worth of operations; a big text
  // is not kept.
  void Empty();
  // The same for a paint with these text metrics: nothing laid out with
  // other metrics is kept.
  void Clear(const void* metrics);

 private:
  static constexpr std::size_t kKeptOps = 256;
  static constexpr std::size_t kKeptTextLength = 256;
  static constexpr std::size_t kKeptLines = 16;

  DrawOp& Next(bool ownLayout) {
    if (used_ == ops_.size()) {
      ops_.emplace_back();
      ownLayout_.push_back(false);
    }
    ownLayout_[used_] = ownLayout;
    return ops_[used_++];
  }

  std::vector<DrawOp> ops_;  // the first used_ are the list; the rest are kept
  // Whether ops_[i] had its lines laid out from its own fields.
  std::vector<unsigned char> ownLayout_;
  std::size_t used_ = 0;
  const void* metrics_ = nullptr;  // what the kept texts were laid out with
};

}  // namespace platform::wm
