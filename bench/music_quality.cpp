// How far an encoded track stands from its render, without listening: the
// whole track's loudness (K-weighted, as loudness meters read it) and its
// long-term spectrum in third-octave bands, each as the encoded file's level
// minus the render's, in dB. scripts/music_quality.sh runs it per quality.
//
//   music_quality RENDER.wav DECODED.wav
//
// Prints "loudness DB worst_band DB at HZ" (the band of the largest
// difference between kLowestBandHz and kHighestBandHz).
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Fft needs a power of two here; at 44.1 kHz it gives bins about 10.8 Hz wide.
constexpr int kFftSize = 4096;
constexpr double kLowestBandHz = 40;
constexpr double kHighestBandHz = 16000;  // what a listener's ear and most speakers still carry
constexpr double kThirdOctave = 1.2599210498948732;  // 2^(1/3)
constexpr double kPi = 3.14159265358979323846;
// The K-weighting of loudness meters at 44.1 kHz: a high shelf, then a high pass.
constexpr double kShelfB[3] = {1.53090959966, -2.65116903469, 1.16916686007};
constexpr double kShelfA[3] = {1.0, -1.66375011479, 0.712595428404};
constexpr double kHighPassB[3] = {1.0, -2.0, 1.0};
constexpr double kHighPassA[3] = {1.0, -1.98916967362, 0.989199286558};
constexpr double kLoudnessOffset = -0.691;

struct Track {
  int rate = 0;
  std::vector<double> mid;          // (left + right) / 2
  std::vector<double> left, right;
};

// Little-endian, built from the last byte down: 44 AC becomes 0xAC44, or 44100. The result holds
// at most four bytes.
uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// A 16-bit PCM WAV, mono or stereo.
bool ReadWav(const std::string& path, Track* out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as empty and fails here too. The 12 bytes of the RIFF
  // header are skipped without checking their names.
  if (b.size() < 12) return false;
  int channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    size_t size = Le(&b[at + 4], 4);
    const unsigned char* body = &b[at + 8];
    if (id == "fmt ") {
      channels = static_cast<int>(Le(body + 2, 2));
      out->rate = static_cast<int>(Le(body + 4, 4));
      bits = static_cast<int>(Le(body + 14, 2));
    } else if (id == "data" && bits == 16 && channels >= 1) {
      // The declared size is capped at what the file holds, so a cut-off file gives the frames it
      // has. A partial last frame is dropped: 10 bytes of stereo make 2 frames.
      size_t frames = std::min(size, b.size() - at - 8) / (2 * channels);
      for (size_t i = 0; i < frames; ++i) {
        double l = static_cast<int16_t>(Le(body + 2 * channels * i, 2)) / 32768.0;
        double r = channels > 1 ? static_cast<int16_t>(Le(body + 2 * channels * i + 2, 2)) / 32768.0 : l;
        out->left.push_back(l);
        out->right.push_back(r);
        out->mid.push_back(0.5 * (l + r));
      }
      return true;
    }
    // Chunks are padded to an even length, so a 5-byte body moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return false;
}

// Runs one second-order filter over the track, starting from silence. a[0] is never read, so the
// coefficients must be scaled to make it 1.
std::vector<double> Biquad(const std::vector<double>& x, const double* b, const double* a) {
  std::vector<double> y(x.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    y[i] = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
    x2 = x1;
    x1 = x[i];
    y2 = y1;
    y1 = y[i];
  }
  return y;
}

// Adds the mean squares of both filtered sides over the whole track, with no gating of quiet
// passages. ReadWav copies mono to both sides, so mono counts twice. The floor of 1e-20 keeps
// silence finite, at about -200.7.
double LoudnessLufs(const Track& t) {
  double sum = 0;
  for (const std::vector<double>* side : {&t.left, &t.right}) {
    std::vector<double> k = Biquad(Biquad(*side, kShelfB, kShelfA), kHighPassB, kHighPassA);
    double square = 0;
    for (double s : k) square += s * s;
    sum += square / std::max<size_t>(1, k.size());
  }
  return kLoudnessOffset + 10 * std::log10(std::max(sum, 1e-20));
}

