// The Win32-shaped surface that the screens call: our own declarations under
// the names the handset platform uses. Nothing here is game-specific.
#pragma once

#include "platform/types.h"

// Opaque handles. Each points at an object owned by the platform layer.
struct Window;
struct Module;
struct Font;
struct DeviceContext;
struct Menu;
struct Resource;
using HWND = Window*;
using HINSTANCE = Module*;
using HFONT = Font*;
using HDC = DeviceContext*;
using HMENU = Menu*;
using HGDIOBJ = void*;
using HBRUSH = void*;
using HANDLE = void*;
using HRSRC = Resource*;
using HGLOBAL = const void*;

// Full path of the running executable (the module argument is ignored: there
// is one module). Returns the length copied, cut to size - 1 characters.
DWORD GetModuleFileNameW(HINSTANCE module, wchar_t* path, DWORD size);
