// The sound generator runs at every build that touches it: every effect and
// all four tracks together must render in well under ten seconds on a
// shared two-core machine (the tracks render side by side at build time).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/render.h"
#include "tools/soundgen/score.h"

namespace {

const char* kScores[] = {"mst0", "mst1", "mst5", "mboss1", "gameover"};

bool LoadScore(const std::string& stem, Score& score) {
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/content/music/" + stem + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  return in && ParseScore(text.str(), stem, score, error);
}

void BM_RenderAllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < kEffectCount; ++i) {
      Buffer sound;
      kEffects[i].build(sound);
      EndCleanly(sound);
      NormalizePeak(sound, nullptr, kEffects[i].peakDb);
      benchmark::DoNotOptimize(sound.data());
    }
  }
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

void BM_RenderScore(benchmark::State& state) {
  const char* stem = kScores[state.range(0)];
  Score score;
  if (!LoadScore(stem, score)) {
    state.SkipWithError("score not readable");
    return;
  }
  for (auto _ : state) {
    Buffer left, right;
    RenderScore(score, left, right);
    NormalizePeak(left, &right, -7.0f);
    benchmark::DoNotOptimize(left.data());
  }
  state.SetLabel(stem);
}
BENCHMARK(BM_RenderScore)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
