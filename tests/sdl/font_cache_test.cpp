// The fonts chosen through fontconfig are remembered, and a stale memory is
// never trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/sdl/fonts.h"

namespace {

// Each test points XDG_CACHE_HOME at its own temporary folder, so the real font cache is neither
// read nor changed. A first opening of the font book fills the cache; the test then alters the
// cache file or the fontconfig setup and opens a second book to see whether the remembered choice
// is used. Environment variables belong to the whole process, so the old value is put back
// afterwards.
class FontCache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "trafikon-fonts-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (old != nullptr) oldCache_ = old;
    setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    // An unset and an empty variable both leave oldCache_ empty, and both end up unset.
    oldCache_.empty() ? unsetenv("XDG_CACHE_HOME") : setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path CacheFile() const { return folder_ / "trafikon" / "fonts"; }
  std::string Cached() const {
    std::ifstream in(CacheFile());
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::filesystem::path folder_;
  std::string oldCache_;
};

TEST_F(FontCache, RemembersTheChoiceAndDropsAStaleOne) {
  std::string error;
  std::string chosen;
  {
    auto book = sdl::FontBook::Open(error);
    ASSERT_NE(book, nullptr) << error;
    // Copied out because the book is destroyed at the end of the block, before the cache file is
    // overwritten.
    chosen = book->Narrow().regular;
  }
  EXPECT_NE(Cached().find(chosen), std::string::npos) << "the narrow face is remembered";

  // A remembered file that has gone sends the lookup back to fontconfig.
  std::ofstream(CacheFile(), std::ios::trunc) << "fontconfig |\nGone\n/nowhere/a.ttf\n/nowhere/b.ttf\nGone\n/nowhere/c.ttf\n/nowhere/d.ttf\n";
  auto book = sdl::FontBook::Open(error);
  ASSERT_NE(book, nullptr) << error;
  // The fontconfig setup has not changed, so a fresh lookup must arrive at the same file as the
  // first one.
  EXPECT_EQ(book->Narrow().regular, chosen);
  EXPECT_EQ(Cached().find("/nowhere"), std::string::npos) << "the stale memory is replaced";
}

TEST_F(FontCache, ARememberedFileThatIsNoLongerAFontIsDroppedToo) {
  std::string error;
  std::string chosen;
  {
    auto book = sdl::FontBook::Open(error);
    ASSERT_NE(book, nullptr) << error;
    chosen = book->Narrow().regular;
  }
  // Readable, but not a font (a package replaced the file, say).
  const std::string notAFont = (folder_ / "not-a-font.ttf").string();
  std::ofstream(notAFont) << "not a font\n";
  // All four paths name a file that exists and can be read, so checking for existence alone would
  // accept this memory; only trying it as a font shows that it is stale.
  std::ofstream(CacheFile(), std::ios::trunc) << "fontconfig |\nOld\n" << notAFont << '\n' << notAFont
                                              << "\nOld\n" << notAFont << '\n' << notAFont << '\n';
  auto book = sdl::FontBook::Open(error);
  ASSERT_NE(book, nullptr) << error;
  EXPECT_EQ(book->Narrow().regular, chosen);
  EXPECT_EQ(Cached().find(notAFont), std::string::npos) << "the stale memory is replaced";
}

TEST_F(FontCache, AChoiceMadeUnderAnotherFontconfigSetupIsNotTaken) {
  std::string error;
  // Opened just to fill the cache with a good choice; the book itself is dropped at once.
  ASSERT_NE(sdl::FontBook::Open(error), nullptr) << error;
  // fontconfig told to know no font at all: the remembered choice must not hide that.
  std::ofstream(folder_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  // This configuration lists no font folders, so a non-null book below could only come from the
  // remembered choice.
  setenv("FONTCONFIG_FILE", (folder_ / "fonts.conf").c_str(), 1);
  const auto book = sdl::FontBook::Open(error);
  // Removed before the checks, so that later tests in the same process find the usual fonts again.
  unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(book, nullptr);
  EXPECT_NE(error.find("no usable font"), std::string::npos) << error;
}

}  // namespace
