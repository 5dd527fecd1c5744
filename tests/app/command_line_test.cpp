// What the command line accepts and how it refuses the rest.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

using namespace app;

namespace {

ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "trafikon");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, UnderstandsEveryOption) {
  const auto r = Parse({"--headless", "--seed", "4294967295", "--keys=-", "--dump-state", "out.json", "--trace",
                        "--data-dir", "/tmp/x"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.keysFile, "-");
  EXPECT_EQ(r.options.dumpStateFile, "out.json");
  EXPECT_TRUE(r.options.trace);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  const auto w = Parse({"--scale", "3", "--fullscreen", "--delay=0", "--screenshot", "s.png"});
  ASSERT_EQ(w.error, "");
  EXPECT_FALSE(w.options.headless);
  EXPECT_EQ(w.options.scale, 3);
  EXPECT_TRUE(w.options.fullscreen);
  EXPECT_EQ(w.options.delayMs, 0);
  EXPECT_EQ(w.options.screenshotFile, "s.png");
}

TEST(CommandLine, RefusesBadFlagsAndValuesWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--sed", "1"}, "unknown option '--sed' (see --help)"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", "-1"}, "--seed takes a number from 0 to 4294967295, not '-1'"},
      {{"--seed", "12x"}, "--seed takes a number from 0 to 4294967295, not '12x'"},
      {{"--scale", "0"}, "--scale takes a whole factor from 1 to 16, not '0'"},
      {{"--keys="}, "--keys needs a file or folder name"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless", "--screenshot", "s.png"}, "--screenshot needs the window; drop --headless"},
      {{"--trace"}, "--trace prints the screen as text with --headless"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
  }
}

}  // namespace
