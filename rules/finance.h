// The loan shark, the bank and the hospital.
#pragma once

#include <cstdint>

#include "rules/screen_requests.h"

namespace rules {

// The first loan after each trip is always granted; a further one that day is
// refused 60 times in 100. Offers 30 x cash (at least 5500), never so much
// that cash or debt would leave the 32-bit range.
void Borrow();
void Repay();
// Deposit and Withdraw never offer more than the receiving side can hold.
void Deposit();
void Withdraw();
// Only with a game in progress, in Queens.
void VisitHospital();

// The doctor's fee for the player's health now: one draw from 1000 up to
// 2000 - 5 x health.
std::int32_t DoctorFee();
// Asks whether to pay the doctor the fee; Yes restores full health for it.
void OfferDoctor(MessageOwner owner, std::int32_t fee);

}  // namespace rules
