// Runs a program of the layer on the calling thread, with no hand-off to a UI
// thread as headless::HeadlessDriver makes, so that a fuzz target plays
// thousands of games a second. Free of any test framework.
//
//   RunOnThisThread([] { TrafikonMain(GetModuleHandleW(nullptr), SW_SHOW); },
//                   [&](headless::HeadlessBackend& keys) { if (more) keys.Append(next); });
//
// Whenever the program waits for input with none queued, feed is called (the
// screen can be read then) and may queue events. When it queues none the
// input has ended: the end-of-input hook throws, the program's nested loops
// unwind back here, and the window manager is reset. The process's game
// records are the caller's to reset.
#pragma once

#include <functional>

#include "platform/backend/headless/headless_backend.h"

// True when the program returned by itself, false when its input ended first.
// Any other exception thrown by the program or by feed is passed on after the
// reset.
bool RunOnThisThread(const std::function<void()>& program,
                     const std::function<void(headless::HeadlessBackend&)>& feed);
