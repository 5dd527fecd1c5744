/*
 * Checks the pixels, opens the file, has libpng encode them and closes it; a failure after opening
 * also removes the file.
 */
#include "platform/backend/sdl/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sdl {

bool WritePng(const std::string& file, const Pixels& pixels, std::string& error, bool replace, bool* exists) {
  if (exists != nullptr) *exists = false;
  // A failed capture arrives as empty Pixels and stops here, before a file is made; 2 by 2 pixels
  // need exactly 12 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgb.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 3) {
    error = "nothing was shown to save";
    return false;
  }
  // "x": made afresh or not at all, so that nothing is overwritten.
  std::FILE* out = std::fopen(file.c_str(), replace ? "wb" : "wbx");
  if (out == nullptr) {
    // SaveNewScreenshot tries its next number only when this is set; other failures end its loop.
    if (exists != nullptr) *exists = errno == EEXIST;
    error = "cannot write " + file + ": " + std::strerror(errno);
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_stdio(&image, out, 0, pixels.rgb.data(), pixels.width * 3, nullptr) != 0;
  // Buffered bytes may be written only now, so a failed close counts as a failed write.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = "cannot write " + file + (written ? std::string(": ") + std::strerror(errno) : ": " + std::string(image.message));
    std::remove(file.c_str());
    return false;
  }
  return true;
}

}  // namespace sdl
