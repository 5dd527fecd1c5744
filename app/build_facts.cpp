// The build's facts, handed in by CMake (app/CMakeLists.txt) for this file alone.
#include "app/build_facts.h"

namespace app {

const char* ProgramVersion() { return TRAFIKON_VERSION; }

const char* PortableMarker() { return TRAFIKON_PORTABLE_MARKER; }

const char* InstalledDataFromExecutable() { return TRAFIKON_INSTALLED_DATA; }

}  // namespace app
