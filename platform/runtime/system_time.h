// The system clock as the handset runtime reports it.
#pragma once

#include "platform/types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// Current date and time in UTC, with milliseconds.
void GetSystemTime(SYSTEMTIME* time);
