/*
 * Writes a game in progress straight into the game record, then opens a service screen and reads
 * its lists and statics. PlayingIn comes first, because it resets the money and the coat that the
 * other setters build on, and OpenWith comes after them. TearDown checks the record, so the
 * setters keep its derived totals in step.
 */
#include "tests/ui/service_screen_test.h"

#include <gtest/gtest.h>

#include "rules/run_flags.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

void ServiceScreenTest::TearDown() {
  EXPECT_TRUE(RecordIsConsistent(gameState));
  ScreenTest::TearDown();
}

void ServiceScreenTest::PlayingIn(std::int32_t district) {
  runFlags.noGameInProgress = 0;
  gameState.location = district;
  gameState.day = 1;
  gameState.lastDay = 30;
  gameState.cash = 2000;
  gameState.debt = 5500;
  gameState.bank = 0;
  // Net worth is derived from the money fields, so it is recomputed once they are all set.
  gameState.RecomputeNetWorth();
  gameState.coatCapacity = 100;
  gameState.coatUsed = 0;
  gameState.health = 100;
  gameState.loanAvailable = 1;
  gameState.gunPurchaseAvailable = 1;
  for (auto& price : gameState.prices) price = 0;
}

void ServiceScreenTest::SetCash(std::int32_t cash) {
  gameState.cash = cash;
  gameState.RecomputeNetWorth();
}

void ServiceScreenTest::Carry(int drug, std::int32_t quantity, std::int32_t averagePrice) {
  // The holding is replaced but the used space is added to, so call this once per drug: two calls
  // with 10 would leave 10 held and 20 used.
  gameState.drugsHeld[drug] = {averagePrice, quantity};
  gameState.coatUsed += quantity;
}

void ServiceScreenTest::CarryGuns(int gun, std::int32_t quantity) {
  gameState.gunsHeld[gun] = {gameState.guns[gun].price, quantity};
  gameState.gunCount += quantity;
  // A gun takes its own space in the coat: two guns of space 4 add 8.
  gameState.coatUsed += quantity * gameState.guns[gun].space;
}

void ServiceScreenTest::OpenWith(platform::Key districtKey, const std::wstring& expectedTitle) {
  StartProgram();
  Press(districtKey);
  ASSERT_EQ(Screen().title, expectedTitle);
}

platform::ControlView ServiceScreenTest::List(int index) const {
  const auto screen = Screen();
  const auto* list = screen.FindControl(L"SysListView32", index);
  if (list == nullptr) {
    ADD_FAILURE() << "no list " << index;
    return {};
  }
  return *list;
}

int ServiceScreenTest::SelectedRow(const platform::ControlView& list) {
  for (std::size_t row = 0; row < list.rows.size(); ++row) {
    if (list.rows[row].selected) return static_cast<int>(row);
  }
  return -1;
}

std::wstring ServiceScreenTest::StaticText(int index) const {
  const auto screen = Screen();
  const auto* control = screen.FindControl(L"Static", index);
  if (control == nullptr) {
    ADD_FAILURE() << "no static " << index;
    return {};
  }
  return control->text;
}
