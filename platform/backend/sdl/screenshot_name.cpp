// Screenshot names that sort by when they were taken.
#include "platform/backend/sdl/screenshot_name.h"

#include <cstdio>

namespace sdl {

std::string ScreenshotName(const std::tm& when, int nth) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "trafikon-%04d-%02d-%02d-%02d-%02d-%02d", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  return std::string(stamp) + (nth > 1 ? "-" + std::to_string(nth) : std::string()) + ".png";
}

}  // namespace sdl
