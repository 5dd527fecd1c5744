// Where this copy keeps its score file and finds its sounds: beside itself
// (portable), in the installed tree and the user's data folder, or in the
// folder --data-dir names.
#pragma once

#include <filesystem>
#include <string>

namespace app {

enum class FolderMode { Portable, Installed, Chosen };

// What the choice depends on, gathered by the caller.
struct FolderFacts {
  std::filesystem::path executableFolder;  // absolute
  bool markerBesideExecutable = false;  // PortableMarker() of app/build_facts.h
  std::string dataDir;               // --data-dir as given; empty when not
  const char* xdgDataHome = nullptr;  // the environment's, nullptr when unset
  const char* home = nullptr;
  // From the executable's folder to the installed sounds ("../share/trafikon").
  std::filesystem::path installedDataFromExecutable;
};

struct Folders {
  FolderMode mode = FolderMode::Portable;
  std::filesystem::path sounds;
  std::filesystem::path scores;
  std::string error;  // set when no folder for the scores can be named
};

// --data-dir wins, then the marker; else the installed layout, the scores in
// $XDG_DATA_HOME/trafikon or ~/.local/share/trafikon.
Folders ChooseFolders(const FolderFacts& facts);

// Makes the folder and its missing parents, each new one private (0700), as
// the XDG base directory rules ask. Empty when the folder is there, else why not.
std::string MakeFolder(const std::filesystem::path& folder);

}  // namespace app
