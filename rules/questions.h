// The rules' questions to the player. Each fills the request records from a
// description, opens its screen and leaves the records idle again; they are
// the only writers of the dialog texts. A number the rules cannot act on
// counts as a refusal, so that a negative amount never turns into a gain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/runtime/wformat.h"

namespace rules {

// One text of a dialog: a literal format, checked against its arguments at
// compile time, formatted at once. Left out, the dialog texts record keeps
// what it holds there.
class DialogLine {
 public:
  DialogLine() = default;
  template <class... Args>
  DialogLine(crt::FormatString<std::type_identity_t<Args>...> format,  // NOLINT: implicit on purpose
             const Args&... args)
      : text_(crt::Format(format, args...)) {}

  const std::optional<std::wstring>& Text() const { return text_; }

 private:
  std::optional<std::wstring> text_;
};

// What the selling dialog shows beside the amount: the payout and the profit
// of the whole holding.
struct SaleFigures {
  std::int32_t averagePaid;
  std::int32_t sellPrice;
};

struct AmountQuestion {
  DialogLine title = {};  // the selling dialog shows its own title and prompt
  DialogLine info;
  DialogLine prompt = {};
  std::int32_t maximum;  // the entry field's initial text too
  // Given, the selling dialog asks, and takes any number above the maximum
  // (the sale limits it); otherwise the amount dialog, which refuses one.
  std::optional<SaleFigures> sale = std::nullopt;
};

// Nothing when cancelled, when the number is negative, or (amount dialog)
// when it is above the maximum.
std::optional<std::int32_t> AskAmount(const AmountQuestion& question);

struct NameQuestion {
  DialogLine title = {};
  DialogLine info;
  DialogLine prompt = {};
};

// The entry starts empty; nothing when cancelled.
std::optional<std::wstring> AskName(const NameQuestion& question);

// The district chosen, 0..7; nothing when none was.
std::optional<std::int32_t> AskDestination();

// Opens the fight screen on copCount officers, headed by who is chasing, and
// returns once a choice ended the encounter.
void ShowFight(std::int32_t copCount);
// After a choice that leaves the encounter open: the heading for the
// officers chasing now, which the fight screen shows when it paints again.
void UpdateFightHeading();

}  // namespace rules
