// The Linux entry of Trafikon: reads the flags and a replay's header, starts the shell.
#include <cstdio>
#include <string>

#include "app/build_facts.h"
#include "app/command_line.h"
#include "app/program.h"
#include "app/replay_header.h"
#include "app/window_module.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "trafikon: %s\n", parsed.error.c_str());
    return 2;
  }
  app::CommandLine options = parsed.options;
  if (options.showHelp) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("trafikon %s\n", app::ProgramVersion());
    return 0;
  }
  std::string error;
  if (!app::ApplyReplayHeader(options, error)) {
    std::fprintf(stderr, "trafikon: %s\n", error.c_str());
    return 2;
  }
  if (!app::PrepareGame(options)) return 2;
  return options.headless ? app::RunHeadless(options) : app::RunWindowModule(options);
}
