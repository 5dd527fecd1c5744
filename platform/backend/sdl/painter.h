// Draws a composed handset screen on an SDL canvas with the shared painter
// (platform/backend/screen_painter.h), at the output's scale.
#pragma once

#include "platform/backend/sdl/canvas.h"
#include "platform/backend/sdl/text_images.h"
#include "platform/screen_image.h"

namespace sdl {

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, TextImages& texts);

}  // namespace sdl
