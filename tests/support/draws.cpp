/*
 * Inverts ScaleDraw by search, turning wanted results into generator values.
 */
#include "tests/support/draws.h"

#include <stdexcept>
#include <string>

#include "rules/random.h"

using namespace rules;

int ValueFor(const Draw& draw) {
  // Counting up makes the first match the smallest; a result outside what these 32768 values reach
  // ends in the throw.
  for (int r = 0; r <= 0x7FFF; ++r) {
    if (ScaleDraw(r, draw.lo, draw.hi) == draw.result) return r;
  }
  throw std::invalid_argument("RandomBetween(" + std::to_string(draw.lo) + ", " + std::to_string(draw.hi) +
                              ") never gives " + std::to_string(draw.result));
}

std::vector<int> Draws(std::initializer_list<Draw> draws) {
  std::vector<int> values;
  for (const auto& d : draws) values.push_back(ValueFor(d));
  return values;
}
