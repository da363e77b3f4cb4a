// WAV writing and the per-file summary.
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

constexpr float kFullScale = 32767.0f;
constexpr double kLowBandHz = 250.0, kHighBandHz = 4000.0;

// Interleaves the channels frame by frame (L R L R); a null right gives mono. The loop runs over
// left's length, so right must hold at least as many samples.
std::vector<int16_t> ToPcm(const Buffer& left, const Buffer* right) {
  int channels = right ? 2 : 1;
  std::vector<int16_t> pcm(left.size() * channels);
  for (size_t i = 0; i < left.size(); ++i) {
    for (int c = 0; c < channels; ++c) {
      float s = c == 0 ? left[i] : (*right)[i];
      // Clamping first keeps the cast in range, so louder peaks flatten instead of wrapping round.
      // 1.0 becomes 32767, -1.0 becomes -32767, and 0.5 gives 16383.5, rounded to 16384.
      long v = std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale);
      pcm[i * channels + c] = static_cast<int16_t>(v);
    }
  }
  return pcm;
}

// Low byte first, as WAV requires, whatever the host's byte order: 44100 (0xAC44) goes out as 44
// AC 00 00.
static void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
static void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
static void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool WriteWav(const std::string& path, int channels, const std::vector<int16_t>& samples) {
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, kRate);
  // Bytes per second, then bytes per frame: stereo gives 176400 and 4.
  Put32(out, kRate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));

  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // The close comes first in the test so it runs even after a short write; it also flushes, so a
  // late disk error still returns false.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

// Zero has no logarithm, so silence reads as -120; a peak of one PCM step comes out near -90.
static double ToDb(double v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

std::string DescribeSound(const std::string& name, int channels, const std::vector<int16_t>& samples,
                          bool looped) {
  size_t frames = samples.size() / channels;
  double peak = 0, sum = 0;
  // split the energy into three bands with two one-pole low-passes
  double lowState = 0, midState = 0, eLow = 0, eMid = 0, eHigh = 0;
  // One-pole smoothing factors, about 0.035 for 250 Hz and 0.434 for 4000 Hz.
  double aLow = 1.0 - std::exp(-kTwoPi * kLowBandHz / kRate);
  double aHigh = 1.0 - std::exp(-kTwoPi * kHighBandHz / kRate);
  for (size_t i = 0; i < frames; ++i) {
    double mono = 0;
    for (int c = 0; c < channels; ++c) {
      double s = samples[i * channels + c] / 32768.0;
      peak = std::max(peak, std::fabs(s));
      sum += s * s;
      mono += s / channels;
    }
    lowState += aLow * (mono - lowState);
    midState += aHigh * (mono - midState);
    eLow += lowState * lowState;
    // The middle band is what the 4000 Hz low-pass keeps beyond the 250 Hz one.
    eMid += (midState - lowState) * (midState - lowState);
    eHigh += (mono - midState) * (mono - midState);
  }
  double rms = frames ? std::sqrt(sum / (frames * channels)) : 0;
  // The floor makes silence print 0/0/0 instead of dividing by zero.
  double bands = std::max(1e-12, eLow + eMid + eHigh);
  char line[256];
  int n = std::snprintf(line, sizeof line, "%-14s %6.2f s %s  peak %6.1f dBFS  rms %6.1f dBFS  low/mid/high %2.0f/%2.0f/%2.0f %%",
                        name.c_str(), static_cast<double>(frames) / kRate, channels == 2 ? "stereo" : "mono  ",
                        ToDb(peak), ToDb(rms), 100 * eLow / bands, 100 * eMid / bands, 100 * eHigh / bands);
  // snprintf returns the untruncated length, so a long name could otherwise read past the buffer.
  std::string text(line, std::min<size_t>(n, sizeof line - 1));
  if (looped && frames > 1) {
    // the step from the last sample into the first, beside the largest step anywhere
    int seam = 0, largest = 0;
    // A seam well above the largest inner step hints at a click when the loop repeats.
    for (int c = 0; c < channels; ++c) {
      seam = std::max(seam, std::abs(samples[c] - samples[(frames - 1) * channels + c]));
      for (size_t i = 1; i < frames; ++i) {
        largest = std::max(largest, std::abs(samples[i * channels + c] - samples[(i - 1) * channels + c]));
      }
    }
    std::snprintf(line, sizeof line, "  seam step %d (largest step %d)", seam, largest);
    text += line;
  }
  return text;
}