// In-place forward radix-2 transform, without scaling; the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the samples in bit-reversed order by counting j up with the carry running from the top
  // bit down: for n = 8, j goes 4, 2, 6, 1. Swapping only when i < j keeps a pair from being
  // swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The mean power per FFT bin over the whole track (Hann windows, half overlap).
std::vector<double> PowerSpectrum(const std::vector<double>& x) {
  // The input is real, so the upper half of the bins mirrors the lower and is not kept.
  std::vector<double> power(kFftSize / 2, 0.0);
  std::vector<std::complex<double>> frame(kFftSize);
  int frames = 0;
  // A tail shorter than a window is left out, and a track under 4096 samples yields all zeros.
  for (size_t at = 0; at + kFftSize <= x.size(); at += kFftSize / 2, ++frames) {
    for (int i = 0; i < kFftSize; ++i)
      frame[i] = x[at + i] * (0.5 - 0.5 * std::cos(2 * kPi * i / (kFftSize - 1)));
    Fft(frame);
    for (int i = 0; i < kFftSize / 2; ++i) power[i] += std::norm(frame[i]);
  }
  for (double& p : power) p /= std::max(1, frames);
  return power;
}

}  // namespace

int main(int argc, char** argv) {
  Track render, decoded;
  if (argc != 3 || !ReadWav(argv[1], &render) || !ReadWav(argv[2], &decoded)) {
    std::fprintf(stderr, "usage: music_quality RENDER.wav DECODED.wav (16-bit PCM)\n");
    return 2;
  }
  double loudness = LoudnessLufs(decoded) - LoudnessLufs(render);
  std::vector<double> a = PowerSpectrum(render.mid), b = PowerSpectrum(decoded.mid);
  // The render's bin width serves both spectra, so both files must have the same sample rate.
  double binHz = static_cast<double>(render.rate) / kFftSize;
  struct Band {
    double centre, render, decoded;
  };
  std::vector<Band> bands;
  double loudest = 0;
  // Centres run 40, 50.4, 63.5 and so on; the last one within the limit is about 12.9 kHz.
  for (double centre = kLowestBandHz; centre <= kHighestBandHz; centre *= kThirdOctave) {
    double lo = centre / std::sqrt(kThirdOctave), hi = centre * std::sqrt(kThirdOctave);
    Band band{centre, 0, 0};
    // Bin 0, the constant offset, is kept out. At 44.1 kHz the 40 Hz band spans 35.6 to 44.9 Hz,
    // bins 3 to 4; bin 4 also counts in the next band.
    for (int i = std::max(1, static_cast<int>(lo / binHz)); i <= static_cast<int>(hi / binHz) && i < kFftSize / 2; ++i) {
      band.render += a[i];
      band.decoded += b[i];
    }
    loudest = std::max(loudest, band.render);
    bands.push_back(band);
  }
  double worst = 0, worstAt = 0, worstUnder = 0;
  for (const Band& band : bands) {
    // A band empty in the render has no ratio to take.
    if (band.render <= 0) continue;
    double difference = 10 * std::log10(std::max(band.decoded, 1e-30) / band.render);
    // Compared by size but stored with its sign, so a loss prints as negative.
    if (std::fabs(difference) > std::fabs(worst)) {
      worst = difference;
      worstAt = band.centre;
      // Tells how quiet the band is in the render, to weigh the difference by: 0 is the loudest
      // band itself.
      worstUnder = 10 * std::log10(loudest / band.render);
    }
  }
  std::printf("loudness %+.2f dB, worst band %+.2f dB at %.0f Hz (%.0f dB under the loudest band)\n", loudness,
              worst, worstAt, worstUnder);
  return 0;
}
