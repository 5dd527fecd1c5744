// The page's script as the backend calls it (page/trafikon.js defines the
// other side); texts cross as UTF-8.
#pragma once

namespace web::page {

// The kinds of events the page hands over.
enum EventKind {
  kKeyDown = 1,     // a PC key: its KeyboardEvent.code and .key
  kKeyUp = 2,
  kTapDown = 3,     // an on-screen key or a soft-key label: its key-script word
  kTapUp = 4,
  kRepaint = 5,     // the page changed size: the screen is drawn again
  kTyped = 6,       // text typed on a phone's own keyboard: in the code buffer
};
inline constexpr int kShift = 0x100;
inline constexpr int kAlt = 0x200;
inline constexpr int kRepeat = 0x400;
inline constexpr int kCtrl = 0x800;
inline constexpr int kKindMask = 0xFF;

// Suspends until the page has an event; its kind and flags, its code (or
// word) and key written into the buffers.
int NextEvent(char* code, int codeSize, char* key, int keySize);
// Whether the page has an event queued, for NextEvent to return at once.
bool EventQueued();
// Output pixels per handset pixel.
int Scale();
void Fill(int left, int top, int right, int bottom, unsigned color);
void Invert(int left, int top, int right, int bottom);  // output pixels
void Text(bool narrow, bool bold, int cell, const char* text, int x, int y, unsigned color, int clipLeft,
          int clipTop, int clipRight, int clipBottom);
int FontHeight(bool narrow, bool bold, int cell, int scale);
int TextWidth(bool narrow, bool bold, int cell, int scale, const char* text);
// The screen is complete: the page shows it with its title and labels.
void Shown(const char* title, const char* leftSoftKey, const char* rightSoftKey, bool takesText);
void Sound(const char* name);
// Suspends until the files named (paths, one a line) are stored, or their
// removal; 1 when they were.
int Store(const char* paths);
bool StorageWorks();
void Ended();

}  // namespace web::page
