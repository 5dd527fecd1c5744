// Device contexts, fonts and the drawing calls, recorded into the display
// list of the window being painted.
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
  HWND window = nullptr;
  HFONT font = nullptr;
  COLORREF color = 0;
  platform::FontSpec fallback;  // when no live font is selected
};

namespace platform::wm {
namespace {

struct GdiStore {
  std::vector<std::unique_ptr<Font>> fonts;  // kept until reset so handles stay unique
  std::unordered_set<const Font*> liveFonts;
  std::vector<std::unique_ptr<DeviceContext>> contexts;
};

GdiStore& Gdi() {
  static GdiStore store;
  return store;
}

int whiteBrush = 0;

DeviceContext* GetDc(HDC dc) {
  for (const auto& context : Gdi().contexts) {
    if (context.get() == dc) return dc;
  }
  return nullptr;
}

Font* GetFont(const void* object) {
  const auto* font = static_cast<const Font*>(object);
  return Gdi().liveFonts.count(font) != 0 ? const_cast<Font*>(font) : nullptr;
}

// The display list the context draws into, or null when its window is gone.
Window* Target(HDC dc) {
  DeviceContext* context = GetDc(dc);
  return context != nullptr ? Get(context->window) : nullptr;
}

}  // namespace

FontSpec FontOf(HFONT font) {
  const Font* live = GetFont(font);
  return live != nullptr ? live->spec : FontSpec{};
}

FontSpec WindowFont(HWND window) {
  const Window* w = Get(window);
  if (w == nullptr) return FontSpec{};
  if (GetFont(w->font) != nullptr) return FontOf(w->font);
  if (w->templateFont) return *w->templateFont;
  return FontSpec{};
}

void UseWindowFont(HDC dc, HWND window) {
  if (DeviceContext* context = GetDc(dc)) {
    const Window* w = Get(window);
    context->font = w != nullptr && GetFont(w->font) != nullptr ? w->font : nullptr;
    context->fallback = WindowFont(window);
  }
}

void DrawShape(HDC dc, DrawKind kind, const Rect& rect, COLORREF color) {
  if (Window* w = Target(dc)) {
    DrawOp op;
    op.kind = kind;
    op.rect = rect;
    op.color = color;
    w->display.push_back(std::move(op));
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
  Gdi().contexts.push_back(std::make_unique<DeviceContext>(DeviceContext{window, nullptr, 0, {}}));
  *paint = PAINTSTRUCT{};
  paint->hdc = Gdi().contexts.back().get();
  paint->rcPaint = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  w->display.clear();
  w->invalid = false;
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  std::erase_if(Gdi().contexts, [paint](const auto& context) { return context.get() == paint->hdc; });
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
  spec.height = font->lfHeight == 0 ? 12 : (font->lfHeight < 0 ? -font->lfHeight : font->lfHeight);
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
  Window* w = Target(dc);
  if (w == nullptr || text == nullptr || rect == nullptr) return 0;
  const std::size_t n = length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
  const std::wstring_view content(text, n);
  const DeviceContext* context = GetDc(dc);
  platform::DrawOp op;
  op.kind = platform::DrawKind::Text;
  op.rect = platform::Rect{rect->left, rect->top, rect->right, rect->bottom};
  op.text.assign(content);
  op.font = GetFont(context->font) != nullptr ? FontOf(context->font) : context->fallback;
  op.color = context->color;
  op.format = format;
  const platform::Backend& metrics = platform::CurrentBackend();
  op.lines = platform::LayoutText(metrics, op.font, content, op.rect, format);
  const int height = static_cast<int>(op.lines.size()) * metrics.LineHeight(op.font);
  w->display.push_back(std::move(op));
  return height;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  Window* w = Target(dc);
  if (w == nullptr || rect == nullptr) return FALSE;
  platform::DrawOp op;
  op.kind = platform::DrawKind::FocusRect;
  op.rect = platform::Rect{rect->left, rect->top, rect->right, rect->bottom};
  w->display.push_back(std::move(op));
  return TRUE;
}
