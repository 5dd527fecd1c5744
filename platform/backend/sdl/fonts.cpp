// Font lookup through fontconfig and the cache of opened SDL_ttf fonts.
#include "platform/backend/sdl/fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/backend/backend.h"


namespace sdl {
namespace {

// The handset's "Nina" is a narrow sans: these fit its columns (at a 14-pixel
// cell "Officer HardAss is chasing you!" is 134 px in Liberation Sans Narrow,
// 170 in DejaVu Sans Condensed, 187 in DejaVu Sans: too wide for 174).
const char* const kNarrowFamilies[] = {"Liberation Sans Narrow", "DejaVu Sans Condensed"};
// Every other face (the dialog template's Tahoma, the layer's default).
const char* const kWideFamilies[] = {"Liberation Sans", "DejaVu Sans"};

struct Match {
  std::string file;
  bool familyMatches = false;
  bool bold = false;
};

Match MatchOne(const std::string& family, int weight) {
  Match match;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return match;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return match;
  FcChar8* value = nullptr;
  // A face can carry several family names ("DejaVu Sans", "DejaVu Sans Condensed").
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) match.familyMatches = true;
  }
  if (FcPatternGetString(found, FC_FILE, 0, &value) == FcResultMatch) match.file = reinterpret_cast<const char*>(value);
  int foundWeight = 0;
  if (FcPatternGetInteger(found, FC_WEIGHT, 0, &foundWeight) == FcResultMatch) match.bold = foundWeight >= FC_WEIGHT_DEMIBOLD;
  FcPatternDestroy(found);
  return match;
}

template <std::size_t N>
FontFiles FirstInstalled(const char* const (&families)[N]) {
  for (const char* family : families) {
    FontFiles files = FindFamily(family);
    if (!files.regular.empty()) return files;
  }
  return {};
}

bool fontconfigStarted = false;

void StopFontconfig() {
  if (fontconfigStarted) FcFini();  // its caches, so that a leak checker sees only ours
  fontconfigStarted = false;
}

// fontconfig's start-up costs more than all the rest of ours, so the files it
// chose are remembered in the user's cache folder and taken again while they
// are still there; a stale or broken cache only sends us back to fontconfig.
std::filesystem::path CacheFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache != nullptr && cache[0] == '/') return std::filesystem::path(cache) / "trafikon" / "fonts";
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".cache" / "trafikon" / "fonts";
  return {};
}

bool Readable(const std::string& file) { return !file.empty() && access(file.c_str(), R_OK) == 0; }

// A choice made under another fontconfig setup says nothing about this one.
std::string FontconfigSetup() {
  const char* file = std::getenv("FONTCONFIG_FILE");
  const char* path = std::getenv("FONTCONFIG_PATH");
  return std::string("fontconfig ") + (file != nullptr ? file : "") + "|" + (path != nullptr ? path : "");
}

bool LoadCachedChoice(FontFiles& narrow, FontFiles& wide) {
  const auto file = CacheFile();
  if (file.empty()) return false;
  std::ifstream in(file);
  std::string setup;
  if (!std::getline(in, setup) || setup != FontconfigSetup()) return false;
  FontFiles n, w;
  if (!std::getline(in, n.family) || !std::getline(in, n.regular) || !std::getline(in, n.bold) ||
      !std::getline(in, w.family) || !std::getline(in, w.regular) || !std::getline(in, w.bold)) {
    return false;
  }
  for (const std::string* f : {&n.regular, &n.bold, &w.regular, &w.bold}) {
    if (!Readable(*f)) return false;
  }
  narrow = std::move(n);
  wide = std::move(w);
  return true;
}

void SaveChoice(const FontFiles& narrow, const FontFiles& wide) {
  const auto file = CacheFile();
  if (file.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  // Written whole beside the cache and renamed, so a reader never sees half;
  // the name is this process's own, so two copies starting at once never mix.
  const auto fresh = std::filesystem::path(file.string() + "." + std::to_string(getpid()) + ".new");
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << FontconfigSetup() << '\n' << narrow.family << '\n' << narrow.regular << '\n' << narrow.bold << '\n'
        << wide.family << '\n' << wide.regular << '\n' << wide.bold << '\n';
    if (!out) {
      std::filesystem::remove(fresh, ignored);
      return;
    }
  }
  std::filesystem::rename(fresh, file, ignored);
  if (ignored) std::filesystem::remove(fresh, ignored);
}

}  // namespace

bool IsBold(const platform::FontSpec& spec) { return spec.weight >= 600; }

