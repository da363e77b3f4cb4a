// Loudness, bands and width of a finished sound.
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "synth.h"

namespace {


// Decodes a WAV file into two channels of doubles and reduces them to single figures. Both
// loudness figures take the same path: WeightedPower filters each channel and adds the squares,
// BlockLoudness averages that over sliding windows, and then the loudest block or a gated mean is
// taken. The energy shares instead run the unweighted samples through a Biquad chain and compare
// the energy after and before. Filters are built anew for every measurement, so no state carries
// over between calls.
constexpr double kMomentarySeconds = 0.4;
constexpr double kGateBlockSeconds = 0.4, kGateStepSeconds = 0.1;
constexpr double kAbsoluteGateLufs = -70, kRelativeGateLu = -10;
constexpr double kSmallSpeakerHz = 150;
constexpr double kBodyLowHz = 1000, kBodyHighHz = 4000;
constexpr int kWavHeaderBytes = 44;
constexpr int kWavChannelsAt = 22;

// A file that cannot be opened yields no bytes and fails the size test. The division drops an
// incomplete last frame.
bool ReadFile(const std::string& path, Sound& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kWavHeaderBytes) return false;
  out.channels = static_cast<uint8_t>(bytes[kWavChannelsAt]);
  if (out.channels != 1 && out.channels != 2) return false;
  size_t frames = (bytes.size() - kWavHeaderBytes) / (2 * out.channels);
  out.left.resize(frames);
  out.right.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < out.channels; ++c) {
      size_t at = kWavHeaderBytes + 2 * (i * out.channels + c);
      // Low byte first; going through uint8_t keeps a low byte of 0x80 or more from sign-extending
      // over the high one. Bytes 00 80 give -32768, so -1.0.
      int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
      (c == 0 ? out.left : out.right)[i] = v / 32768.0;
    }
    if (out.channels == 1) out.right[i] = out.left[i];
  }
  return true;
}

