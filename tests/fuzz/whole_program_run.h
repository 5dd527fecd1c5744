// One run of the whole program from its entry, on the calling thread, in a
// process put back as a fresh one has it, so that runs one after another in
// one process are independent and each replays from its seed alone.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend/headless/headless_backend.h"

// The score file and sounds are looked for in the program folder, the lock
// kept in the lock folder (set both first, e.g. with TempProgramFolder). The
// lock is let go at the end. feed is called whenever the program waits for input, as by
// RunOnThisThread; true when the program returned by itself (File > Exit).
bool RunWholeProgram(std::uint32_t seed, const std::function<void(headless::HeadlessBackend&)>& feed);
