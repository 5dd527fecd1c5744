#include "platform/runtime/wformat.h"

#include <cstdlib>
#include <cstdio>

namespace crt::detail {

void BadFormat(const char* why) {
  // Only reachable at run time if the compile-time check were bypassed.
  std::fprintf(stderr, "bad format: %s\n", why);
  std::abort();
}

namespace {

template <class Sink>
void Expand(std::wstring_view format, const Arg* args, Sink&& put) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') {
      put(std::wstring_view(&format[i], 1));
      continue;
    }
    ++i;
    if (format[i] == L'%') {
      put(std::wstring_view(L"%"));
      continue;
    }
    if (format[i] == L'l') ++i;
    const Arg& arg = args[next++];
    if (arg.kind == ArgKind::WideString) {
      put(arg.text);
    } else {
      put(std::wstring_view(std::to_wstring(arg.integer)));
    }
  }
}

}  // namespace

int FormatInto(wchar_t* out, std::size_t capacity, std::wstring_view format, const Arg* args) {
  std::size_t length = 0;
  bool cut = false;
  Expand(format, args, [&](std::wstring_view piece) {
    for (wchar_t c : piece) {
      if (length + 1 < capacity) {
        out[length++] = c;
      } else {
        cut = true;
      }
    }
  });
  out[length] = L'\0';
  return cut ? -1 : static_cast<int>(length);
}

std::wstring FormatToString(std::wstring_view format, const Arg* args) {
  std::wstring result;
  Expand(format, args, [&](std::wstring_view piece) { result.append(piece); });
  return result;
}

}  // namespace crt::detail
