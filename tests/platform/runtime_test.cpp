// The handset runtime: its generator, its wide formatter, UTF-8 at the edges.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/rand.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/wformat.h"

namespace {

// Checks the random generator against known values and its own formula, the wide formatter against
// expected strings and buffer sizes, and the byte and wide text conversions by round trips and
// malformed input. The generator's state is global, so a test seeds it before expecting values
// from it, unless a ScriptedRand is supplying them.
TEST(Rand, KnownSequenceAfterSeedOne) {
  crt::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(crt::rand(), value);
}

TEST(Rand, SeedZeroAndLargeSeedsFollowTheFormula) {
  // Zero, an ordinary seed and the largest 32-bit one, where the multiplication overflows at once.
  for (std::uint32_t seed : {0u, 12345u, 4294967295u}) {
    crt::srand(seed);
    std::uint32_t state = seed;
    for (int i = 0; i < 3; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on. From seed 0 the
      // state becomes 2531011, and its bits 16 to 30 give 38 as the first value.
      state = state * 214013u + 2531011u;
      EXPECT_EQ(crt::rand(), static_cast<int>((state >> 16) & 0x7FFF)) << "seed " << seed;
    }
  }
}

TEST(Rand, ScriptReplacesGeneratorAndCountsDraws) {
  const auto before = crt::RandDrawCount();
  {
    // Supplies the values for as long as it lives; the enclosing block ends it before the
    // generator is tried again.
    crt::ScriptedRand script({7, 32767, 0});
    EXPECT_EQ(crt::rand(), 7);
    EXPECT_EQ(crt::rand(), 32767);
    EXPECT_EQ(script.Drawn(), 2u);
    EXPECT_EQ(script.Remaining(), 1u);
    EXPECT_EQ(crt::rand(), 0);
    EXPECT_THROW(crt::rand(), std::logic_error);
  }
  // Three scripted values and the draw that threw: a failed draw counts too.
  EXPECT_EQ(crt::RandDrawCount() - before, 4u);
  crt::srand(1);
  EXPECT_EQ(crt::rand(), 41) << "the generator is back once the script is gone";
}

TEST(Rand, ScriptRejectsValuesTheGeneratorCannotYield) {
  // The generator yields 0 to 32767, so these are the nearest values outside on either side.
  EXPECT_THROW(crt::ScriptedRand({32768}), std::invalid_argument);
  EXPECT_THROW(crt::ScriptedRand({-1}), std::invalid_argument);
}

TEST(WideFormat, ConversionsAsTheHandsetRuntimeMeansThem) {
  struct Case {
    std::wstring got, want;
  };
  // A plain pointer, where the same format string also gets a std::wstring: %s accepts both.
  const wchar_t* name = L"Cocaine";
  const Case cases[] = {
      {crt::Format(L"%ld", -3500), L"-3500"},
      {crt::Format(L"%d/%d", 5, 30), L"5/30"},
      {crt::Format(L"$%ld", 5000), L"$5000"},
      {crt::Format(L"%s%s", std::wstring(L"a"), name), L"aCocaine"},
      {crt::Format(L"100%% %s", L"sure"), L"100% sure"},
      {crt::Format(L"%ld", INT32_MIN), L"-2147483648"},
      {crt::Format(L"%d", INT32_MAX), L"2147483647"},
      {crt::Format(L"%d%%", 0), L"0%"},
      {crt::Format(L"%d%d%s", 1, -9, L"x"), L"1-9x"},
      {crt::Format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {crt::Format(L"no conversions"), L"no conversions"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(WideFormat, CutsShortToTheBufferAndAlwaysTerminates) {
  wchar_t small[6];
  // A buffer of 6 holds five characters and the terminator. A text that is cut returns -1, one
  // that fits returns its length.
  EXPECT_EQ(crt::swprintf(small, L"%s", L"Manhattan"), -1);
  EXPECT_STREQ(small, L"Manha");
  wchar_t exact[6];
  EXPECT_EQ(crt::swprintf(exact, L"%d", 12345), 5);
  EXPECT_STREQ(exact, L"12345");
  wchar_t inNumber[4];
  // The cut may fall inside a number: of "$-3500" three characters remain.
  EXPECT_EQ(crt::swprintf(inNumber, L"$%ld", -3500), -1);
  EXPECT_STREQ(inNumber, L"$-3");
  // Room for the terminator alone.
  wchar_t one[1];
  EXPECT_EQ(crt::swprintf(one, L"x"), -1);
  EXPECT_STREQ(one, L"");
}

TEST(Utf8, RoundTripAndMalformedInput) {
  const std::wstring text = L"K\u00e9strin \u20ac \U0001F600";
  EXPECT_EQ(crt::FromUtf8(crt::ToUtf8(text)), text);
  // The literal is split because b is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(crt::FromUtf8("a\xff" "b"), L"a\uFFFDb");
  EXPECT_EQ(crt::FromUtf8("\xe2\x82"), L"\uFFFD");             // cut-off sequence
  EXPECT_EQ(crt::FromUtf8("\xc0\xaf"), L"\uFFFD\uFFFD");       // overlong lead is invalid
  EXPECT_EQ(crt::FromUtf8("\xed\xa0\x80"), L"\uFFFD");         // surrogate
}

}  // namespace

TEST(Utf8, PathsKeepTheirBytesThroughWideText) {
  const std::string names[] = {
      "/home/kestrin/trafikon",  "/data/caf\xC3\xA9",   // UTF-8 as it should be
      "/data/caf\xE9",           "\xFF\xFE\x80/x",       // Latin-1, bytes no UTF-8 sequence starts with
      "/data/\xE2\x82",          "\xED\xA0\x80",         // a cut-off sequence, an encoded surrogate
      "\xF4\x90\x80\x80",        "",                     // past U+10FFFF
  };
  for (const std::string& bytes : names) {
    // Bytes that are not UTF-8 have to survive here, whereas FromUtf8 replaces them with U+FFFD
    // and loses them.
    EXPECT_EQ(crt::PathBytes(crt::WidePath(bytes)), bytes);
  }
  EXPECT_EQ(crt::WidePath("caf\xC3\xA9"), L"caf\u00E9") << "a name that is UTF-8 reads as its text";
  // A stray byte is carried as 0xDC00 plus its value: 0xE9 becomes 0xDCE9, which PathBytes can
  // turn back.
  EXPECT_EQ(crt::WidePath("caf\xE9"), L"caf\xDCE9");
  EXPECT_EQ(crt::PathBytes(L"\xD800"), "\xEF\xBF\xBD") << "other surrogates are no bytes of ours";
}
