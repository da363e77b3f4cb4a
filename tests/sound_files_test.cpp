// The generated sounds in the game folder: every file the game loads is a
// WAV the mixer plays, at its level, of a sensible length, and the music
// loops without a click or a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/measure.h"

namespace {

constexpr int kRate = 44100;

struct Wav {
  bool ok = false;
  std::string problem;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  double Seconds() const { return channels ? static_cast<double>(samples.size()) / channels / kRate : 0; }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Reads a RIFF/WAVE file chunk by chunk; only 16-bit PCM at 44100 Hz passes.
Wav ReadWav(const std::string& path) {
  Wav wav;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    wav.problem = "not a RIFF/WAVE file";
    return wav;
  }
  if (Le32(b, 4) + 8 != b.size()) {
    wav.problem = "RIFF size does not match the file";
    return wav;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (body + size > b.size()) {
      wav.problem = "chunk runs past the end";
      return wav;
    }
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      int format = Le16(b, body), bits = Le16(b, body + 14);
      wav.channels = Le16(b, body + 2);
      uint32_t rate = Le32(b, body + 4);
      if (format != 1 || bits != 16 || rate != kRate || (wav.channels != 1 && wav.channels != 2) ||
          Le16(b, body + 12) != wav.channels * 2 || Le32(b, body + 8) != rate * wav.channels * 2) {
        wav.problem = "not 16-bit PCM at 44100 Hz, mono or stereo";
        return wav;
      }
      haveFormat = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!haveFormat || size % (2 * wav.channels) != 0) {
        wav.problem = "data before the format, or a partial frame";
        return wav;
      }
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(Le16(b, body + 2 * i));
      wav.ok = !wav.samples.empty();
      if (!wav.ok) wav.problem = "no samples";
      return wav;
    }
    at = body + size + (size & 1);
  }
  wav.problem = "no data chunk";
  return wav;
}

double Db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-12)); }

double PeakDb(const Wav& w) {
  int peak = 0;
  for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return Db(peak / 32768.0);
}

// RMS of one channel over frames [from, to).
double RmsDb(const Wav& w, int channel, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    double s = w.samples[i * w.channels + channel] / 32768.0;
    sum += s * s;
  }
  return Db(std::sqrt(sum / std::max<size_t>(1, to - from)));
}

// The files soundgen rendered (the game folder holds the effects as they are
// and the music encoded from these).
std::string GamePath(const std::string& relative) { return std::string(MORVANE_SOUND_RENDER_DIR) + "/" + relative; }

enum Use { Menu, Rapid, Repeats, Event, Jingle, Music };

struct Expected {
  const char* file;
  Use use;
};

// Every sound the game loads: the common sounds and the area and boss music.
const Expected kSounds[] = {
    {"se/senntaku.wav", Menu}, {"se/select.wav", Menu},  {"se/cancel.wav", Menu},
    {"se/js1b.wav", Repeats},  {"se/js2a.wav", Repeats}, {"se/js3b.wav", Repeats},
    {"se/js4b.wav", Repeats},  {"se/js5b.wav", Repeats}, {"se/js6b.wav", Rapid},
    {"se/js14b.wav", Rapid}, {"se/js7b.wav", Event},   {"se/js8b.wav", Event},
    {"se/js9b.wav", Event},    {"se/js10b.wav", Event},  {"se/js11b.wav", Event},
    {"se/js12b.wav", Event},   {"se/js13b.wav", Event},  {"se/js15b.wav", Event},
    {"se/js16b.wav", Event},   {"se/js17b.wav", Event},  {"se/js18b.wav", Event},
    {"se/gameover.wav", Jingle}, {"bgm/mst0.wav", Music}, {"bgm/mst1.wav", Music},
    {"bgm/mst5.wav", Music},   {"bgm/mboss1.wav", Music},
};

TEST(SoundFiles, EverySoundIsAPlayableWavOfASensibleLength) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.file);
    Wav w = ReadWav(GamePath(e.file));
    ASSERT_TRUE(w.ok) << w.problem;
    EXPECT_EQ(w.channels, e.use == Music ? 2 : 1);
    double seconds = w.Seconds();
    switch (e.use) {
      case Menu: EXPECT_LE(seconds, 0.4); break;
      // shots repeat every few frames and stack three deep; a laser or wave
      // hits every 8 frames (40 ms), so three hit sounds span 120 ms
      case Repeats: EXPECT_LE(seconds, 0.3); break;
      case Rapid: EXPECT_LE(seconds, 0.12); break;
      case Event: EXPECT_LE(seconds, 2.5); break;
      // the game-over sequence plays it 0.64 s in and continues after 5.12 s
      case Jingle: EXPECT_GE(seconds, 2.0); EXPECT_LE(seconds, 4.5); break;
      // an area's loop long enough not to wear thin over its rooms; the
      // boss track lasts a fight or two
      case Music:
        EXPECT_GE(seconds, std::string(e.file) == "bgm/mboss1.wav" ? 80.0 : 120.0);
        EXPECT_LE(seconds, 240.0);
        break;
    }
    EXPECT_GE(seconds, 0.03);
  }
}

// The peak an effect's recipe gives it (the jingle peaks at -1 dBFS).
double EffectPeakDb(const std::string& file) {
  for (int i = 0; i < kEffectCount; ++i)
    if (file == std::string("se/") + kEffects[i].stem + ".wav") return kEffects[i].peakDb;
  return -1.0;
}

