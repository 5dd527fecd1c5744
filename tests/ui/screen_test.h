// Ground for screen tests: a fresh process, a folder of its own for the
// score file and the lock, and the program run on the headless driver.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless_driver.h"
#include "tests/support/temp_program_folder.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The whole program, from its entry, until it waits for the first key.
  void StartProgram();
  // Only what the screens need (resources, title, the bound requests), then
  // the given code, as if a rule had asked.
  void RunRequest(std::function<void()> request);

  headless::HeadlessDriver& Ui() { return *driver_; }
  platform::ScreenView Screen() const { return driver_->Screen(); }
  void Press(platform::Key key) { driver_->Press(key); }
  void PressTimes(platform::Key key, int times);
  // A copy of the index-th control of the class on the screen now; an empty
  // one, and a failure, when there is none.
  platform::ControlView Control(const std::wstring& className, int index = 0) const;

  // Opens File and chooses the item with this text.
  void ChooseFromFileMenu(const std::wstring& item);

  TempProgramFolder folder_;

 private:
  std::unique_ptr<headless::HeadlessDriver> driver_;
};

// The painted text whose rectangle is this one, or null.
const platform::PaintedText* TextAt(const platform::ScreenView& screen, platform::Rect rect);
std::vector<std::wstring> PaintedTexts(const platform::ScreenView& screen);
// Row cells of a list control, row by row.
std::vector<std::vector<std::wstring>> RowCells(const platform::ControlView& list);
