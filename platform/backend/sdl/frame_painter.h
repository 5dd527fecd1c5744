// Draws the phone body and its keys, each cap lit while its key is held.
#pragma once

#include <functional>

#include "platform/backend/sdl/canvas.h"
#include "platform/backend/sdl/text_images.h"
#include "platform/backend/sdl/handset_frame.h"

namespace sdl {

// canvas: the body's size times its scale. The screen's place is left for
// the screen's own painter.
// Each cap names the player's chosen key where there is one.
void PaintFrame(Canvas& canvas, TextImages& texts, const std::function<bool(platform::Key)>& isLit,
                const platform::KeyChoices& choices);

void PaintFrameKey(Canvas& canvas, TextImages& texts, const FrameKey& key, bool lit, const platform::KeyChoices& choices);

}  // namespace sdl