FontFiles FindFamily(const std::string& family) {
  FontFiles files;
  if (!FcInit()) return files;
  fontconfigStarted = true;
  const Match regular = MatchOne(family, FC_WEIGHT_REGULAR);
  if (!regular.familyMatches || regular.file.empty()) return files;
  files.family = family;
  files.regular = regular.file;
  const Match bold = MatchOne(family, FC_WEIGHT_BOLD);
  files.bold = bold.familyMatches && bold.bold && !bold.file.empty() ? bold.file : regular.file;
  return files;
}

std::unique_ptr<FontBook> FontBook::Open(std::string& error) {
  FontFiles narrow, wide;
  // A remembered file that no longer opens as a font is a stale memory too.
  if (LoadCachedChoice(narrow, wide)) {
    if (auto book = OpenFiles(std::move(narrow), std::move(wide), error)) return book;
  }
  return LookUp(error);
}

std::unique_ptr<FontBook> FontBook::LookUp(std::string& error) {
  FontFiles narrow = FirstInstalled(kNarrowFamilies);
  FontFiles wide = FirstInstalled(kWideFamilies);
  if (narrow.regular.empty() && wide.regular.empty()) {
    StopFontconfig();
    error = "no usable font: install Liberation Sans Narrow or DejaVu Sans Condensed "
            "(Debian: fonts-liberation, fonts-dejavu-extra)";
    return nullptr;
  }
  if (narrow.regular.empty()) {
    std::fprintf(stderr, "trafikon: no narrow font found (Debian: fonts-liberation); using %s, some texts are cut off\n",
                 wide.family.c_str());
    narrow = wide;
  }
  if (wide.regular.empty()) wide = narrow;
  auto book = OpenFiles(std::move(narrow), std::move(wide), error);
  if (book != nullptr) SaveChoice(book->narrow_, book->wide_);
  return book;
}

std::unique_ptr<FontBook> FontBook::OpenFiles(FontFiles narrow, FontFiles wide, std::string& error) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<FontBook> book(new FontBook(std::move(narrow), std::move(wide)));
  // Fail now, with a message, rather than at the first text.
  for (bool isNarrow : {true, false}) {
    const FontFiles& files = isNarrow ? book->narrow_ : book->wide_;
    for (const std::string* file : {&files.regular, &files.bold}) {
      TTF_Font* probe = TTF_OpenFont(file->c_str(), 12);
      if (probe == nullptr) {
        error = "cannot open the font " + *file + ": " + TTF_GetError();
        return nullptr;
      }
      TTF_CloseFont(probe);
    }
  }
  return book;
}

FontBook::~FontBook() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  StopFontconfig();
}

TTF_Font* FontBook::Get(const platform::FontSpec& spec, int scale) { return Open(spec, scale, false); }

TTF_Font* FontBook::GetCrisp(const platform::FontSpec& spec) { return Open(spec, 1, true); }

TTF_Font* FontBook::Open(const platform::FontSpec& spec, int scale, bool crisp) {
  const bool isNarrow = spec.face == L"Nina";
  const bool bold = IsBold(spec);
  const int cell = std::clamp(spec.height, 1, 200);
  scale = std::clamp(scale, 1, 16);
  const Key key{isNarrow, bold, cell * scale, crisp};
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const FontFiles& files = isNarrow ? narrow_ : wide_;
  const std::string& file = bold ? files.bold : files.regular;
  // The cell is the font's full height, as on the handset: the largest point
  // size whose ascent + descent fits in it. Larger outputs take that size
  // times the scale, so that every text keeps the width it was laid out with.
  int points = cell;
  TTF_Font* font = TTF_OpenFont(file.c_str(), points);
  if (font == nullptr) return nullptr;  // the files were opened once in Open
  // Full hinting narrows small text by a few percent, so a line laid out at
  // handset size would not fit once enlarged; light hinting keeps widths
  // proportional at every size.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  while (points > 1 && TTF_FontHeight(font) > cell) TTF_SetFontSize(font, --points);
  if (scale > 1) TTF_SetFontSize(font, points * scale);
  // The pixel look is never enlarged before it is drawn, so its glyphs take
  // the hinting that moves outlines onto whole pixels.
  if (crisp) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  if (bold && files.bold == files.regular) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  open_.emplace(key, font);
  return font;
}

int FontBook::ScaledWidth(const platform::FontSpec& spec, int scale, std::wstring_view text) {
  if (text.empty()) return 0;
  TextKey key{std::wstring(text), spec, scale};
  if (const int* known = widths_.Find(key)) return *known;
  int width = 0;
  int height = 0;
  TTF_Font* font = Get(spec, scale);
  if (font == nullptr || TTF_SizeUTF8(font, platform::ToUtf8(text).c_str(), &width, &height) != 0) width = 0;
  ++measured_;
  widths_.Insert(std::move(key), width, 1);
  return width;
}

int FontBook::TextWidth(const platform::FontSpec& spec, std::wstring_view text) { return ScaledWidth(spec, 1, text); }

}  // namespace sdl
