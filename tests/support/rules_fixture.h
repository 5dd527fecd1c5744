// Shared ground for rule tests: a fresh process state, the fake screens, and
// the one check of the record's invariants that every test ends with.
#pragma once

#include <gtest/gtest.h>

#include "rules/game_state.h"
#include "tests/support/fake_screens.h"

// netWorth is cash + bank - debt; the coat holds exactly the drugs and the
// guns' space and stays within its capacity; gunCount is the guns held; no
// price is negative.
::testing::AssertionResult RecordIsConsistent(const GameState& game);

// A fresh record, run flags, request records, message log and high-score table.
void ResetProcessState();

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override {
    EXPECT_TRUE(RecordIsConsistent(gameState));
  }
  FakeScreens screens;
};
