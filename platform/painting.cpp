// Device contexts, fonts and the drawing calls, recorded into the display
// list of the window being painted.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <unordered_set>

#include "platform/api.h"
#include "platform/backend/backend.h"
#include "platform/text_layout.h"
#include "platform/window_manager.h"

struct Font {
  platform::FontSpec spec;
};

struct DeviceContext {
  std::uintptr_t id = 0;  // 0: the slot is free
  HWND window = nullptr;
  HFONT font = nullptr;
  COLORREF color = 0;
  platform::FontSpec fallback;  // when no live font is selected
};

// A text's format goes to the backend as DrawTextW was given it.
static_assert(DT_CENTER == platform::kTextCentred && DT_RIGHT == platform::kTextRight);

namespace platform::wm {
namespace {

struct GdiStore {
  std::vector<std::unique_ptr<Font>> fonts;  // kept until reset so handles stay unique
  std::unordered_set<const Font*> liveFonts;
  // A context's handle is its serial number, never given out again, so that a
  // context kept past EndPaint cannot draw into a later paint. The slots are
  // used again: as many as were ever open at once.
  std::vector<DeviceContext> contexts;
  std::uintptr_t lastContext = 0;
};

GdiStore store;
GdiStore& Gdi() { return store; }

const FontSpec kDefaultFont;  // copied over, so that the copy reuses a string's room

int whiteBrush = 0;

DeviceContext* GetDc(HDC dc) {
  const auto id = reinterpret_cast<std::uintptr_t>(dc);
  if (id == 0) return nullptr;
  for (DeviceContext& context : Gdi().contexts) {
    if (context.id == id) return &context;
  }
  return nullptr;
}

platform::Rect ClampedRect(const RECT& rect) {
  return platform::Rect{ClampCoordinate(rect.left), ClampCoordinate(rect.top),
                        ClampCoordinate(rect.right), ClampCoordinate(rect.bottom)};
}

Font* GetFont(const void* object) {
  const auto* font = static_cast<const Font*>(object);
  if (font == nullptr) return nullptr;
  return Gdi().liveFonts.count(font) != 0 ? const_cast<Font*>(font) : nullptr;
}

// The display list the context draws into, or null when its window is gone.
Window* Target(HDC dc) {
  DeviceContext* context = GetDc(dc);
  return context != nullptr ? Get(context->window) : nullptr;
}

}  // namespace

const FontSpec& FontOf(HFONT font) {
  const Font* live = GetFont(font);
  return live != nullptr ? live->spec : kDefaultFont;
}

const FontSpec& WindowFont(HWND window) {
  const Window* w = Get(window);
  if (w == nullptr) return kDefaultFont;
  if (GetFont(w->font) != nullptr) return FontOf(w->font);
  if (w->templateFont) return *w->templateFont;
  return kDefaultFont;
}

void UseWindowFont(HDC dc, HWND window) {
  if (DeviceContext* context = GetDc(dc)) {
    const Window* w = Get(window);
    const Font* font = w != nullptr ? GetFont(w->font) : nullptr;
    context->font = font != nullptr ? w->font : nullptr;
    context->fallback = WindowFont(window);  // copied into the context's own
  }
}

void DrawShape(HDC dc, DrawKind kind, const Rect& rect, COLORREF color) {
  Window* w = Target(dc);
  if (w == nullptr) return;
  DrawOp& op = w->display.Add();
  op.kind = kind;
  op.rect = rect;
  op.text.clear();
  op.font = kDefaultFont;
  op.color = color;
  op.format = 0;
  op.lines.clear();
  ScreenChanged();
}

void Draw(HDC dc, DrawOp op) {
  if (Window* w = Target(dc)) {
    w->display.Add(std::move(op));
    ScreenChanged();
  }
}

void ResetGdi() {
  Gdi().contexts.clear();
  Gdi().liveFonts.clear();
  Gdi().fonts.clear();
}

}  // namespace platform::wm

using namespace platform::wm;

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = Get(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  const std::uintptr_t id = ++Gdi().lastContext;
  std::vector<DeviceContext>& contexts = Gdi().contexts;
  auto free = std::find_if(contexts.begin(), contexts.end(), [](const DeviceContext& c) { return c.id == 0; });
  DeviceContext& context = free != contexts.end() ? *free : contexts.emplace_back();
  context.id = id;
  context.window = window;
  context.font = nullptr;
  context.color = 0;
  context.fallback = kDefaultFont;
  *paint = PAINTSTRUCT{};
  paint->hdc = reinterpret_cast<HDC>(id);
  paint->rcPaint = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  w->display.Clear(&platform::CurrentBackend());
  w->invalid = false;
  ScreenChanged();
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  if (DeviceContext* context = GetDc(paint->hdc)) context->id = 0;
  return TRUE;
}

int GetDeviceCaps(HDC, int index) {
  return index == LOGPIXELSY ? platform::CurrentBackend().LogPixelsY() : 0;
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  platform::FontSpec spec;
  const std::size_t faceLength = wcsnlen(font->lfFaceName, LF_FACESIZE);
  if (faceLength > 0) spec.face.assign(font->lfFaceName, faceLength);
  // The sign only chooses cell or character height; beyond the coordinate
  // range a height is cut, so that text measures stay inside int.
  const std::int64_t height = font->lfHeight < 0 ? -static_cast<std::int64_t>(font->lfHeight) : font->lfHeight;
  spec.height = height == 0 ? 12 : ClampCoordinate(height);
  spec.weight = font->lfWeight == 0 ? FW_NORMAL : font->lfWeight;
  Gdi().fonts.push_back(std::make_unique<Font>(Font{spec}));
  Gdi().liveFonts.insert(Gdi().fonts.back().get());
  return Gdi().fonts.back().get();
}

BOOL DeleteObject(HGDIOBJ object) {
  if (GetFont(object) == nullptr) return FALSE;
  Gdi().liveFonts.erase(static_cast<const Font*>(object));
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = GetDc(dc);
  if (context == nullptr) return nullptr;
  if (Font* font = GetFont(object)) {
    HFONT previous = context->font;
    context->font = font;
    return previous;
  }
  return object == &whiteBrush ? object : nullptr;
}

HGDIOBJ GetStockObject(int object) { return object == WHITE_BRUSH ? &whiteBrush : nullptr; }

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = GetDc(dc);
  if (context == nullptr) return 0;
  const COLORREF previous = context->color;
  context->color = color;
  return previous;
}

int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
  const DeviceContext* context = GetDc(dc);
  Window* w = context != nullptr ? Get(context->window) : nullptr;
  if (w == nullptr || text == nullptr || rect == nullptr) return 0;
  // A count past the terminator stops there.
  const std::size_t n = length < 0 ? std::wcslen(text) : wcsnlen(text, static_cast<std::size_t>(length));
  const std::wstring_view content(text, n);
  const Font* font = GetFont(context->font);
  const platform::Backend& metrics = platform::CurrentBackend();
  const bool layOut = w->display.AddLaidOutText(content, font != nullptr ? font->spec : context->fallback,
                                                ClampedRect(*rect), format);
  platform::DrawOp& op = w->display.Last();
  op.color = context->color;
  if (layOut) platform::LayoutText(metrics, op.font, op.text, op.rect, format, op.lines);
  const int height = static_cast<int>(op.lines.size()) * metrics.LineHeight(op.font);
  ScreenChanged();
  return height;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  Window* w = Target(dc);
  if (w == nullptr || rect == nullptr) return FALSE;
  DrawShape(dc, platform::DrawKind::FocusRect, ClampedRect(*rect), 0);
  return TRUE;
}
