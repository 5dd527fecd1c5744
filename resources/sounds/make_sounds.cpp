// Writes the game's seven sound effects as WAV files into the folder given as
// the only argument: short synthesised sounds, so that nothing is downloaded.
// Mono, 16-bit, 22050 Hz; the same bytes on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
// Each effect builds a Samples buffer of any loudness; WriteWav scales it to the file's range, so
// the factors in the effects only set how parts balance within one sound.
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Deterministic noise in -1 .. 1.
class Noise {
 public:
  // A linear congruential step, wrapping modulo 2^32. Bits 8 to 23 give 0 to 65535, which the
  // division and shift map to -1 to 1.
  double Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<double>((state_ >> 8) & 0xFFFF) / 32767.5 - 1.0;
  }

 private:
  // The fixed seed keeps the output identical on each run; it also means that two Noise objects
  // start with the same sequence.
  std::uint32_t state_ = 20240607u;
};

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds fn(t) for t in [0, seconds) at offset start (seconds).
void Mix(Samples& out, double start, double seconds, const std::function<double(double)>& fn) {
  // Times are truncated to whole samples: 0.05 s is 1102.5 samples and becomes 1102.
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(seconds * kRate);
  // Growing on demand lets CopChase and Dump start from an empty buffer; the buffer is never
  // shortened.
  if (out.size() < first + count) out.resize(first + count, 0.0);
  for (std::size_t i = 0; i < count; ++i) out[first + i] += fn(static_cast<double>(i) / kRate);
}

// A struck metal or glass body: inharmonic partials that die away.
std::function<double(double)> Strike(double base, std::vector<double> ratios, double decay) {
  // Captures by copy, because the returned function outlives this call's parameters.
  return [=](double t) {
    double v = 0;
    for (std::size_t k = 0; k < ratios.size(); ++k) {
      // Higher partials are quieter and die faster: with decay 6 the first three fade at rates 6,
      // 9.6 and 13.2, at weights 1, 1/2 and 1/3.
      v += std::sin(2 * kPi * base * ratios[k] * t) * std::exp(-t * decay * (1.0 + 0.6 * static_cast<double>(k))) /
           static_cast<double>(k + 1);
    }
    // Ramps up over 2.5 ms to soften the attack.
    return v * std::min(1.0, t * 400.0);
  };
}

Samples JailDoor() {
  Samples s = Silence(1.1);
  Noise noise;
  for (double start : {0.0, 0.42}) {
    Mix(s, start, 0.05, [&](double t) { return noise.Next() * (1.0 - t / 0.05) * 0.8; });
    Mix(s, start, 0.65, Strike(140, {1.0, 2.37, 3.91, 5.6}, 6.0));
  }
  return s;
}

Samples CopChase() {
  Samples s;
  double phase = 0;
  Mix(s, 0, 1.6, [&](double t) {
    // Swings from 0 to 1 and back every 0.8 s, so the pitch goes from 650 to 1300 Hz and back
    // twice.
    const double sweep = 0.5 - 0.5 * std::cos(2 * kPi * t / 0.8);
    // The phase is summed sample by sample so that the tone stays continuous while its pitch
    // changes. This relies on Mix calling the function once per sample, in order.
    phase += 2 * kPi * (650.0 + 650.0 * sweep) / kRate;
    const double tone = std::sin(phase) + 0.3 * std::sin(3 * phase);
    return tone * 0.6 * std::min(1.0, t * 20.0) * std::min(1.0, (1.6 - t) * 20.0);
  });
  return s;
}

Samples ShopBell() {
  Samples s = Silence(1.0);
  Mix(s, 0.0, 0.9, Strike(1318, {1.0, 2.76, 5.4}, 5.0));
  Mix(s, 0.18, 0.8, Strike(1568, {1.0, 2.76, 5.4}, 5.0));
  return s;
}

Samples CashRegister() {
  Samples s = Silence(1.0);
  Noise noise;
  for (double start : {0.0, 0.08, 0.16}) {
    Mix(s, start, 0.03, [&](double t) { return noise.Next() * std::exp(-t * 150.0) * 0.9; });
  }
  Mix(s, 0.3, 0.7, Strike(2093, {1.0, 1.5, 2.0, 3.0}, 4.0));
  return s;
}

Samples Dump() {
  Samples s;
  Noise noise;
  double phase = 0;
  Mix(s, 0, 0.6, [&](double t) {
    // The pitch drops from 350 Hz towards 50 Hz, with the phase accumulated as in CopChase.
    phase += 2 * kPi * (300.0 * std::exp(-t * 5.0) + 50.0) / kRate;
    return (std::sin(phase) * 0.8 + noise.Next() * 0.25) * std::exp(-t * 6.0);
  });
  return s;
}

Samples Applause() {
  Samples s = Silence(1.8);
  Noise noise;
  // Kept apart from the clap noise, so that changing a clap's length doesn't move the later claps.
  Noise timing;
  for (int clap = 0; clap < 70; ++clap) {
    // Maps the draw to 0 to 1.65 s; with 0.04 s per clap, the last one ends inside the 1.8 s
    // buffer.
    const double start = (timing.Next() * 0.5 + 0.5) * 1.65;
    const double loud = 0.25 + 0.2 * (timing.Next() * 0.5 + 0.5);
    Mix(s, start, 0.04, [&](double t) { return noise.Next() * std::exp(-t * 90.0) * loud; });
  }
  const double length = static_cast<double>(s.size()) / kRate;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Fades the whole crowd in over a sixth of a second and out over the last third.
    s[i] *= std::min(1.0, t * 6.0) * std::min(1.0, (length - t) * 3.0);
  }
  return s;
}

Samples HospitalChime() {
  Samples s = Silence(1.4);
  const double notes[] = {659.3, 523.3, 392.0};
  for (int i = 0; i < 3; ++i) {
    // Notes start 0.3 s apart but last 0.8 s, so they overlap; the third ends at 1.4 s, the
    // buffer's length.
    Mix(s, 0.3 * i, 0.8, [f = notes[i]](double t) {
      return (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t)) * std::exp(-t * 4.0) * 0.6 *
             std::min(1.0, t * 200.0);
    });
  }
  return s;
}

void PutLE(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const Samples& samples) {
  double peak = 0;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  // The loudest sample lands near 22937. A silent buffer gets gain 0 instead of a division by
  // zero.
  const double gain = peak > 0 ? 0.7 * 32767.0 / peak : 0;  // normalised, with headroom
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own field and the tag before it: 36 more header bytes, then the
  // data.
  PutLE(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, 1, 2);  // mono
  PutLE(out, kRate, 4);
  PutLE(out, kRate * 2, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLE(out, dataBytes, 4);
  for (double v : samples) {
    const long sample = std::lround(std::clamp(v * gain, -32768.0, 32767.0));
    // Going through 16 bits keeps the two's complement pattern of negative samples: -1 is written
    // as FF FF.
    PutLE(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample))), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closing first flushes the buffer, so that a late write error still shows in the result.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds FOLDER\n");
    return 2;
  }
  const struct {
    const char* name;
    Samples (*make)();
  } sounds[] = {
      {"jaildoor.wav", JailDoor}, {"copchase.wav", CopChase}, {"store.wav", ShopBell},
      {"cashreg.wav", CashRegister}, {"dump.wav", Dump}, {"clap.wav", Applause},
      {"hospital.wav", HospitalChime},
  };
  // Stops at the first failure and leaves the files already written in place.
  for (const auto& sound : sounds) {
    const std::string path = std::string(argv[1]) + "/" + sound.name;
    if (!WriteWav(path, sound.make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
