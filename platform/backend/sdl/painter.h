// Draws a composed handset screen: its bars, then the client area's
// operations on white, each at the output's scale.
#pragma once

#include "platform/backend/sdl/canvas.h"
#include "platform/backend/sdl/text_images.h"
#include "platform/screen_image.h"

namespace sdl {

void PaintScreen(const platform::ScreenImage& image, Canvas& canvas, TextImages& texts);

}  // namespace sdl
