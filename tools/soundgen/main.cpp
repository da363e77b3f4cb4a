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
// at their recipe's level (the loudest at -1 dBFS), the music 6 dB lower.
// The game's mixer sets the balance heard in play (its music and effect
// levels, and a limiter on its output).
constexpr float kJinglePeakDb = -1.0f;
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

// --check: reads every score named and reports each one's mistakes.
static int CheckScores(int count, char** paths) {
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    Score score;
    ok = LoadScore(paths[i], score) && ok;
  }
  return ok ? 0 : 1;
}

// --levels: each instrument played alone, at the gain the whole mix is
// normalised with.
static int PrintLevels(const char* path) {
  Score score;
  if (!LoadScore(path, score)) return 1;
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

// Reads every score first, so a mistake stops the build before anything is written.
static bool LoadAllScores(const fs::path& scoreDir, Score tracks[], Score jingles[]) {
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    if (!LoadScore(scoreDir / (std::string(kTracks[i]) + ".txt"), tracks[i])) return false;
    if (!tracks[i].loop) {
      std::fprintf(stderr, "soundgen: %s must loop\n", kTracks[i]);
      return false;
    }
  }
  for (size_t i = 0; i < std::size(kJingles); ++i) {
    if (!LoadScore(scoreDir / (std::string(kJingles[i]) + ".txt"), jingles[i])) return false;
  }
  return true;
}

// The tracks are the long part: each renders on a thread of its own,
// alongside the effects.
static std::vector<std::thread> StartTrackRenders(const Score tracks[], Buffer trackLeft[], Buffer trackRight[]) {
  std::vector<std::thread> renders;
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    renders.emplace_back([=] {
      RenderScore(tracks[i], trackLeft[i], trackRight[i]);
      NormalizePeak(trackLeft[i], &trackRight[i], kMusicPeakDb);
    });
  }
  return renders;
}

// Each writer below skips its files once a write has failed (ok false).
static void SaveEffects(const fs::path& gameDir, bool& ok) {
  std::printf("soundgen: sound effects (mono, %d Hz, 16-bit)\n", kRate);
  for (int i = 0; i < kEffectCount; ++i) {
    Buffer sound;
    kEffects[i].build(sound);
    EndCleanly(sound);
    NormalizePeak(sound, nullptr, kEffects[i].peakDb);
    ok = ok && Save(gameDir / "se" / (std::string(kEffects[i].stem) + ".wav"), kEffects[i].stem, sound, nullptr,
                    false);
  }
}

// A jingle is played once, in mono: its two channels are folded together.
static void SaveJingles(const fs::path& gameDir, const Score jingles[], bool& ok) {
  for (size_t i = 0; i < std::size(kJingles); ++i) {
    Buffer left, right;
    RenderScore(jingles[i], left, right);
    for (size_t s = 0; s < left.size(); ++s) left[s] = 0.5f * (left[s] + right[s]);
    NormalizePeak(left, nullptr, kJinglePeakDb);
    ok = ok && Save(gameDir / "se" / (std::string(kJingles[i]) + ".wav"), kJingles[i], left, nullptr, false);
  }
}

static void SaveTracks(const fs::path& gameDir, const Buffer trackLeft[], const Buffer trackRight[], bool& ok) {
  std::printf("soundgen: music (stereo, looped)\n");
  for (size_t i = 0; i < std::size(kTracks); ++i) {
    ok = ok && Save(gameDir / "bgm" / (std::string(kTracks[i]) + ".wav"), kTracks[i], trackLeft[i], &trackRight[i],
                    true);
  }
}

// Writes every sound effect, jingle and track into the game folder.
static int RenderAll(const fs::path& gameDir, const fs::path& scoreDir) {
  auto started = std::chrono::steady_clock::now();
  std::error_code ec;
  fs::create_directories(gameDir / "se", ec);
  fs::create_directories(gameDir / "bgm", ec);

  Score tracks[std::size(kTracks)], jingles[std::size(kJingles)];
  if (!LoadAllScores(scoreDir, tracks, jingles)) return 1;
  Buffer trackLeft[std::size(kTracks)], trackRight[std::size(kTracks)];
  std::vector<std::thread> renders = StartTrackRenders(tracks, trackLeft, trackRight);
  bool ok = true;
  SaveEffects(gameDir, ok);
  SaveJingles(gameDir, jingles, ok);
  for (std::thread& render : renders) render.join();
  SaveTracks(gameDir, trackLeft, trackRight, ok);
  if (!ok) return 1;

  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soundgen: rendered in %.2f s\n", seconds);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--check") return CheckScores(argc - 2, argv + 2);
  if (argc == 3 && std::string(argv[1]) == "--levels") return PrintLevels(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen GAME_DIR SCORE_DIR | soundgen --check SCORE... | soundgen --levels SCORE\n");
    return 2;
  }
  return RenderAll(argv[1], argv[2]);
}
