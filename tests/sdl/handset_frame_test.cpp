// The body's keys as a click finds them: every key has one cap, a cap's
// centre and corners press it, the screen and the gaps press nothing; each
// cap says the PC key the key table gives it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/backend/sdl/handset_frame.h"

namespace {

using platform::Key;
using sdl::FrameKeyAt;

TEST(HandsetFrame, EveryHandsetKeyHasOneCapOnTheBodyBesideTheScreen) {
  std::set<Key> seen;
  const platform::Rect screen{sdl::kScreenInFrameX, sdl::kScreenInFrameY, sdl::kScreenInFrameX + platform::kScreenWidth,
                              sdl::kScreenInFrameY + platform::kScreenHeight};
  for (const sdl::FrameKey& cap : sdl::FrameKeys()) {
    EXPECT_TRUE(seen.insert(cap.key).second) << "two caps for key " << static_cast<int>(cap.key);
    const platform::Rect& r = cap.rect;
    EXPECT_GE(r.left, 1);
    EXPECT_GE(r.top, screen.bottom);
    EXPECT_LE(r.right, sdl::kFrameWidth - 1);
    EXPECT_LE(r.bottom, sdl::kFrameHeight - 1);
    // Big enough for a pointer and a label.
    EXPECT_GE(r.right - r.left, 12);
    EXPECT_GE(r.bottom - r.top, 12);
  }
  for (const platform::HandsetKey& key : platform::HandsetKeys()) {
    EXPECT_EQ(seen.count(key.key), 1u) << key.word << " has no cap";
  }
}

// Where a player looks for each key: a swapped pair of caps plays wrong
// however well clicks and drawing agree with each other.
TEST(HandsetFrame, TheKeysSitWhereAPhoneHasThem) {
  auto rect = [](Key key) { return sdl::FrameKeyOf(key).rect; };
  auto centreX = [&](Key key) { return (rect(key).left + rect(key).right) / 2; };
  auto centreY = [&](Key key) { return (rect(key).top + rect(key).bottom) / 2; };
  const platform::Rect action = rect(Key::Action);
  EXPECT_LE(rect(Key::Up).bottom, action.top);
  EXPECT_GE(rect(Key::Down).top, action.bottom);
  EXPECT_LE(rect(Key::Left).right, action.left);
  EXPECT_GE(rect(Key::Right).left, action.right);
  for (Key key : {Key::Up, Key::Down}) EXPECT_EQ(centreX(key), centreX(Key::Action));
  for (Key key : {Key::Left, Key::Right}) EXPECT_EQ(centreY(key), centreY(Key::Action));
  // The soft keys under their labels at the screen's two ends, Back under the right one.
  EXPECT_LT(centreX(Key::SoftLeft), rect(Key::Left).left);
  EXPECT_GT(centreX(Key::SoftRight), rect(Key::Right).right);
  EXPECT_EQ(centreX(Key::Back), centreX(Key::SoftRight));
  EXPECT_GE(rect(Key::Back).top, rect(Key::SoftRight).bottom);
  // The keypad read as a phone's: 1 2 3 / 4 5 6 / 7 8 9 / * 0 #, below the pad.
  const Key keypad[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6,
                        Key::Digit7, Key::Digit8, Key::Digit9, Key::Star,   Key::Digit0, Key::Hash};
  for (int i = 0; i < 12; ++i) {
    const Key key = keypad[i];
    EXPECT_GE(rect(key).top, rect(Key::Down).bottom) << i;
    if (i % 3 != 0) {
      EXPECT_EQ(rect(key).top, rect(keypad[i - 1]).top) << i;
      EXPECT_GT(rect(key).left, rect(keypad[i - 1]).right - 1) << i;
    }
    if (i >= 3) {
      EXPECT_EQ(rect(key).left, rect(keypad[i - 3]).left) << i;
      EXPECT_GT(rect(key).top, rect(keypad[i - 3]).bottom - 1) << i;
    }
  }
  EXPECT_EQ(centreX(Key::Digit2), centreX(Key::Action));
}

TEST(HandsetFrame, ACapsCentreAndEachOfItsCornersPressItAndOnlyIt) {
  for (const sdl::FrameKey& cap : sdl::FrameKeys()) {
    const platform::Rect& r = cap.rect;
    const std::pair<int, int> inside[] = {{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                          {r.left, r.top},
                                          {r.right - 1, r.top},
                                          {r.left, r.bottom - 1},
                                          {r.right - 1, r.bottom - 1}};
    for (const auto& [x, y] : inside) EXPECT_EQ(FrameKeyAt(x, y), cap.key) << x << "," << y;
    // Right and bottom edges belong to the gap beyond.
    const std::pair<int, int> outside[] = {
        {r.right, r.top}, {r.left, r.bottom}, {r.left - 1, r.top}, {r.left, r.top - 1}};
    for (const auto& [x, y] : outside) EXPECT_NE(FrameKeyAt(x, y), cap.key) << x << "," << y;
  }
}

TEST(HandsetFrame, TheScreenTheBodyAndTheGapsPressNothing) {
  struct Case {
    int x, y;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, "the body's corner"},
      {96, 6, "the earpiece"},
      {sdl::kScreenInFrameX, sdl::kScreenInFrameY, "the screen's first pixel"},
      {96, 120, "the middle of the screen"},
      {20, 230, "the screen's soft-key bar"},
      {183, 233, "the screen's last pixel"},
      {96, 236, "between the screen and the pad"},
      {58, 245, "between the left soft key and the pad"},
      {80, 265, "between Left and the action key"},
      {96, 252, "between Up and the action key"},
      {96, 278, "between the action key and Down"},
      {30, 265, "under the left soft key"},
      {161, 256, "between the right soft key and Back"},
      {96, 294, "between the pad and the keypad"},
      {65, 300, "between two keypad columns"},
      {30, 313, "between two keypad rows"},
      {30, 368, "under the keypad"},
      {-1, 300, "left of the body"},
      {sdl::kFrameWidth, 300, "right of the body"},
      {96, sdl::kFrameHeight, "below the body"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameKeyAt(c.x, c.y), std::nullopt) << c.what;
}

TEST(HandsetFrame, ACapShowsThePcKeyThatPressesIt) {
  const std::map<Key, std::string> texts = {
      {Key::SoftLeft, "F1"}, {Key::SoftRight, "F2"}, {Key::Back, "Esc"},   {Key::Action, "Enter"},
      {Key::Digit0, "0"},    {Key::Digit5, "5"},     {Key::Digit9, "9"},   {Key::Star, "*"},
      {Key::Hash, "#"},
  };
  for (const auto& [key, text] : texts) {
    const sdl::CapLabel label = sdl::CapLabelOf(key);
    EXPECT_EQ(label.text, text) << static_cast<int>(key);
    EXPECT_EQ(label.arrow, std::nullopt) << static_cast<int>(key);
  }
  for (Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right}) {
    const sdl::CapLabel label = sdl::CapLabelOf(arrow);
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.arrow, arrow);
  }
}

// The player's own keys label the caps they press; the others keep the table's.
TEST(HandsetFrame, ACapShowsThePlayersChosenKey) {
  platform::KeyChoices choices;
  choices.pcKeys[Key::SoftLeft] = {"Q", "F1"};
  choices.pcKeys[Key::Action] = {"Keypad Enter"};
  choices.pcKeys[Key::Digit2] = {"Up"};  // an arrow key of the PC shows its arrow
  EXPECT_EQ(sdl::CapLabelOf(Key::SoftLeft, choices).text, "Q");
  EXPECT_EQ(sdl::CapLabelOf(Key::Action, choices).text, "Enter");
  EXPECT_EQ(sdl::CapLabelOf(Key::Digit2, choices).arrow, Key::Up);
  EXPECT_EQ(sdl::CapLabelOf(Key::SoftRight, choices).text, "F2");
}

}  // namespace
