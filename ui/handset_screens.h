// The screens behind the rules' requests: each request opens its screen, and
// the rules' message boxes become the handset's.
#pragma once

namespace ui {

// Binds the one implementation of the process to the rules' requests.
void BindHandsetScreens();

}  // namespace ui
