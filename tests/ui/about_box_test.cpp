// The About box, opened from the File menu: its texts, and only its soft key
// closes it.
#include <gtest/gtest.h>

#include "tests/ui/screen_test.h"

namespace {

using platform::Key;

class AboutBox : public ScreenTest {};

TEST_F(AboutBox, ShowsTitleAndVersionAndClosesOnlyOnItsSoftKey) {
  StartProgram();
  ChooseFromFileMenu(L"About");
  auto screen = Screen();
  ASSERT_EQ(screen.title, L"About Trafikon");
  EXPECT_EQ(screen.leftSoftKey, L"OK");
  EXPECT_EQ(screen.rightSoftKey, L"");
  const auto* version = screen.FindControl(L"Static", 0);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text, L"SmartPhone Trafikon\r\nVersion 1.00");
  EXPECT_NE(screen.FindControl(L"Static", 2), nullptr) << "credit and thanks";

  Press(Key::Action);
  EXPECT_EQ(Screen().title, L"About Trafikon");
  Press(Key::Back);
  EXPECT_EQ(Screen().title, L"About Trafikon");
  Press(Key::SoftLeft);
  EXPECT_EQ(Screen().title, L"Trafikon");
}

}  // namespace
