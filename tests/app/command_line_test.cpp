// What the command line accepts and how it refuses the rest.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

using namespace app;

namespace {

// Puts a program name in front, so that a case lists only what follows argv[0]. The vector is
// taken by value: the insertion leaves the caller's list alone, and Joined can still print the
// case as it was written.
ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "trafikon");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// The arguments of a case, for its failure message.
std::string Joined(const std::vector<const char*>& args) {
  std::string all;
  // The quotes keep empty arguments and leading spaces visible: {"--seed", " 1"} is shown as
  // '--seed' ' 1'. The blank is put in front of every argument but the first.
  for (const char* arg : args) all += std::string(all.empty() ? "" : " ") + "'" + arg + "'";
  return all;
}

// Needs more than one parse because some options exclude each other: --trace is accepted only with
// --headless, and --screenshot is refused with it. Both ways of giving a value are used, as the
// next argument and after '='.
TEST(CommandLine, UnderstandsEveryOption) {
  // The seed is the largest 32-bit unsigned number, so reading it through a signed 32-bit type
  // would fail here.
  const auto r = Parse({"--headless", "--seed", "4294967295", "--keys=-", "--dump-state", "out.json", "--trace",
                        "--data-dir", "/tmp/x"});
  // An ASSERT, because the options of a refused line say nothing worth comparing.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_EQ(r.options.keysFile, "-");
  EXPECT_EQ(r.options.dumpStateFile, "out.json");
  EXPECT_TRUE(r.options.trace);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  // The frame is on without being asked for; the next parse turns it off with --no-frame.
  EXPECT_TRUE(r.options.frame);
  const auto w = Parse({"--scale", "3", "--fullscreen", "--no-frame", "--delay=0", "--screenshot", "s.png"});
  ASSERT_EQ(w.error, "");
  EXPECT_FALSE(w.options.headless);
  EXPECT_EQ(w.options.scale, 3);
  EXPECT_TRUE(w.options.fullscreen);
  EXPECT_FALSE(w.options.frame);
  EXPECT_EQ(w.options.delayMs, 0);
  EXPECT_EQ(w.options.screenshotFile, "s.png");
  const auto j = Parse({"--journal", "--no-resume", "--export-replay", "game.keys"});
  ASSERT_EQ(j.error, "");
  EXPECT_TRUE(j.options.journal);
  EXPECT_TRUE(j.options.noResume);
  EXPECT_EQ(j.options.exportReplayFile, "game.keys");
  // An empty line leaves the journal off, which shows that the true value above came from
  // --journal and not from a default.
  EXPECT_FALSE(Parse({}).options.journal);
}

// A value is never examined for dashes, and a repeated option overwrites what came before, in
// whichever form it is written: --seed 1 followed by --seed=2 gives 2. Other tests rely on this
// when they add an option a second time.
TEST(CommandLine, TakesAValueAsItStandsAndTheLastOfARepeatedOption) {
  struct Case {
    std::vector<const char*> args;
    std::string keysFile;
    // Optional, so that a seed of 0 that was given can be told from no seed at all.
    std::optional<std::uint32_t> seed;
  };
  const Case cases[] = {
      {{"--keys", "--"}, "--", std::nullopt},                  // a value that looks like an option is a value
      {{"--keys", "--headless"}, "--headless", std::nullopt},  // so is this one
      {{"--keys=a=b"}, "a=b", std::nullopt},                   // only the first '=' parts name and value
      {{"--keys", "-"}, "-", std::nullopt},
      {{"--seed", "1", "--seed=2", "--keys", "a", "--keys", "b"}, "b", 2u},
      {{"--seed", "0"}, "", 0u},
      {{"--seed", "007"}, "", 7u},
  };
  for (const Case& c : cases) {
    const auto r = Parse(c.args);
    // ASSERT leaves the whole test at the first refused case, so the cases after it are not tried
    // in that run.
    ASSERT_EQ(r.error, "") << Joined(c.args);
    EXPECT_EQ(r.options.keysFile, c.keysFile) << Joined(c.args);
    EXPECT_EQ(r.options.seed, c.seed) << Joined(c.args);
  }
}

// Asking for help or the version is not an error, so `error` stays empty and the request is seen
// in two flags. The flags are independent: a line with both options sets both, and options before
// them, such as --headless, do not get in the way.
TEST(CommandLine, HelpAndVersionAskedForInAnyForm) {
  struct Case {
    std::vector<const char*> args;
    bool help;
    bool version;
  };
  const Case cases[] = {
      {{"--help"}, true, false},
      {{"-h"}, true, false},
      {{"--help=x"}, true, false},  // a value given to --help is not looked at
      {{"--version"}, false, true},
      {{"--version=x"}, false, true},
      {{"--headless", "--help", "--version"}, true, true},
  };
  for (const Case& c : cases) {
    const auto r = Parse(c.args);
    ASSERT_EQ(r.error, "") << Joined(c.args);
    EXPECT_EQ(r.options.showHelp, c.help) << Joined(c.args);
    EXPECT_EQ(r.options.showVersion, c.version) << Joined(c.args);
  }
}

