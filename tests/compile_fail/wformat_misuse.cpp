// Each MISUSE_n must fail to compile: the formatter checks its literal, and
// so does a dialog's text.
#include "platform/runtime/wformat.h"

#include <cstdint>

#include "rules/questions.h"

void Misuse() {
  wchar_t buffer[32];
#if MISUSE == 1
  crt::swprintf(buffer, L"%d/%d", 5);  // too few arguments
#elif MISUSE == 2
  crt::swprintf(buffer, L"%s", 5);  // an integer for %s
#elif MISUSE == 3
  crt::swprintf(buffer, L"%ld", L"five");  // a string for %ld
#elif MISUSE == 4
  crt::swprintf(buffer, L"%ld", std::int64_t{5});  // wider than 32 bits
#elif MISUSE == 5
  crt::swprintf(buffer, L"%x", 5);  // not a conversion of the runtime
#elif MISUSE == 6
  crt::swprintf(buffer, L"%d", 5, 6);  // too many arguments
#elif MISUSE == 7
  const rules::DialogLine line = {L"You have $%d in cash and $%d in the bank", 5};  // too few arguments
#elif MISUSE == 8
  const rules::AmountQuestion question{.title = {L"%s"}, .info = {L"i"}, .prompt = {L"p"}, .maximum = 1};  // none for %s
#else
  crt::swprintf(buffer, L"%s %ld", L"fine", 5);  // the control case compiles
  const rules::AmountQuestion question{.title = {L"Title"}, .info = {L"%s %d", L"fine", 5}, .maximum = 1};
  (void)question;
#endif
  (void)buffer;
}
