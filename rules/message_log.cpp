/*
 * Collects the trip's news in one fixed buffer that stays terminated after each copied character,
 * so text cut short still reads as a string.
 */
#include "rules/message_log.h"

#include <cwchar>

namespace rules {

wchar_t MessageLog[kMessageLogSize] = {};

void AppendToLog(const wchar_t* text) {
  const std::size_t used = std::wcslen(MessageLog);
  wchar_t* end = MessageLog + used;
  const std::size_t room = kMessageLogSize - used;
  for (std::size_t i = 0; i + 1 < room && text[i] != L'\0'; ++i) {
    end[i] = text[i];
    end[i + 1] = L'\0';
  }
}

void ClearLog() { MessageLog[0] = L'\0'; }

}  // namespace rules