// Coefficients are already divided by a0, and the last two inputs and outputs are the history, so
// one Biquad can serve only one channel.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must move first, or x2 and y2 would receive the new sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two filters of the loudness meters' K-weighting, for our rate.
void KWeighting(Biquad& shelf, Biquad& highPass) {
  double a = std::pow(10.0, 3.99984385397 / 40.0);
  double w = kTwoPi * 1681.9744509555319 / kRate;
  double c = std::cos(w), alpha = std::sin(w) / (2 * 0.7071752369554196), root = 2 * std::sqrt(a) * alpha;
  double a0 = (a + 1) - (a - 1) * c + root;
  // The five values fill the coefficients; the history keeps its zeros.
  shelf = Biquad{a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                 a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                 ((a + 1) - (a - 1) * c - root) / a0};
  w = kTwoPi * 38.13547087613982 / kRate;
  c = std::cos(w), alpha = std::sin(w) / (2 * 0.5003270373238773);
  a0 = 1 + alpha;
  highPass = Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// A second-order Butterworth section (q 0.7071) or one of a steeper pair.
Biquad Pass(double hz, double q, bool high) {
  double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  double b0 = high ? (1 + c) / 2 : (1 - c) / 2, b1 = high ? -(1 + c) : 1 - c;
  return Biquad{b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Fourth-order Butterworth: two sections of these q.
constexpr double kQ1 = 0.5411961, kQ2 = 1.3065630;

std::vector<double> WeightedPower(const Sound& s) {
  Biquad shelfL, passL, shelfR, passR;
  KWeighting(shelfL, passL);
  KWeighting(shelfR, passR);
  std::vector<double> power(s.left.size());
  for (size_t i = 0; i < power.size(); ++i) {
    double l = passL.Run(shelfL.Run(s.left[i])), r = passR.Run(shelfR.Run(s.right[i]));
    // A mono file plays on both speakers: both channels count.
    power[i] = l * l + r * r;
  }
  return power;
}

// The floor keeps silence finite, at -120.691, and absorbs a running sum that rounding has pushed
// just below zero.
double ToLufs(double meanPower) { return -0.691 + 10 * std::log10(std::max(meanPower, 1e-12)); }

// Returns at least one block, even for an empty sound, which MaxMomentary relies on when it
// dereferences the maximum.
std::vector<double> BlockLoudness(const std::vector<double>& power, double seconds, double stepSeconds) {
  size_t window = static_cast<size_t>(seconds * kRate), step = static_cast<size_t>(stepSeconds * kRate);
  std::vector<double> blocks;
  if (power.size() < window) {
    double sum = 0;
    for (double p : power) sum += p;
    blocks.push_back(ToLufs(sum / window));  // a sound shorter than the window, heard in it
    return blocks;
  }
  double sum = 0;
  for (size_t i = 0; i < window; ++i) sum += power[i];
  for (size_t at = 0;; at += step) {
    blocks.push_back(ToLufs(sum / window));
    // Must come before the sums move, which would read past the end. One second with 0.4 s blocks
    // and 0.1 s steps gives seven, starting at 0 to 0.6 s.
    if (at + step + window > power.size()) break;
    for (size_t i = at; i < at + step; ++i) sum -= power[i];
    for (size_t i = at + window; i < at + window + step; ++i) sum += power[i];
  }
  return blocks;
}

double MaxMomentary(const std::vector<double>& power) {
  std::vector<double> blocks = BlockLoudness(power, kMomentarySeconds, 1.0 / 100);
  return *std::max_element(blocks.begin(), blocks.end());
}

double Integrated(const std::vector<double>& power) {
  std::vector<double> blocks = BlockLoudness(power, kGateBlockSeconds, kGateStepSeconds);
  // Averages power, not decibels, so each block's ToLufs is undone first.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double b : blocks)
      if (b > gate) sum += std::pow(10.0, (b + 0.691) / 10), ++n;
    return n ? ToLufs(sum / n) : -120.0;
  };
  // Blocks at -20 and -40 average about -23, so the second gate is -33 and only -20 remains.
  // Silence passes neither gate and gives -120.
  return gatedMean(std::max(kAbsoluteGateLufs, gatedMean(kAbsoluteGateLufs) + kRelativeGateLu));
}

// The share of the energy (both channels) that the filter chain passes.
template <typename Chain>
double Share(const Sound& s, Chain makeChain) {
  // One chain per channel, since the sections remember past samples.
  std::vector<Biquad> l = makeChain(), r = makeChain();
  double all = 0, kept = 0;
  for (size_t i = 0; i < s.left.size(); ++i) {
    double a = s.left[i], b = s.right[i];
    all += a * a + b * b;
    for (Biquad& f : l) a = f.Run(a);
    for (Biquad& f : r) b = f.Run(b);
    kept += a * a + b * b;
  }
  return all > 0 ? kept / all : 0;
}

double LowShare(const Sound& s) {
  // At the corner the two q multiply to 0.7071, so energy at exactly 150 Hz counts half.
  return Share(s, [] { return std::vector<Biquad>{Pass(kSmallSpeakerHz, kQ1, false), Pass(kSmallSpeakerHz, kQ2, false)}; });
}

double BodyShare(const Sound& s) {
  return Share(s, [] {
    return std::vector<Biquad>{Pass(kBodyLowHz, kQ1, true), Pass(kBodyLowHz, kQ2, true),
                               Pass(kBodyHighHz, kQ1, false), Pass(kBodyHighHz, kQ2, false)};
  });
}

}  // namespace

bool ReadSoundFile(const std::string& path, Sound& out) { return ReadFile(path, out); }

// Holds for files at kRate; ReadFile does not take the rate from the header.
double Seconds(const Sound& s) { return static_cast<double>(s.left.size()) / kRate; }

double MaxMomentaryLufs(const Sound& s) { return MaxMomentary(WeightedPower(s)); }

double IntegratedLufs(const Sound& s) { return Integrated(WeightedPower(s)); }

double ShareBelow150Hz(const Sound& s) { return LowShare(s); }

double ShareFrom1To4kHz(const Sound& s) { return BodyShare(s); }

double SideToMidDb(const Sound& s) {
  double mid = 0, side = 0;
  for (size_t i = 0; i < s.left.size(); ++i) {
    double m = 0.5 * (s.left[i] + s.right[i]), d = 0.5 * (s.left[i] - s.right[i]);
    mid += m * m, side += d * d;
  }
  // Sound on one side only gives 0 dB, and opposite channels a large positive value. The floors
  // keep mono and silence finite.
  return 10 * std::log10(std::max(side, 1e-12) / std::max(mid, 1e-12));
}

