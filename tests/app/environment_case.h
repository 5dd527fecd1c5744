// One run of the program in a spoiled setting, for the table of bad
// environments: the folders it runs in, the case, and the checks after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/app/run_trafikon.h"

inline const std::string kOldScores = "Ann,5000,Yes\nBob,300,No\n";
// The start-up box of a failed load is closed (the key does nothing when
// there is none), then File > Exit saves.
inline const std::string kExit = "action\nsoft2\nup\naction\n";
// File > High Scores reads the file again; the script then ends, saving nothing.
inline const std::string kLook = "action\nsoft2\ndown\naction\n";

// How to run the program as a user whom permissions stop: as we are, unless we
// are root, then as nobody. Empty whyNot when that works here.
struct Runner {
  std::vector<std::string> prefix;
  std::string whyNot;
};
Runner UnprivilegedRunner();

// One run's folders: data (the --data-dir), out (the dump), locks (a private
// runtime folder), and the key script.
class Setting {
 public:
  Setting();  // the data folder holds kOldScores
  std::string Data() const { return root_.File("data"); }
  std::string Scores() const { return Data() + "/Trafikon.dat"; }
  std::string Dump() const { return root_.File("out") + "/state.json"; }
  std::string Locks() const { return root_.File("locks"); }
  std::string Keys() const { return root_.File("game.keys"); }
  std::string Root() const { return root_.Path(); }

 private:
  TempFolder root_;
};

struct Case {
  const char* what;
  std::function<void(const Setting&)> prepare = {};  // spoils the setting
  std::string keys = kExit;
  int exitCode = 0;
  // The lines expected on standard error, in order, by their start ({scores},
  // {data} and {root} stand for the paths); none: standard error stays empty.
  std::vector<std::string> messages = {};
  std::vector<std::string> args = {};  // after the usual ones
  std::vector<std::string> set = {};   // NAME=value over the usual environment
  std::vector<std::string> unset = {};
  std::string stdinText = "";
  // Checks after the run beyond "the data folder is as it was"; may be empty.
  std::function<::testing::AssertionResult(const Setting&, const CommandRun&)> check = {};
  bool dataChanges = false;  // the check looks at the data folder itself
};

// Runs the case (under prefix, e.g. another user; argv rewritten by wrap when
// given) and checks its exit status, its standard error, that the data folder
// is as it was, and the case's own check.
void RunCase(const Case& c, const std::vector<std::string>& prefix = {},
             const std::function<std::vector<std::string>(const Setting&, std::vector<std::string>)>& wrap = {});
