// Scripted generator values written as the draws a rule makes: each entry is
// a RandomBetween(lo, hi) call and the result it must give.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

struct Draw {
  std::int32_t lo;
  std::int32_t hi;
  std::int32_t result;
};

// The smallest generator value giving each result; throws if none can.
std::vector<int> Draws(std::initializer_list<Draw> draws);
int ValueFor(const Draw& draw);
