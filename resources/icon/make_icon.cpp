// Draws the game's icon, a handset showing a rising price, from one list of
// shapes: as SVG and as PNGs of the sizes the desktop asks for, so that every
// size is the same drawing. Our own tool, so the build needs nothing more.
//   make_icon FOLDER NAME   writes FOLDER/NAME.svg and FOLDER/SIZExSIZE/NAME.png
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kCanvas = 256;  // the drawing's own units
constexpr std::array kSizes{16, 24, 32, 48, 64, 128, 256};
constexpr int kSamples = 4;  // per pixel and axis: the coverage of the edges

struct Colour {
  std::uint8_t r, g, b;
  const char* hex;
};

enum class Kind { RoundRect, Circle, Stroke };

struct Shape {
  Kind kind;
  double x, y, w, h;  // a rectangle; a circle's centre and radius (w); a stroke's ends (x, y) to (w, h)
  double radius;      // a rectangle's corners; a stroke's half width
  Colour colour;
};

constexpr Colour kBody{0x2b, 0x2f, 0x3a, "#2b2f3a"};
constexpr Colour kScreen{0x1f, 0x7a, 0x5c, "#1f7a5c"};
constexpr Colour kRise{0xf4, 0xc4, 0x30, "#f4c430"};
constexpr Colour kKey{0xc9, 0xcf, 0xd8, "#c9cfd8"};

// A handset seen from the front: its screen shows a price that rises, with
// the pad and two rows of keys below.
const std::vector<Shape>& Drawing() {
  static const std::vector<Shape> shapes = [] {
    std::vector<Shape> s = {
        {Kind::RoundRect, 56, 8, 144, 240, 28, kBody},
        {Kind::RoundRect, 72, 28, 112, 104, 10, kScreen},
        {Kind::Stroke, 88, 112, 116, 84, 7, kRise},
        {Kind::Stroke, 116, 84, 136, 98, 7, kRise},
        {Kind::Stroke, 136, 98, 168, 52, 7, kRise},
        {Kind::Circle, 128, 166, 18, 0, 0, kKey},
    };
    for (const double x : {88.0, 128.0, 168.0}) {
      for (const double y : {206.0, 230.0}) s.push_back({Kind::Circle, x, y, 9, 0, 0, kKey});
    }
    s.push_back({Kind::RoundRect, 76, 148, 22, 12, 5, kKey});
    s.push_back({Kind::RoundRect, 158, 148, 22, 12, 5, kKey});
    return s;
  }();
  return shapes;
}

bool Inside(const Shape& s, double px, double py) {
  switch (s.kind) {
    case Kind::RoundRect: {
      const double cx = std::fmax(s.x + s.radius, std::fmin(px, s.x + s.w - s.radius));
      const double cy = std::fmax(s.y + s.radius, std::fmin(py, s.y + s.h - s.radius));
      const bool inBox = px >= s.x && px <= s.x + s.w && py >= s.y && py <= s.y + s.h;
      return inBox && std::hypot(px - cx, py - cy) <= s.radius;
    }
    case Kind::Circle:
      return std::hypot(px - s.x, py - s.y) <= s.w;
    case Kind::Stroke: {  // round caps, as the SVG's
      const double dx = s.w - s.x, dy = s.h - s.y;
      const double t = std::fmax(0, std::fmin(1, ((px - s.x) * dx + (py - s.y) * dy) / (dx * dx + dy * dy)));
      return std::hypot(px - (s.x + t * dx), py - (s.y + t * dy)) <= s.radius;
    }
  }
  return false;
}

std::string Svg() {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  char line[256];
  for (const Shape& s : Drawing()) {
    switch (s.kind) {
      case Kind::RoundRect:
        std::snprintf(line, sizeof line, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                      s.x, s.y, s.w, s.h, s.radius, s.colour.hex);
        break;
      case Kind::Circle:
        std::snprintf(line, sizeof line, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", s.x, s.y, s.w,
                      s.colour.hex);
        break;
      case Kind::Stroke:
        std::snprintf(line, sizeof line,
                      "  <line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\" stroke-width=\"%g\" "
                      "stroke-linecap=\"round\"/>\n",
                      s.x, s.y, s.w, s.h, s.colour.hex, 2 * s.radius);
        break;
    }
    svg += line;
  }
  return svg + "</svg>\n";
}

// Straight RGBA, each shape laid over those before it by its coverage.
std::vector<std::uint8_t> Raster(int size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
  const double unit = kCanvas / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied
      for (const Shape& s : Drawing()) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            hits += Inside(s, (x + (sx + 0.5) / kSamples) * unit, (y + (sy + 0.5) / kSamples) * unit);
          }
        }
        const double cover = static_cast<double>(hits) / (kSamples * kSamples);
        r = s.colour.r * cover + r * (1 - cover);
        g = s.colour.g * cover + g * (1 - cover);
        b = s.colour.b * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
      }
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(a > 0 ? std::lround(r / a) : 0);
      p[1] = static_cast<std::uint8_t>(a > 0 ? std::lround(g / a) : 0);
      p[2] = static_cast<std::uint8_t>(a > 0 ? std::lround(b / a) : 0);
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return pixels;
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc(body.data(), body.size()));
}

// A PNG whose zlib stream holds stored (uncompressed) blocks: no deflate of
// our own to get wrong, at the price of some kilobytes.
std::vector<std::uint8_t> Png(int size, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rows;
  const std::size_t stride = static_cast<std::size_t>(size) * 4;
  for (int y = 0; y < size; ++y) {
    rows.push_back(0);  // no filter
    rows.insert(rows.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  for (std::size_t at = 0;;) {
    const std::size_t n = std::min<std::size_t>(65535, rows.size() - at);
    const bool last = at + n == rows.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), rows.begin() + static_cast<std::ptrdiff_t>(at), rows.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (last) break;
    at += n;
  }
  std::uint32_t s1 = 1, s2 = 0;
  for (const std::uint8_t byte : rows) {
    s1 = (s1 + byte) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  Put32(z, (s2 << 16) | s1);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(size));
  Put32(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

bool Write(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (out) return true;
  std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_icon FOLDER NAME\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string name = argv[2];
  const std::string svg = Svg();
  if (!Write(folder / (name + ".svg"), svg.data(), svg.size())) return 1;
  for (const int size : kSizes) {
    const std::vector<std::uint8_t> png = Png(size, Raster(size));
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    if (!Write(folder / dimensions / (name + ".png"), png.data(), png.size())) return 1;
  }
  return 0;
}
