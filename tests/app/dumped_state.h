// Reading a state dump (--dump-state) back and checking what every dump must
// hold, whatever keys were pressed.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

// Throws nlohmann::json::exception when the text is not JSON.
nlohmann::json ParseDump(const std::string& text);

// The record's own invariants (net worth, coat, guns, prices) and the ranges:
// no negative money, health at most 100, the day from 1 to the last day (past
// it by at most four days for each of the jailDrops drops the player could
// have made), the district one of the eight or none.
::testing::AssertionResult DumpIsConsistent(const nlohmann::json& state, int jailDrops);
