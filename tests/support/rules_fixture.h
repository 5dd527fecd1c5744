// Shared ground for rule tests: a fresh process state, the fake screens, and
// the one check of the record's invariants that every test ends with.
#pragma once

#include <gtest/gtest.h>

#include "rules/game_state.h"
#include "tests/support/fake_screens.h"
#include "tests/support/process_state.h"

// RecordInconsistency (tests/support/record_checks.h) as a test's assertion.
::testing::AssertionResult RecordIsConsistent(const rules::GameState& game);

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override {
    EXPECT_TRUE(RecordIsConsistent(rules::gameState));
  }
  FakeScreens screens;
};
