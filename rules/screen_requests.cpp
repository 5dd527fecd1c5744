/*
 * Holds the records that rules and screens share, and a borrowed pointer to the bound
 * implementation. Screens() aborts with a message when nothing is bound, so its callers need no
 * null check.
 */
#include "rules/screen_requests.h"

#include <cstdio>
#include <cstdlib>

namespace rules {

DialogTextsRecord DialogTexts = {};
AmountRequestRecord AmountRequest;
wchar_t nameEntry[kNameEntrySize] = {};
std::int32_t chosenDestination = -1;
CopEncounterRecord CopEncounter;

namespace {
ScreenRequests* bound = nullptr;
}

void BindScreenRequests(ScreenRequests* screens) { bound = screens; }
ScreenRequests* BoundScreenRequests() { return bound; }

ScreenRequests& Screens() {
  if (bound == nullptr) {
    std::fputs("internal error: a rule asked the player before the screens were bound\n", stderr);
    std::abort();
  }
  return *bound;
}

}  // namespace rules
