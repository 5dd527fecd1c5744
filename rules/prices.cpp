// The day's market: which drugs are on sale, at what price, and the news of
// the special ones.
#include <string>

#include "platform/runtime/wformat.h"
#include "rules/game_state.h"
#include "rules/message_log.h"
#include "rules/random.h"

namespace rules {

void GameState::GeneratePrices() {
  int eventMark[kDrugCount] = {};
  for (auto& price : prices) price = 0;

  // All three draws are made whatever the first ones give.
  const int d1 = RandomBetween(0, 100);
  const int d2 = RandomBetween(0, 100);
  const int d3 = RandomBetween(0, 100);
  int specials = d1 < 70 ? 1 : 0;
  if (specials == 1 && d2 < 40) specials = 2;
  if (specials == 2 && d3 < 5) specials = 3;

  int placed = 0;
  while (specials > 0) {
    const int e = RandomBetween(0, kDrugCount);
    if (eventMark[e] != 0) continue;
    if (drugs[e].expensiveEvent) {
      eventMark[e] = RandomBetween(1, 3);
      prices[e] = RandomBetween(drugs[e].minPrice, drugs[e].maxPrice) * expensiveMultiplier;
    } else if (drugs[e].cheapEvent) {
      eventMark[e] = 1;
      prices[e] = RandomBetween(drugs[e].minPrice, drugs[e].maxPrice) / cheapDivisor;
    } else {
      continue;
    }
    --specials;
    ++placed;
  }

  int ordinary = RandomBetween(locations[location].minDrugs, locations[location].maxDrugs) - placed;
  while (ordinary > 0) {
    const int e = RandomBetween(0, kDrugCount);
    if (prices[e] != 0) continue;
    prices[e] = RandomBetween(drugs[e].minPrice, drugs[e].maxPrice);
    --ordinary;
  }

  // News in drug order, not in the order the specials were drawn.
  std::wstring news;
  for (int i = 0; i < kDrugCount; ++i) {
    if (eventMark[i] == 0) continue;
    if (drugs[i].expensiveEvent) {
      news = eventMark[i] == 1 ? crt::Format(L"%sCops made a big %s bust! Prices are outrageous!", news, drugs[i].name)
                               : crt::Format(L"%sAddicts are buying %s at ridiculous prices!", news, drugs[i].name);
    } else {
      news = crt::Format(L"%s%s", news, drugs[i].cheapMessage);
    }
    news = crt::Format(L"%s\r\n", news);
  }
  if (!news.empty()) AppendToLog(news.c_str());
}

}  // namespace rules
