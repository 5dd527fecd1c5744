// The program's resources as the platform reads them.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/resource_registry.h"
#include "resources/game_resources.h"
#include "tests/platform/test_windows.h"
#include "tests/support/headless_driver.h"

namespace {

class GameResources : public ::testing::Test {
 protected:
  void SetUp() override {
    testwin::Reset();
    resources::RegisterGameResources();
  }
  // The registration is global, so it is taken back here, or later tests in the same process would
  // find these resources.
  void TearDown() override { platform::RegisterResources(nullptr); }
};

TEST_F(GameResources, BarsShowTheirLabels) {
  struct Case {
    UINT bar;
    const wchar_t* left;
    const wchar_t* right;
  };
  // An empty right label means that nothing is shown on that side. The labels are read from the
  // screen, so the bar, its buttons and their strings are all covered.
  const Case cases[] = {{101, L"Jet", L"File"},  {106, L"OK", L"Cancel"}, {107, L"OK", L"Clear"}, {109, L"OK", L"Help"},
                        {112, L"OK", L""},       {115, L"Stay", L"Run"},  {116, L"End Game", L""}};
  for (const Case& c : cases) {
    headless::HeadlessDriver ui([&c] {
      // A failed ASSERT leaves only this lambda, so the message loop is not entered; the label
      // checks after it still run and report too.
      ASSERT_NE(testwin::AddBar(testwin::MakeWindow("main"), c.bar), nullptr);
      testwin::RunMessageLoop();
    });
    EXPECT_EQ(ui.Screen().leftSoftKey, c.left) << c.bar;
    EXPECT_EQ(ui.Screen().rightSoftKey, c.right) << c.bar;
  }
}

TEST_F(GameResources, TheFileMenuListsItsItemsInOrder) {
  headless::HeadlessDriver ui([] {
    testwin::AddBar(testwin::MakeWindow("main"), 101);
    testwin::RunMessageLoop();
  });
  // The right soft key of bar 101 is "File", so pressing it opens the menu.
  ui.Press(platform::Key::SoftRight);
  const platform::ScreenView screen = ui.Screen();
  ASSERT_TRUE(screen.menu.has_value());
  std::vector<std::wstring> items;
  // Separators become "-", so their place in the list is checked along with the items.
  for (const platform::MenuLine& line : *screen.menu) items.push_back(line.separator ? L"-" : line.text);
  EXPECT_EQ(items, (std::vector<std::wstring>{L"New...", L"High Scores", L"Sounds", L"Help", L"About", L"-", L"Exit"}));
}

TEST_F(GameResources, StringsAndTheScreenTemplate) {
  wchar_t text[300];
  // LoadStringW returns the number of characters copied and 0 for a missing string, so the buffer
  // is read only after this check. The last argument limits the copy to 20 characters.
  ASSERT_GT(LoadStringW(nullptr, 103, text, 20), 0);
  EXPECT_STREQ(text, L"Trafikon");
  ASSERT_GT(LoadStringW(nullptr, 104, text, 300), 0);
  // Searching backwards from position 0 can match only at the start, so this checks how the long
  // text begins.
  EXPECT_EQ(std::wstring(text).rfind(L"Left/Right button to navigate between \"Drugs for sale\"", 0), 0u);
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(105), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  // The loaded resource is read directly as a template, font size and face included.
  const auto* screen = static_cast<const DLGTEMPLATEW*>(LoadResource(nullptr, found));
  EXPECT_EQ(screen->style, 0x80800040u);
  // No controls: the template gives only the frame, size and font.
  EXPECT_EQ(screen->cdit, 0);
  EXPECT_EQ(screen->cx, 123);
  EXPECT_EQ(screen->cy, 167);
  EXPECT_EQ(screen->pointSize, 9);
  EXPECT_STREQ(screen->typeFace, L"Tahoma");
}

}  // namespace
