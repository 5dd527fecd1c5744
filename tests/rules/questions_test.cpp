// The questions' record protocol: the texts and limits filled before a
// dialog, the records idle after, and the fight screen's heading.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/rand.h"
#include "platform/runtime/wformat.h"
#include "rules/questions.h"
#include "rules/screen_requests.h"
#include "tests/support/draws.h"
#include "tests/support/rules_fixture.h"

using namespace rules;

namespace {

// The scripted screens log what a dialog showed while it was open. That is how these tests can
// check texts and limits that the question functions clear before they return.
class Questions : public RulesTest {};

// Covers the amount, selling and name questions in a row. Because the title is kept from one to
// the next, the last check shows that neither the selling nor the name dialog touches it.
TEST_F(Questions, DialogsLeaveTheRecordsIdleButKeepTheTitle) {
  screens.Accept(25);
  EXPECT_EQ(AskAmount({.title = {L"Buy Drugs"}, .info = {L"info %d", 7}, .prompt = {L"prompt"}, .maximum = 25}), 25);
  EXPECT_EQ(screens.Log().back(), L"amount 'Buy Drugs' 'info 7' 'prompt' max=25 -> 25");
  EXPECT_EQ(AmountRequest.entered, 25);
  EXPECT_EQ(AmountRequest.maximum, -1);
  EXPECT_STREQ(DialogTexts.info, L"");
  EXPECT_STREQ(DialogTexts.prompt, L"");
  EXPECT_STREQ(DialogTexts.title, L"Buy Drugs");

  screens.Accept(7);
  // Passing sale figures selects the selling dialog, which shows the price paid and the current
  // price. An entry of 7 against a maximum of 3 comes back unchanged, so the caller has to limit
  // it.
  EXPECT_EQ(AskAmount({.info = {L"You are carrying %d", 3}, .maximum = 3, .sale = SaleFigures{100, 90}}), 7)
      << "the selling dialog does not check the maximum";
  EXPECT_EQ(screens.Log().back(), L"sell 'You are carrying 3' max=3 paid=100 price=90 -> 7");
  EXPECT_EQ(AmountRequest.maximum, -1);
  // The limit and both sale figures go back to -1 when idle, so a later dialog cannot pick up
  // figures from this sale.
  EXPECT_EQ(AmountRequest.averagePaid, -1);
  EXPECT_EQ(AmountRequest.sellPrice, -1);
  EXPECT_STREQ(DialogTexts.title, L"Buy Drugs") << "the selling dialog has its own title";

  screens.Name(L"Kestrin");
  EXPECT_EQ(AskName({.info = {L"Number %d", 1}, .prompt = {L"Please enter your name"}}), L"Kestrin");
  EXPECT_EQ(screens.Log().back(), L"name 'Number 1' 'Please enter your name' -> 'Kestrin'");
  EXPECT_STREQ(nameEntry, L"Kestrin");
  EXPECT_STREQ(DialogTexts.info, L"");
  EXPECT_STREQ(DialogTexts.title, L"Buy Drugs");
}

// Zero is a real answer and comes back as 0, whereas a negative number and a cancelled dialog both
// come back as no value. Callers can therefore tell buying nothing from refusing.
TEST_F(Questions, AnAmountTheRulesCannotActOnIsARefusal) {
  struct Case {
    bool sale;
    std::optional<int> typed;  // none: cancelled
    std::optional<std::int32_t> amount;
  };
  const Case cases[] = {
      {false, 0, 0},  {false, 10, 10}, {false, -1, std::nullopt}, {false, std::nullopt, std::nullopt},
      {true, 0, 0},   {true, 11, 11},  {true, -1, std::nullopt},  {true, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.typed) {
      screens.Accept(*c.typed);
    } else {
      screens.Cancel();
    }
    const auto amount = c.sale ? AskAmount({.info = {L"sell"}, .maximum = 10, .sale = SaleFigures{1, 2}})
                               : AskAmount({.title = {L"t"}, .info = {L"i"}, .prompt = {L"p"}, .maximum = 10});
    // The -99 merely labels the cancelled cases in a failure message.
    EXPECT_EQ(amount, c.amount) << (c.sale ? "sale " : "amount ") << c.typed.value_or(-99);
  }
}

// Each field is cut to its size as the runtime's swprintf would cut the text.
TEST_F(Questions, LongTextsAreCutToTheirFields) {
  // The lengths step across the field limits one character at a time, and the last overruns them
  // all.
  for (const std::size_t length : {30u, 31u, 32u, 79u, 80u, 99u, 100u, 140u}) {
    const std::wstring text(length, L'x');
    // The expected texts go through the same fields with the runtime's own formatting, so the test
    // holds without naming their sizes.
    DialogTextsRecord expected{};
    crt::swprintf(expected.title, L"%s", text);
    crt::swprintf(expected.info, L"%s", text);
    crt::swprintf(expected.prompt, L"%s", text);
    screens.Accept(0);
    AskAmount({.title = {L"%s", text}, .info = {L"%s", text}, .prompt = {L"%s", text}, .maximum = 0});
    EXPECT_EQ(screens.Log().back(), crt::Format(L"amount '%s' '%s' '%s' max=0 -> 0", expected.title, expected.info,
                                                expected.prompt))
        << length;
  }
}

// Districts 0 to 7 are valid. A choice of 8 or -1 comes back as no value, just as a cancelled
// dialog does, so the result can index the table.
TEST_F(Questions, ADestinationOutsideTheTableIsNone) {
  struct Case {
    std::optional<int> chosen;  // none: cancelled
    std::optional<std::int32_t> district;
  };
  const Case cases[] = {{0, 0}, {7, 7}, {8, std::nullopt}, {-1, std::nullopt}, {std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    // Starts from an earlier choice of 4, which a cancelled dialog must replace with -1 rather
    // than leave standing.
    chosenDestination = 4;
    if (c.chosen) {
      screens.Destination(*c.chosen);
    } else {
      screens.Cancel();
    }
    EXPECT_EQ(AskDestination(), c.district) << c.chosen.value_or(-99);
    if (!c.chosen) {
      EXPECT_EQ(chosenDestination, -1) << "a cancelled choice leaves none";
    }
  }
}

// The heading the fight screen paints names the officers chasing when each
// choice is made, and stays as it was when a choice ends the encounter.
TEST_F(Questions, TheFightHeadingFollowsTheOfficersStillChasing) {
  // One gun is set up by hand, with gun count and coat use kept in step, because the two fights
  // need a shot each.
  gameState.gunsHeld[0] = {3000, 1};
  gameState.gunCount = 1;
  gameState.coatUsed = 4;
  // Each fight uses three draws: one over the officers left, one for the gun and one for the
  // volley, where 99 misses. The first range shrinks from 3 to 2 as officers fall.
  crt::ScriptedRand script(Draws({
      {0, 3, 0}, {0, 5, 0}, {0, 100, 99},  // a deputy shot; they miss
      {0, 2, 0}, {0, 5, 0}, {0, 100, 99},  // another; he misses
      {0, 100, 0},                         // then he is lost
  }));
  std::vector<std::wstring> headings;
  int choice = 0;
  // The callback runs whenever the screen needs a choice that was not scripted. It first copies
  // the heading as it stands at that moment, then fights twice and runs the third time.
  screens.WhenUnscripted([&](const std::wstring&) {
    headings.push_back(DialogTexts.info);
    if (choice++ < 2) {
      screens.Fight();
    } else {
      screens.Run();
    }
  });
  ShowFight(3);
  EXPECT_EQ(script.Remaining(), 0u);
  // The number in the heading is the officer count itself, 3 and then 2; with one officer left it
  // names him alone.
  EXPECT_EQ(headings, (std::vector<std::wstring>{L"Officer HardAss and 3 of his deputies are  chasing you!",
                                                 L"Officer HardAss and 2 of his deputies are  chasing you!",
                                                 L"Officer HardAss is chasing you!"}));
  EXPECT_STREQ(DialogTexts.info, L"Officer HardAss is chasing you!");
  EXPECT_STREQ(DialogTexts.title, L"") << "the fight writes no title";
}

}  // namespace
