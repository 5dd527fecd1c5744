// The drug market's and the gun shop's trades, each for the drug or gun type
// of the selected row. An index outside the tables changes nothing.
#pragma once

#include <cstdint>

namespace rules {

void BuyDrug(std::int32_t drug);
void SellDrug(std::int32_t drug);
// May bring the police; a chase that kills the player closes the market.
void DropDrug(std::int32_t drug);

// One gun a day from the shop; the cash must exceed the price.
void BuyGun(std::int32_t gun);
// Guns sell for the full list price, whatever was paid.
void SellGun(std::int32_t gun);
void DropGun(std::int32_t gun);

}  // namespace rules
