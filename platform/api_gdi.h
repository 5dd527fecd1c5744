// Painting: device contexts, fonts, text and focus frames. Included by
// platform/api.h. Every drawing call is recorded into the window's display
// list, which is replaced at each BeginPaint.
#pragma once

#include "platform/api.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Starts a fresh display list for the window and validates it. The context
// has the default font (Tahoma, 12 pixels), black text and client coordinates.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

inline constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);

inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  wchar_t lfFaceName[LF_FACESIZE];
};

// The height is the font's pixel height whatever its sign; 0 gives 12.
HFONT CreateFontIndirectW(const LOGFONTW* font);
// A font still given to a window is no longer used: the window falls back to
// the default font.
BOOL DeleteObject(HGDIOBJ object);
// Fonts only; returns the previously selected font. Brushes are accepted and
// change nothing.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

inline constexpr int WHITE_BRUSH = 0;
HGDIOBJ GetStockObject(int object);

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Returns the previous colour.
COLORREF SetTextColor(HDC dc, COLORREF color);

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE only
inline constexpr UINT DT_BOTTOM = 0x0008;   // with DT_SINGLELINE only
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;

// length -1 means up to the terminator. Lines break at "\r\n" (unless
// DT_SINGLELINE) and, with DT_WORDBREAK, between words; a word wider than the
// rectangle stays whole. Everything is clipped to the rectangle: lines that
// start below its bottom are not drawn. Returns the height of the text.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
// A dotted frame just inside the rectangle.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