// Compares whole messages, so rewording one in the parser means changing it here too. The numbers
// sit one step outside each range: 4294967296 for the seed, 0 and 17 for the scale, -1 and 10001
// for the delay.
TEST(CommandLine, RefusesBadFlagsAndValuesWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // A missing value and an empty one are different faults. With --keys last on the line there is
  // nothing to take, so it "needs a value"; --keys= and --keys "" do give a value, which is then
  // refused as a name. For --seed= the empty text reaches the number check and is quoted as ''.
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
      // Every value's message.
      {{"--seed="}, "--seed takes a number from 0 to 4294967295, not ''"},
      {{"--seed", " 1"}, "--seed takes a number from 0 to 4294967295, not ' 1'"},
      {{"--seed", "+1"}, "--seed takes a number from 0 to 4294967295, not '+1'"},
      {{"--seed", "--headless"}, "--seed takes a number from 0 to 4294967295, not '--headless'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "17"}, "--scale takes a whole factor from 1 to 16, not '17'"},
      {{"--scale=x"}, "--scale takes a whole factor from 1 to 16, not 'x'"},
      {{"--delay"}, "--delay needs a value"},
      {{"--delay", "10001"}, "--delay takes milliseconds from 0 to 10000, not '10001'"},
      {{"--delay", "-1"}, "--delay takes milliseconds from 0 to 10000, not '-1'"},
      {{"--keys"}, "--keys needs a value"},
      {{"--keys", ""}, "--keys needs a file or folder name"},
      {{"--dump-state"}, "--dump-state needs a value"},
      {{"--dump-state="}, "--dump-state needs a file or folder name"},
      {{"--data-dir", ""}, "--data-dir needs a file or folder name"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--screenshot="}, "--screenshot needs a file or folder name"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--trace="}, "--trace takes no value"},
      {{"--fullscreen=1"}, "--fullscreen takes no value"},
      {{"--no-frame=yes"}, "--no-frame takes no value"},
      {{"--frame"}, "unknown option '--frame' (see --help)"},
      {{"--headless="}, "--headless takes no value"},
      // Only whole option names, written as listed; nothing else on the line.
      {{"--head"}, "unknown option '--head' (see --help)"},
      {{"--he"}, "unknown option '--he' (see --help)"},
      {{"--s", "1"}, "unknown option '--s' (see --help)"},
      {{"--see"}, "unknown option '--see' (see --help)"},
      {{"--bogus=3"}, "unknown option '--bogus=3' (see --help)"},
      {{"--Headless"}, "unknown option '--Headless' (see --help)"},
      {{"-headless"}, "unknown option '-headless' (see --help)"},
      {{"-s", "1"}, "unknown option '-s' (see --help)"},
      {{"-hh"}, "unknown option '-hh' (see --help)"},
      {{"-h=x"}, "unknown option '-h=x' (see --help)"},
      {{"---headless"}, "unknown option '---headless' (see --help)"},
      {{"--=x"}, "unknown option '--=x' (see --help)"},
      {{"--"}, "unknown option '--' (see --help)"},
      {{"--", "--headless"}, "unknown option '--' (see --help)"},
      {{"-"}, "unknown option '-' (see --help)"},
      {{""}, "unknown option '' (see --help)"},
      {{"game.keys"}, "unknown option 'game.keys' (see --help)"},
      {{"--headless", "game.keys", "--bogus"}, "unknown option 'game.keys' (see --help)"},
      // The first fault is the one told, and a later --help does not hide it.
      {{"--bogus", "--seed"}, "unknown option '--bogus' (see --help)"},
      {{"--seed", "x", "--bogus"}, "--seed takes a number from 0 to 4294967295, not 'x'"},
      {{"--bogus", "--help"}, "unknown option '--bogus' (see --help)"},
      {{"--help", "--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--headless", "--trace", "--screenshot", "s.png"}, "--screenshot needs the window; drop --headless"},
  };
  for (const auto& c : cases) {
    // EXPECT lets the loop go on, so one run shows every message that differs, each with its
    // arguments.
    EXPECT_EQ(Parse(c.args).error, c.error) << Joined(c.args);
  }
}

// getopt keeps its place between calls; every parse must start afresh.
TEST(CommandLine, AParseAfterAFailedOneStartsAfresh) {
  // Two different ways to fail: a whole unknown option after a good one, then a bundle of short
  // options. In a bundle getopt also keeps a place inside the argument, not just the index of the
  // next one, and both have to be reset.
  EXPECT_NE(Parse({"--headless", "--bogus"}).error, "");
  EXPECT_NE(Parse({"-hx"}).error, "");
  const auto r = Parse({"--seed", "5"});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.options.seed, 5u);
  // Set by the first, failed parse; it must not be carried into this one.
  EXPECT_FALSE(r.options.headless);
}

}  // namespace