TEST(SoundFiles, EffectsPeakAtTheirLevelMusicSixDbUnder) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.file);
    Wav w = ReadWav(GamePath(e.file));
    ASSERT_TRUE(w.ok) << w.problem;
    double peak = PeakDb(w);
    double target = e.use == Music ? -7.0 : EffectPeakDb(e.file);
    EXPECT_NEAR(peak, target, 0.3);
    // loud enough to be heard over its whole length, not a blip in silence
    EXPECT_GT(RmsDb(w, 0, 0, w.samples.size() / w.channels), peak - (e.use == Music ? 25 : 28));
  }
}

TEST(SoundFiles, EffectsStartAndEndWithoutAClick) {
  for (const Expected& e : kSounds) {
    if (e.use == Music) continue;
    SCOPED_TRACE(e.file);
    Wav w = ReadWav(GamePath(e.file));
    ASSERT_TRUE(w.ok) << w.problem;
    // a sound that starts or stops away from zero clicks
    EXPECT_LE(std::abs(w.samples.front()), 64);
    EXPECT_LE(std::abs(w.samples.back()), 64);
  }
}

Sound ReadMeasured(const std::string& file) {
  Sound s;
  EXPECT_TRUE(ReadSoundFile(GamePath(file), s)) << file;
  return s;
}

TEST(SoundFiles, FightsSoundAsLoudAsPickupsAndSmallSpeakersPlayEveryImpact) {
  constexpr double kMostLuApart = 3;
  constexpr double kMostBelow150Hz = 2.0 / 3;  // an impact keeps a third of itself above
  double quietest = 0, loudest = -100;
  for (const char* file : {"se/js1b.wav", "se/js6b.wav", "se/js9b.wav", "se/js10b.wav", "se/js12b.wav",
                           "se/js17b.wav", "se/js18b.wav"}) {
    double lufs = MaxMomentaryLufs(ReadMeasured(file));
    quietest = std::min(quietest, lufs), loudest = std::max(loudest, lufs);
  }
  EXPECT_LE(loudest - quietest, kMostLuApart) << "the sword and the hit against the pickups";
  for (const char* file : {"se/js7b.wav", "se/js11b.wav", "se/js16b.wav"})
    EXPECT_LE(ShareBelow150Hz(ReadMeasured(file)), kMostBelow150Hz) << file;
}

TEST(SoundFiles, TracksStandLevelWithLittleOfThemBelowSmallSpeakers) {
  constexpr double kMostBelow150Hz = 0.35;
  constexpr double kBossUnderAreasLu = 1;   // the boss track as loud as the areas'
  constexpr double kNarrowestSideDb = -12;  // the side signal against the mid
  double quietestArea = 0;
  for (const char* file : {"bgm/mst0.wav", "bgm/mst1.wav", "bgm/mst5.wav"}) {
    Sound s = ReadMeasured(file);
    quietestArea = std::min(quietestArea, IntegratedLufs(s));
    EXPECT_LE(ShareBelow150Hz(s), kMostBelow150Hz) << file;
  }
  Sound boss = ReadMeasured("bgm/mboss1.wav");
  EXPECT_LE(ShareBelow150Hz(boss), kMostBelow150Hz);
  EXPECT_GE(IntegratedLufs(boss), quietestArea - kBossUnderAreasLu);
  EXPECT_GE(SideToMidDb(boss), kNarrowestSideDb);
}

TEST(SoundFiles, MusicLoopsWithoutAClickOrAGap) {
  constexpr size_t kWindow = 4410;   // 0.1 s either side of the seam
  constexpr double kTolerance = 3;   // a splice stands out far beyond the usual sample steps
  for (const Expected& e : kSounds) {
    if (e.use != Music) continue;
    SCOPED_TRACE(e.file);
    Wav w = ReadWav(GamePath(e.file));
    ASSERT_TRUE(w.ok) << w.problem;
    size_t frames = w.samples.size() / w.channels;
    ASSERT_GT(frames, 2 * kWindow);
    for (int c = 0; c < w.channels; ++c) {
      auto at = [&](long i) { return static_cast<double>(w.samples[((i % static_cast<long>(frames)) + frames) % frames * w.channels + c]); };
      // typical first and second differences around the seam, the seam itself left out
      double sum1 = 0, sum2 = 0;
      int n1 = 0, n2 = 0;
      for (long i = -static_cast<long>(kWindow); i < static_cast<long>(kWindow); ++i) {
        if (i != 0) sum1 += std::pow(at(i) - at(i - 1), 2), ++n1;
        if (i != 0 && i != 1) sum2 += std::pow(at(i) - 2 * at(i - 1) + at(i - 2), 2), ++n2;
      }
      double step = std::fabs(at(0) - at(-1));
      double bend = std::max(std::fabs(at(0) - 2 * at(-1) + at(-2)), std::fabs(at(1) - 2 * at(0) + at(-1)));
      EXPECT_LE(step, kTolerance * std::sqrt(sum1 / n1)) << "channel " << c;
      EXPECT_LE(bend, kTolerance * std::sqrt(sum2 / n2)) << "channel " << c;
      // the music plays right up to the end and from the very start: no gap
      EXPECT_GT(RmsDb(w, c, 0, kRate / 4), -45.0) << "channel " << c;
      EXPECT_GT(RmsDb(w, c, frames - kRate / 4, frames), -45.0) << "channel " << c;
    }
  }
}

}  // namespace
