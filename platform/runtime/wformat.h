// The handset runtime's wide swprintf: %s takes a wide string, %d and %ld take
// 32-bit integers, %% is a percent sign. Nothing else is understood.
//
// The format must be a literal; it is checked against the arguments at compile
// time, so a missing argument or a wrong type does not build. The output is
// cut short to fit the destination and is always terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace crt {
namespace detail {

enum class ArgKind { Integer, WideString };

template <class T>
consteval ArgKind KindOf() {
  using U = std::remove_cvref_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, const wchar_t*> || std::is_same_v<U, wchar_t*> ||
                std::is_same_v<U, std::wstring> || std::is_same_v<U, std::wstring_view>) {
    return ArgKind::WideString;
  } else {
    static_assert(std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, wchar_t> &&
                      !std::is_same_v<U, char> && !std::is_same_v<U, char8_t> &&
                      !std::is_same_v<U, char16_t> && !std::is_same_v<U, char32_t> &&
                      (std::is_signed_v<U> ? sizeof(U) <= 4 : sizeof(U) < 4),
                  "%d and %ld take a 32-bit integer, %s a wide string");
    return ArgKind::Integer;
  }
}

// Not constexpr: reaching it during constant evaluation is the compile error.
void BadFormat(const char* why);

template <ArgKind... Kinds>
consteval bool CheckFormat(std::wstring_view format) {
  constexpr ArgKind kinds[] = {Kinds..., ArgKind::Integer};
  std::size_t used = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') continue;
    ++i;
    if (i == format.size()) BadFormat("format ends with a lone %");
    if (format[i] == L'%') continue;
    if (format[i] == L'l') ++i;
    if (i == format.size()) BadFormat("format ends inside a conversion");
    ArgKind wanted{};
    if (format[i] == L'd') {
      wanted = ArgKind::Integer;
    } else if (format[i] == L's' && format[i - 1] == L'%') {
      wanted = ArgKind::WideString;
    } else {
      BadFormat("only %s, %d, %ld and %% are understood");
    }
    if (used == sizeof...(Kinds)) BadFormat("more conversions than arguments");
    if (kinds[used] != wanted) BadFormat("argument type does not match its conversion");
    ++used;
  }
  if (used != sizeof...(Kinds)) BadFormat("more arguments than conversions");
  return true;
}

// One argument, type-erased after the compile-time check.
struct Arg {
  ArgKind kind;
  std::int32_t integer;
  std::wstring_view text;
};

template <class T>
Arg MakeArg(const T& value) {
  if constexpr (KindOf<T>() == ArgKind::Integer) {
    return Arg{ArgKind::Integer, static_cast<std::int32_t>(value), {}};
  } else {
    using U = std::remove_cvref_t<std::decay_t<T>>;
    if constexpr (std::is_array_v<T>) {
      // A fixed buffer is read up to its terminator, never past its end.
      const std::wstring_view whole(value, std::extent_v<T>);
      return Arg{ArgKind::WideString, 0, whole.substr(0, whole.find(L'\0'))};
    } else if constexpr (std::is_pointer_v<U>) {
      return Arg{ArgKind::WideString, 0, value != nullptr ? std::wstring_view(value) : std::wstring_view(L"(null)")};
    } else {
      return Arg{ArgKind::WideString, 0, std::wstring_view(value)};
    }
  }
}

// Writes at most capacity - 1 characters and a terminator; returns the number
// written, or -1 when the text was cut short. capacity must be at least 1.
int FormatInto(wchar_t* out, std::size_t capacity, std::wstring_view format, const Arg* args);
std::wstring FormatToString(std::wstring_view format, const Arg* args);

}  // namespace detail

template <class... Args>
class FormatString {
 public:
  template <std::size_t N>
  consteval FormatString(const wchar_t (&text)[N]) : text_(text, N - 1) {  // NOLINT: implicit on purpose
    detail::CheckFormat<detail::KindOf<Args>()...>(text_);
  }
  std::wstring_view View() const { return text_; }

 private:
  std::wstring_view text_;
};

template <std::size_t N, class... Args>
int swprintf(wchar_t (&buffer)[N], FormatString<std::type_identity_t<Args>...> format, const Args&... args) {
  const detail::Arg packed[] = {detail::MakeArg(args)..., detail::Arg{}};
  return detail::FormatInto(buffer, N, format.View(), packed);
}

template <class... Args>
std::wstring Format(FormatString<std::type_identity_t<Args>...> format, const Args&... args) {
  const detail::Arg packed[] = {detail::MakeArg(args)..., detail::Arg{}};
  return detail::FormatToString(format.View(), packed);
}

}  // namespace crt
