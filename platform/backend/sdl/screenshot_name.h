// The file names of the screenshot key: the date and time, then -2, -3...
// for more in the same second.
#pragma once

#include <ctime>
#include <string>

namespace sdl {

// "trafikon-2026-12-22-12-45-01.png" for the first (nth = 1) of that second,
// "trafikon-2026-12-22-12-45-01-2.png" for the second, and so on.
std::string ScreenshotName(const std::tm& when, int nth);

}  // namespace sdl
