// The limiter at the end of the real mixer: quiet output passes untouched,
// an overloaded mix (even one the mixer has already saturated) comes out
// under full scale, and the gain comes back after a loud moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform_internal.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;

// Interleaved stereo: a sine of `amplitude` (share of full scale) on both
// sides, `frames` long, clamped to 16 bits as the mixer clamps its sum.
std::vector<int16_t> Sine(double amplitude, int frames, double hz = 440) {
  std::vector<int16_t> samples(2 * frames);
  for (int i = 0; i < frames; ++i) {
    double v = std::clamp(amplitude * std::sin(2 * kPi * hz * i / kRate) * 32768.0, -32768.0, 32767.0);
    samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(std::lrint(v));
  }
  return samples;
}

void Limit(std::vector<int16_t>& samples) {
  LimitOutput(nullptr, reinterpret_cast<Uint8*>(samples.data()), static_cast<int>(samples.size() * 2));
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0) {
  int peak = 0;
  for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

const int kCeiling = static_cast<int>(32768 * std::pow(10.0, kLimiterCeilingDb / 20));
const int kKnee = static_cast<int>(32768 * std::pow(10.0, kLimiterKneeDb / 20));

TEST(OutputLimiter, LeavesEverythingUnderTheKneeAsItIs) {
  ResetOutputLimiter(2);
  std::vector<int16_t> quiet = Sine(0.5, kRate / 10);  // -6 dBFS, under the -4 dBFS knee
  std::vector<int16_t> limited = quiet;
  Limit(limited);
  EXPECT_EQ(limited, quiet);
}

TEST(OutputLimiter, KeepsEveryPeakUnderTheCeilingAndNeverReachesFullScale) {
  // From just over the knee to a mix summed far past full scale (clamped
  // square-like waves), in buffers of the mixer's size.
  for (double amplitude : {0.7, 0.9, 1.0, 2.0, 8.0}) {
    ResetOutputLimiter(2);
    std::vector<int16_t> loud = Sine(amplitude, kRate / 4);
    for (size_t at = 0; at < loud.size(); at += 2048) {
      std::vector<int16_t> buffer(loud.begin() + at, loud.begin() + std::min(loud.size(), at + 2048));
      Limit(buffer);
      std::copy(buffer.begin(), buffer.end(), loud.begin() + at);
    }
    EXPECT_LE(Peak(loud), kCeiling) << amplitude;
    // Bent, not crushed: the loud part still stands above the knee.
    EXPECT_GT(Peak(loud), kKnee) << amplitude;
  }
}

TEST(OutputLimiter, GivesTheGainBackAfterALoudMoment) {
  ResetOutputLimiter(2);
  std::vector<int16_t> loud = Sine(4.0, kRate / 10);
  Limit(loud);
  // Right after the blast a quiet sound is still turned down; half a second
  // (six release times) later it is back within a hundredth of its level.
  std::vector<int16_t> after = Sine(0.25, kRate / 2);
  std::vector<int16_t> original = after;
  Limit(after);
  EXPECT_LT(Peak(std::vector<int16_t>(after.begin(), after.begin() + 400)), Peak(original) * 0.9);
  size_t tail = after.size() - 2 * kRate / 100;
  EXPECT_NEAR(Peak(after, tail), Peak(original, tail), Peak(original, tail) / 100.0);
}

}  // namespace
