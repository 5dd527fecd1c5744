/*
 * Turns the text from RecordInconsistency into a test result: empty means success, anything else
 * becomes the failure message.
 */
#include "tests/support/rules_fixture.h"

using namespace rules;

#include "tests/support/record_checks.h"

::testing::AssertionResult RecordIsConsistent(const GameState& game) {
  const std::string fault = RecordInconsistency(game);
  if (!fault.empty()) return ::testing::AssertionFailure() << fault;
  return ::testing::AssertionSuccess();
}
