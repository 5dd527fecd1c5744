// The calls into the page's script (Module.page, set up by page/trafikon.js).
#include "platform/backend/web/page_calls.h"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(int, trafikon_next_event, (char* code, int codeSize, char* key, int keySize), {
  const e = await Module.page.nextEvent();
  stringToUTF8(e.code, code, codeSize);
  stringToUTF8(e.key, key, keySize);
  return e.flags;
});

// A plain EM_JS call returns without suspending the program, so WaitInput can ask this before it
// decides whether to run its hook.
EM_JS(int, trafikon_event_queued, (), { return Module.page.queued() ? 1 : 0; });

// Splits at newlines and drops empty pieces: two paths that each end in a newline split into three
// pieces, the last one empty and filtered out. The program stays suspended until the page's store
// has finished.
EM_ASYNC_JS(int, trafikon_store, (const char* paths), {
  return (await Module.page.store(UTF8ToString(paths).split('\n').filter(p => p.length > 0))) ? 1 : 0;
});

EM_JS(int, trafikon_scale, (), { return Module.page.scale; });

// WebAssembly hands 32-bit integers to script as signed numbers, so a color with its top bit set
// arrives negative.
EM_JS(void, trafikon_fill, (int l, int t, int r, int b, unsigned color), {
  Module.page.fill(l, t, r, b, color);
});

EM_JS(void, trafikon_invert, (int l, int t, int r, int b), { Module.page.invert(l, t, r, b); });

// UTF8ToString makes a script string of its own, so the text outlives the caller's temporary UTF-8
// buffer. narrow and bold arrive as 0 or 1, not as script booleans.
EM_JS(void, trafikon_text, (int narrow, int bold, int cell, const char* text, int x, int y, unsigned color,
                            int cl, int ct, int cr, int cb), {
  Module.page.text(narrow, bold, cell, UTF8ToString(text), x, y, color, cl, ct, cr, cb);
});

EM_JS(int, trafikon_font_height, (int narrow, int bold, int cell, int scale), {
  return Module.page.fontHeight(narrow, bold, cell, scale);
});

EM_JS(int, trafikon_text_width, (int narrow, int bold, int cell, int scale, const char* text), {
  return Module.page.textWidth(narrow, bold, cell, scale, UTF8ToString(text));
});

EM_JS(void, trafikon_shown, (const char* title, const char* left, const char* right, int takesText), {
  Module.page.shown(UTF8ToString(title), UTF8ToString(left), UTF8ToString(right), takesText !== 0);
});

EM_JS(void, trafikon_sound, (const char* name), { Module.page.sound(UTF8ToString(name)); });
EM_JS(int, trafikon_storage_works, (), { return Module.page.storageWorks ? 1 : 0; });

EM_JS(void, trafikon_ended, (), { Module.page.ended(); });
// clang-format on

namespace web::page {

// The script fills both buffers after its await, so they must stay alive while the program is
// suspended. Each size counts the closing zero: 64 bytes hold at most 63 of text, and longer text
// is cut.
int NextEvent(char* code, int codeSize, char* key, int keySize) {
  return trafikon_next_event(code, codeSize, key, keySize);
}
bool EventQueued() { return trafikon_event_queued() == 1; }
int Scale() { return trafikon_scale(); }
void Fill(int left, int top, int right, int bottom, unsigned color) { trafikon_fill(left, top, right, bottom, color); }
void Invert(int left, int top, int right, int bottom) { trafikon_invert(left, top, right, bottom); }
void Text(bool narrow, bool bold, int cell, const char* text, int x, int y, unsigned color, int clipLeft,
          int clipTop, int clipRight, int clipBottom) {
  trafikon_text(narrow, bold, cell, text, x, y, color, clipLeft, clipTop, clipRight, clipBottom);
}
int FontHeight(bool narrow, bool bold, int cell, int scale) { return trafikon_font_height(narrow, bold, cell, scale); }
// WebBackend::TextWidth asks at scale 1 and keeps the answer; CanvasSurface::MeasureText asks at
// its own scale each time.
int TextWidth(bool narrow, bool bold, int cell, int scale, const char* text) {
  return trafikon_text_width(narrow, bold, cell, scale, text);
}
void Shown(const char* title, const char* leftSoftKey, const char* rightSoftKey, bool takesText) {
  trafikon_shown(title, leftSoftKey, rightSoftKey, takesText ? 1 : 0);
}
void Sound(const char* name) { trafikon_sound(name); }
// Passes on the script's 1 or 0 as it is; WebBackend::StoreFiles turns it into a bool.
int Store(const char* paths) { return trafikon_store(paths); }
bool StorageWorks() { return trafikon_storage_works() == 1; }
void Ended() { trafikon_ended(); }

}  // namespace web::page
