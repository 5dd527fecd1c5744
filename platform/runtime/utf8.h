// UTF-8 at the edges (files, terminal, window system); wide text inside.
#pragma once

#include <string>
#include <string_view>

namespace crt {

std::string ToUtf8(std::wstring_view text);
// Malformed sequences and code points outside Unicode become U+FFFD.
std::wstring FromUtf8(std::string_view bytes);

}  // namespace crt
