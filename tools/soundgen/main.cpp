// soundgen: synthesises every sound the game plays.
//
//   soundgen GAME_DIR SCORE_DIR   writes GAME_DIR/se/*.wav and GAME_DIR/bgm/*.wav
//                                 from the recipes and the scores, with a report
//   soundgen --check FILE...      only reads scores and reports their mistakes
//   soundgen --levels FILE        prints how loud each instrument of a score
//                                 plays in the finished mix
//
// The output depends on nothing but the sources: the same bytes every run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "render.h"
#include "score.h"
#include "wav.h"

// Every file is rendered near full scale, for resolution: the effects peak
// at -1 dBFS, the music 6 dB lower. The game's mixer sets the balance heard
// in play (its music and effect levels, and a limiter on its output).
constexpr float kEffectPeakDb = -1.0f;
constexpr float kMusicPeakDb = -7.0f;

// The looping tracks, by file stem; each has a score of the same name.
constexpr const char* kTracks[] = {"mst0", "mst1", "mst5", "mboss1"};
// Jingles written as scores, played once from se/.
constexpr const char* kJingles[] = {"gameover"};

namespace fs = std::filesystem;

static bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

static bool LoadScore(const fs::path& path, Score& score) {
  std::string text, error;
  if (!ReadText(path, text)) {
    std::fprintf(stderr, "soundgen: cannot read %s\n", path.string().c_str());
    return false;
  }
  if (!ParseScore(text, path.string(), score, error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return false;
  }
  return true;
}

static bool Save(const fs::path& path, const std::string& stem, const Buffer& left, const Buffer* right,
                 bool looped) {
  std::vector<int16_t> pcm = ToPcm(left, right);
  int channels = right ? 2 : 1;
  if (!WriteWav(path.string(), channels, pcm)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("  %s\n", DescribeSound(stem, channels, pcm, looped).c_str());
  return true;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--check") {
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
      Score score;
      ok = LoadScore(argv[i], score) && ok;
    }
    return ok ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--levels") {
    Score score;
    if (!LoadScore(argv[2], score)) return 1;
    Buffer left, right;
    RenderScore(score, left, right);
    float peak = 0;
    for (size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    float gain = peak > 0 ? DbToGain(kMusicPeakDb) / peak : 1.0f;
    for (size_t n = 0; n < score.instruments.size(); ++n) {
      RenderScore(score, left, right, static_cast<int>(n));
      double sum = 0, soloPeak = 0;
      for (size_t i = 0; i < left.size(); ++i) {
        sum += left[i] * left[i] + right[i] * right[i];
        soloPeak = std::max({soloPeak, static_cast<double>(std::fabs(left[i])), static_cast<double>(std::fabs(right[i]))});
      }
      double rms = std::sqrt(sum / (2.0 * std::max<size_t>(1, left.size()))) * gain;
      std::printf("  %-10s rms %6.1f dBFS  peak %6.1f dBFS\n", score.instrumentNames[n].c_str(),
                  20 * std::log10(std::max(rms, 1e-9)), 20 * std::log10(std::max(soloPeak * gain, 1e-9)));
    }
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen GAME_DIR SCORE_DIR | soundgen --check SCORE...\n");
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  fs::path gameDir = argv[1], scoreDir = argv[2];
  std::error_code ec;
  fs::create_directories(gameDir / "se", ec);
  fs::create_directories(gameDir / "bgm", ec);

  // Read every score first, so a mistake stops the build before anything is written.
  Score tracks[std::size(kTracks)], jingles[std::size(kJingles)];
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    if (!LoadScore(scoreDir / (std::string(kTracks[i]) + ".txt"), tracks[i])) return 1;
    if (!tracks[i].loop) {
      std::fprintf(stderr, "soundgen: %s must loop\n", kTracks[i]);
      return 1;
    }
  }
  for (size_t i = 0; i < std::size(kJingles); ++i) {
    if (!LoadScore(scoreDir / (std::string(kJingles[i]) + ".txt"), jingles[i])) return 1;
  }

  // The tracks are the long part: render them alongside the effects.
  Buffer trackLeft[std::size(kTracks)], trackRight[std::size(kTracks)];
  std::vector<std::thread> renders;
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    renders.emplace_back([&, i] {
      RenderScore(tracks[i], trackLeft[i], trackRight[i]);
      NormalizePeak(trackLeft[i], &trackRight[i], kMusicPeakDb);
    });
  }
  bool ok = true;

  std::printf("soundgen: sound effects (mono, %d Hz, 16-bit)\n", kRate);
  for (int i = 0; i < kEffectCount; ++i) {
    Buffer sound;
    kEffects[i].build(sound);
    EndCleanly(sound);
    NormalizePeak(sound, nullptr, kEffectPeakDb);
    ok = ok && Save(gameDir / "se" / (std::string(kEffects[i].stem) + ".wav"), kEffects[i].stem, sound, nullptr,
                    false);
  }
  for (size_t i = 0; i < std::size(kJingles); ++i) {
    Buffer left, right;
    RenderScore(jingles[i], left, right);
    for (size_t s = 0; s < left.size(); ++s) left[s] = 0.5f * (left[s] + right[s]);
    NormalizePeak(left, nullptr, kEffectPeakDb);
    ok = ok && Save(gameDir / "se" / (std::string(kJingles[i]) + ".wav"), kJingles[i], left, nullptr, false);
  }

  for (std::thread& render : renders) render.join();
  std::printf("soundgen: music (stereo, looped)\n");
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    ok = ok && Save(gameDir / "bgm" / (std::string(kTracks[i]) + ".wav"), kTracks[i], trackLeft[i], &trackRight[i],
                    true);
  }
  if (!ok) return 1;

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soundgen: rendered in %.2f s\n", seconds);
  return 0;
}
