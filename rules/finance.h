// The loan shark, the bank and the hospital.
#pragma once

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

// The doctor's offer with the fee; also made after a fight.
inline constexpr wchar_t kDoctorOffer[] = L"Do you pay a doctor $%d to sew you up?";

}  // namespace rules
