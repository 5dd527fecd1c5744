// Ground for the drug market, gun shop and finance screen tests: a game in
// progress in a district, opened from the main window with its district key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/game_state.h"
#include "tests/ui/screen_test.h"

class ServiceScreenTest : public ScreenTest {
 protected:
  void TearDown() override;

  // Day 1 of 30 in the district with the money of a new game, an empty coat
  // of 100 and nothing on sale.
  void PlayingIn(std::int32_t district);
  void SetCash(std::int32_t cash);
  void Carry(int drug, std::int32_t quantity, std::int32_t averagePrice);
  void CarryGuns(int gun, std::int32_t quantity);

  // The program from its entry, then the main window's key for the screen.
  void OpenWith(platform::Key districtKey, const std::wstring& expectedTitle);

  // The upper (0) and lower (1) list as the screen shows them now.
  platform::ControlView List(int index) const;
  // The selected row of a list, -1 when none.
  static int SelectedRow(const platform::ControlView& list);
  // A static's text, by its creation order among the statics.
  std::wstring StaticText(int index) const;
};

inline constexpr int kUpperList = 0;
inline constexpr int kLowerList = 1;
using Rows = std::vector<std::vector<std::wstring>>;
