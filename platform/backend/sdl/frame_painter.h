// Draws the phone body and its keys, each cap lit while its key is held.
#pragma once

#include <functional>

#include "platform/backend/sdl/canvas.h"
#include "platform/backend/sdl/fonts.h"
#include "platform/backend/sdl/handset_frame.h"

namespace sdl {

// canvas: the body's size times its scale. The screen's place is left for
// the screen's own painter.
void PaintFrame(Canvas& canvas, FontBook& fonts, const std::function<bool(platform::Key)>& isLit);

void PaintFrameKey(Canvas& canvas, FontBook& fonts, const FrameKey& key, bool lit);

}  // namespace sdl
