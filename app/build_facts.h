// What the build knows of this copy: its version and where an install puts the sounds.
#pragma once

namespace app {

// The version the CMake project declares, e.g. "1.0.0".
const char* ProgramVersion();

// The file whose presence beside the executable makes a copy portable.
const char* PortableMarker();

// The installed data folder relative to the installed executable's folder,
// e.g. "../share/trafikon", so that a moved prefix still finds it.
const char* InstalledDataFromExecutable();

}  // namespace app
