/*
 * Converts between wide text, one code point per wchar_t, and UTF-8 bytes. Both decoders share
 * Decode and differ in what they do with malformed input: FromUtf8 puts in a replacement character
 * and loses the bytes, while WidePath keeps each bad byte as an escape that PathBytes turns back.
 * File names therefore need the WidePath and PathBytes pair to survive a round trip.
 */
#include "platform/runtime/utf8.h"

#include <cstdint>

namespace crt {

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    // Surrogates and values past the last code point have no UTF-8 form. WidePath's escapes fall
    // in this range too, which is why PathBytes takes them out first.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

constexpr std::uint32_t kEscapedByte = 0xDC00;  // + a byte of 0x80..0xFF

// Decodes UTF-8; a malformed sequence from first to end goes to
// onMalformed(out, first, end), which says where decoding resumes.
template <typename OnMalformed>
std::wstring Decode(std::string_view bytes, OnMalformed onMalformed) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    std::uint32_t c = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, c = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, c = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07u, minimum = 0x10000;
    } else {
      i = onMalformed(out, i, i + 1);
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      // On a break j stays at the byte that did not belong, which may itself start a valid
      // character.
      if (j >= bytes.size() || (static_cast<unsigned char>(bytes[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(bytes[j]) & 0x3Fu);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      i = onMalformed(out, i, j);
      continue;
    }
    out += static_cast<wchar_t>(c);
    i = j;
  }
  return out;
}

}  // namespace

std::wstring FromUtf8(std::string_view bytes) {
  // A broken sequence resumes at the first byte that did not belong.
  return Decode(bytes, [](std::wstring& out, std::size_t, std::size_t end) {
    out += L'\uFFFD';
    return end;
  });
}

std::wstring WidePath(std::string_view bytes) {
  return Decode(bytes, [bytes](std::wstring& out, std::size_t first, std::size_t) {
    // Only the first byte is escaped and the rest is decoded afresh. That byte is at least 0x80,
    // since ASCII is never malformed, and valid input cannot yield a surrogate, so an escape is
    // never mistaken for decoded text.
    out += static_cast<wchar_t>(kEscapedByte + static_cast<unsigned char>(bytes[first]));
    return first + 1;
  });
}

std::string PathBytes(std::wstring_view path) {
  std::string out;
  out.reserve(path.size());
  std::size_t start = 0;
  // The extra pass at i == size writes out the run after the last escape. For 'a', 0xDCFF, 'b' the
  // output is 61 FF 62.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    const bool escaped = i < path.size() && static_cast<std::uint32_t>(path[i]) >= kEscapedByte + 0x80 &&
                         static_cast<std::uint32_t>(path[i]) <= kEscapedByte + 0xFF;
    if (i < path.size() && !escaped) continue;
    out += ToUtf8(path.substr(start, i - start));
    if (escaped) out += static_cast<char>(static_cast<std::uint32_t>(path[i]) - kEscapedByte);
    start = i + 1;
  }
  return out;
}

}  // namespace crt
