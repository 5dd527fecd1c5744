// UTF-8 at the edges (files, terminal, window system); wide text inside.
#pragma once

#include <string>
#include <string_view>

namespace crt {

std::string ToUtf8(std::wstring_view text);
// Malformed sequences and code points outside Unicode become U+FFFD.
std::wstring FromUtf8(std::string_view bytes);

// File names are bytes, not text. A wide path keeps each byte that is not
// UTF-8 as U+DC80..U+DCFF (a lone surrogate, which text never holds), so that
// PathBytes gives back exactly the bytes WidePath was given.
std::wstring WidePath(std::string_view bytes);
std::string PathBytes(std::wstring_view path);

}  // namespace crt
