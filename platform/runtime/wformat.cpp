#include "platform/runtime/wformat.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstdio>

namespace crt::detail {

void BadFormat(const char* why) {
  // Only reachable at run time if the compile-time check were bypassed.
  std::fprintf(stderr, "bad format: %s\n", why);
  std::abort();
}

namespace {

// A 32-bit integer in decimal, written backwards from the end of digits.
std::wstring_view Decimal(std::int32_t value, wchar_t (&digits)[12]) {
  // Widened first, so that the most negative value has a magnitude too.
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  std::size_t at = std::size(digits);
  do {
    digits[--at] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--at] = L'-';
  return std::wstring_view(digits + at, std::size(digits) - at);
}

template <class Sink>
void Expand(std::wstring_view format, const Arg* args, Sink&& put) {
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const std::size_t percent = std::min(format.find(L'%', i), format.size());
    if (percent != i) put(format.substr(i, percent - i));
    if (percent == format.size()) return;
    i = percent + 1;
    if (format[i] == L'%') {
      put(std::wstring_view(L"%"));
      ++i;
      continue;
    }
    if (format[i] == L'l') ++i;
    ++i;  // the conversion's letter, checked at compile time
    const Arg& arg = args[next++];
    if (arg.kind == ArgKind::WideString) {
      put(arg.text);
    } else {
      wchar_t digits[12];
      put(Decimal(arg.integer, digits));
    }
  }
}

}  // namespace

int FormatInto(wchar_t* out, std::size_t capacity, std::wstring_view format, const Arg* args) {
  std::size_t length = 0;
  bool cut = false;
  Expand(format, args, [&](std::wstring_view piece) {
    const std::size_t room = capacity - 1 - length;
    if (piece.size() > room) cut = true;
    const std::size_t taken = std::min(piece.size(), room);
    std::copy_n(piece.data(), taken, out + length);
    length += taken;
  });
  out[length] = L'\0';
  return cut ? -1 : static_cast<int>(length);
}

std::wstring FormatToString(std::wstring_view format, const Arg* args) {
  // Measured first, so that the text is allocated once.
  std::size_t length = 0;
  Expand(format, args, [&](std::wstring_view piece) { length += piece.size(); });
  std::wstring result;
  result.reserve(length);
  Expand(format, args, [&](std::wstring_view piece) { result.append(piece); });
  return result;
}

}  // namespace crt::detail
