/*
 * Checks a recording of the game's mixed output against the log of sounds that went into it.
 * ReadSoundLog turns the log into plays whose sample pointers lead into the caller's library, and
 * FindStarts then shifts those plays to where the recording shows them. Both that search and the
 * level checks rest on FitWindow, which explains a stretch of output as a weighted sum of the
 * plays. So the plays must be read and placed before fitted gains mean much, and the library must
 * outlive them. The level and loudness functions work on any Stereo, recorded or built by Render.
 */
#include "mix_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr int kBufferFrames = 1024;       // the game's mixer buffer
// Four buffers are 4096 frames, about 93 ms, searched on each side of the logged place.
constexpr int kStartSearchBuffers = 4;    // how far a start may lie from the logged one
constexpr int kPlacingRounds = 2;
constexpr int kStartWindowFrames = 8192;  // the part of a sound that places it
constexpr double kMomentarySeconds = 0.4;
constexpr double kMomentaryStepSeconds = 0.1;

bool ReadFile(const std::string& path, std::vector<char>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Both bytes go through uint8_t first, or a low byte of 0x80 and above would be sign-extended over
// the high one. Bytes 00 80 give 0x8000, which is -32768.
int16_t Sample16(const char* p) {
  return static_cast<int16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}

uint32_t Le32(const char* p) {
  return static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8) |
         (static_cast<uint8_t>(p[2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24);
}

float Mid(const Stereo& s, size_t i) { return 0.5f * (s.left[i] + s.right[i]); }

// The level of a play at output frame t: 1, falling evenly to 0 over the
// fade-out of music that was stopped.
float FadeLevel(const Play& play, long long t) {
  // Full level without a fade, before it, or when the end does not lie after it; the last test
  // also keeps the divisor below above zero. With fadeFrom 1000 and end 1400, frame 1100 gives 300
  // / 400 = 0.75.
  if (play.fadeFrom < 0 || t < play.fadeFrom || play.end <= play.fadeFrom) return 1.0f;
  return static_cast<float>(play.end - t) / static_cast<float>(play.end - play.fadeFrom);
}

// The sample of a play at output frame t (0 outside it; music loops).
float PlaySample(const Play& play, long long t) {
  if (t < play.start || t >= play.end || !play.samples) return 0;
  long long length = static_cast<long long>(play.samples->size());
  long long i = t - play.start;
  // Music wraps before the length check, so that check ends one-shots only.
  if (play.music) i %= length;
  if (i >= length) return 0;
  return FadeLevel(play, t) * Mid(*play.samples, static_cast<size_t>(i));
}

// Only the game folder is asked, even for a track whose samples came from the overlay folder.
bool IsMusic(const std::string& gameDir, const std::string& name) {
  std::string stem = name.substr(0, name.rfind('.'));
  return std::filesystem::exists(gameDir + "/bgm/" + name) || std::filesystem::exists(gameDir + "/bgm/" + stem + ".ogg");
}

// A music file of the game folder: bgm/NAME.wav, or else the NAME.ogg the
// game plays in its place, decoded beside the log.
bool ReadMusic(const std::string& gameDir, const std::string& name, const std::string& logPath,
               Stereo* out) {
  std::string wav = gameDir + "/bgm/" + name;
  if (std::filesystem::exists(wav)) return ReadWav(wav, out);
  std::string stem = name.substr(0, name.rfind('.'));
  std::string ogg = gameDir + "/bgm/" + stem + ".ogg";
  if (!std::filesystem::exists(ogg)) return false;
  std::string decoded = (std::filesystem::path(logPath).parent_path() / (stem + ".decoded.wav")).string();
  std::string command = "oggdec --quiet -o '" + decoded + "' '" + ogg + "'";
  return std::system(command.c_str()) == 0 && ReadWav(decoded, out);
}

// Solves the small dense system a x = b (Gaussian elimination, partial pivoting).
std::vector<double> Solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  // Both arguments are copies, so the elimination can overwrite them. Pivoting swaps rows only,
  // which leaves x in the order of the caller's columns.
  int n = static_cast<int>(b.size());
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    // A column with no usable pivot belongs to a play that is silent in the window or that
    // duplicates another. It is skipped here and its unknown stays 0 below. For two identical
    // plays the first gets the whole gain and the second 0, so only their sum has meaning.
    if (std::fabs(a[col][col]) < 1e-12) continue;
    for (int r = col + 1; r < n; ++r) {
      double f = a[r][col] / a[col][col];
      for (int c = col; c < n; ++c) a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  std::vector<double> x(n, 0.0);
  for (int r = n - 1; r >= 0; --r) {
    if (std::fabs(a[r][r]) < 1e-12) continue;
    double sum = b[r];
    for (int c = r + 1; c < n; ++c) sum -= a[r][c] * x[c];
    x[r] = sum / a[r][r];
  }
  return x;
}

// A second-order filter section (direct form I).
struct Biquad {
  // The coefficients are already divided by a0. The history starts at zero and carries over from
  // call to call, so each signal needs a section of its own.
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must be shifted before the newer ones overwrite them.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The K-weighting of loudness meters at 44.1 kHz: a high shelf of about
// +4 dB above 1.7 kHz, then a high-pass near 38 Hz.
void KWeighting(Biquad* shelf, Biquad* highPass) {
  const double pi = 3.141592653589793;
  // The exponent divides by 40, not 20, because the shelf's gain at high frequencies is a squared:
  // a is about 1.26, and its square about 1.58, or 4 dB.
  double a = std::pow(10.0, 3.99984385397 / 40.0);
  double w = 2 * pi * 1681.9744509555319 / kOutputRate;
  double alpha = std::sin(w) / (2 * 0.7071752369554193);
  double c = std::cos(w), root = 2 * std::sqrt(a) * alpha;
  double a0 = (a + 1) - (a - 1) * c + root;
  *shelf = Biquad{a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                  a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                  ((a + 1) - (a - 1) * c - root) / a0};
  w = 2 * pi * 38.13547087613982 / kOutputRate;
  alpha = std::sin(w) / (2 * 0.5003270373253953);
  c = std::cos(w);
  a0 = 1 + alpha;
  *highPass = Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Squares of the K-weighted signal, both sides summed, per frame.
std::vector<double> WeightedPower(const Stereo& s, long long from, long long to) {
  // Each side has its own pair of filters, starting from silence at `from`. Entry k of the result
  // belongs to frame from + k. The range must already be clamped to the recording.
  Biquad shelfL, passL, shelfR, passR;
  KWeighting(&shelfL, &passL);
  KWeighting(&shelfR, &passR);
  std::vector<double> power;
  for (long long i = from; i < to; ++i) {
    double l = passL.Run(shelfL.Run(s.left[i])), r = passR.Run(shelfR.Run(s.right[i]));
    power.push_back(l * l + r * r);
  }
  return power;
}

// The floor keeps the logarithm finite: silence reads as about -120.7.
double PowerToLufs(double meanPower) { return -0.691 + 10 * std::log10(std::max(meanPower, 1e-12)); }

// The size itself is allowed as a result, because these positions also serve as exclusive ends.
long long Clamp(const Stereo& s, long long i) { return std::clamp<long long>(i, 0, static_cast<long long>(s.size())); }

}  // namespace

bool ReadRawOutput(const std::string& path, Stereo* out) {
  std::vector<char> bytes;
  if (!ReadFile(path, &bytes)) return false;
  // A frame is two 16-bit samples; a partial frame at the end is dropped, so 4003 bytes give 1000
  // frames.
  size_t frames = bytes.size() / 4;
  out->left.resize(frames);
  out->right.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    out->left[i] = Sample16(&bytes[4 * i]) / kFullScale;
    out->right[i] = Sample16(&bytes[4 * i + 2]) / kFullScale;
  }
  return true;
}

bool ReadWav(const std::string& path, Stereo* out) {
  std::vector<char> bytes;
  if (!ReadFile(path, &bytes) || bytes.size() < 12) return false;
  int channels = 0;
  // The chunks begin after the 12-byte RIFF header. The walk skips unknown chunks, and a data
  // chunk counts only once a fmt chunk has given the channel count.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id(&bytes[at], 4);
    size_t size = Le32(&bytes[at + 4]);
    if (id == "fmt " && at + 8 + 16 <= bytes.size()) {
      channels = static_cast<uint8_t>(bytes[at + 10]);
      if (static_cast<uint8_t>(bytes[at + 22]) != 16) return false;
    } else if (id == "data" && channels > 0) {
      // A data chunk that claims more than the file holds is read as far as the file goes.
      size = std::min(size, bytes.size() - at - 8);
      size_t frames = size / (2 * channels);
      out->left.resize(frames);
      out->right.resize(frames);
      const char* p = &bytes[at + 8];
      for (size_t i = 0; i < frames; ++i) {
        out->left[i] = Sample16(p + 2 * channels * i) / kFullScale;
        // For mono the offset is 0, so the right side repeats the left; for stereo it is 2 bytes,
        // the second sample.
        out->right[i] = Sample16(p + 2 * channels * i + 2 * (channels - 1)) / kFullScale;
      }
      return true;
    }
    // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return false;
}

// Counts single samples, so a frame with both sides at the limit adds 2. An unreadable file gives
// -1, which a check for 0 cannot mistake for a clean recording.
long long CountFullScale(const std::string& rawPath) {
  std::vector<char> bytes;
  if (!ReadFile(rawPath, &bytes)) return -1;
  long long count = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t s = Sample16(&bytes[i]);
    if (s == 32767 || s == -32768) ++count;
  }
  return count;
}

bool ReadSoundLog(const std::string& path, const std::string& gameDir, std::vector<Stereo>* library,
                  std::vector<Play>* plays, const std::string& overlayDir) {
  std::ifstream in(path);
  if (!in) return false;
  // Runs parallel to the library, name i for sound i, so the library must come in empty.
  std::vector<std::string> names;
  library->reserve(64);  // plays keep pointers into it
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long long frame = 0, at = 0;
    int channel = -1;
    std::string event, name;
    // A line without all five fields, such as one cut off in writing, is skipped.
    if (!(fields >> frame >> at >> event >> name >> channel)) continue;
    if (event == "play") {
      Play play;
      play.frame = frame;
      play.name = name;
      play.channel = channel;
      play.loggedAt = play.start = at;
      auto known = std::find(names.begin(), names.end(), name);
      if (known == names.end()) {
        Stereo sound;
        bool music = (!overlayDir.empty() && ReadWav(overlayDir + "/bgm/" + name, &sound)) ||
                     ReadMusic(gameDir, name, path, &sound);
        if (!music && !ReadWav(gameDir + "/se/" + name, &sound)) return false;
        // Growing past the reserved capacity would move the sounds and leave earlier plays with
        // dangling pointers, so a further distinct sound fails the read instead.
        if (library->size() == library->capacity()) return false;
        names.push_back(name);
        library->push_back(std::move(sound));
        known = names.end() - 1;
      }
      play.samples = &(*library)[known - names.begin()];
      play.music = IsMusic(gameDir, name);
      // Music has no end of its own until a stop lowers this one; the value is far beyond any
      // recording, yet leaves room for adding to it without overflow.
      play.end = play.music ? (1LL << 62) : at + static_cast<long long>(play.samples->size());
      plays->push_back(play);
    } else if (event == "stop" || event == "fade") {
      // Music stopped fades out from its "fade" to its "stop"; the game
      // stopped it at the fade.
      for (auto p = plays->rbegin(); p != plays->rend(); ++p) {
        // The search runs from the newest play back, so a stop goes to the latest play of that
        // name on that channel.
        if (p->channel == channel && p->name == name) {
          if (event == "fade") {
            p->fadeFrom = at;
            p->stopFrame = frame;
          } else {
            // A stop can only shorten: a one-shot that had already run out keeps its natural end.
            // After a fade, stopFrame stays at the frame of the fade.
            p->end = std::min(p->end, at);
            if (p->stopFrame < 0) p->stopFrame = frame;
          }
          break;
        }
      }
    }
  }
  return true;
}

namespace {

// Picks, among the buffer boundaries near `logged`, the one for `edge` (a
// play's start or end) that lets the logged sounds account for most of the
// output around it.
void PlaceEdge(const Stereo& output, std::vector<Play>* plays, Play& play, long long logged, bool start) {
  // The window is the same for every candidate, so their explained shares can be compared. `play`
  // must be an element of `plays`, since the fit sees each trial position only through that list.
  long long reach = static_cast<long long>(kStartSearchBuffers) * kBufferFrames;
  long long from = std::max(0LL, logged - reach), to = logged + reach + kStartWindowFrames;
  long long length = static_cast<long long>(play.samples->size());
  long long span = play.end - play.start;  // a one-shot keeps its length when moved
  auto moveTo = [&](long long edge) {
    if (!start) {
      play.end = play.music ? edge : std::min(edge, play.start + length);
    } else {
      play.start = edge;
      if (!play.music) play.end = edge + span;
    }
  };
  long long best = logged;
  double bestExplained = -1;
  // Candidates step by whole buffers from the lowest one. For 10000 they run from 5904 to 14096,
  // nine in all, with the logged place in the middle.
  for (long long edge = std::max(0LL, logged - reach); edge <= logged + reach; edge += kBufferFrames) {
    moveTo(edge);
    double explained = FitWindow(output, *plays, from, to).explained;
    // The strict comparison keeps the earliest edge when several explain the output equally well.
    if (explained > bestExplained) {
      bestExplained = explained;
      best = edge;
    }
  }
  // The trials leave the play at the last candidate, so it has to be moved back to the best.
  moveTo(best);
}

}  // namespace

void FindStarts(const Stereo& output, std::vector<Play>* plays) {
  // Each play is placed against the others as they stand; a second round
  // places each again once its neighbours have found their places.
  for (int round = 0; round < kPlacingRounds; ++round)
    for (Play& play : *plays) PlaceEdge(output, plays, play, play.loggedAt, true);
  // Ends come after all starts, because a one-shot's end is limited by its start plus its length.
  // Plays stopped before they could sound are left alone.
  for (Play& play : *plays)
    if (play.stopFrame >= 0 && play.end > play.start) PlaceEdge(output, plays, play, play.end, false);
}

Fit FitWindow(const Stereo& output, const std::vector<Play>& plays, long long from, long long to) {
  Fit fit;
  fit.gains.assign(plays.size(), 0.0);
  from = Clamp(output, from);
  to = Clamp(output, to);
  // An empty window returns zero gains, zero energy and an explained share of 0.
  if (to <= from) return fit;
  std::vector<size_t> sounding;
  for (size_t p = 0; p < plays.size(); ++p)
    if (plays[p].start < to && plays[p].end > from) sounding.push_back(p);
  size_t n = sounding.size(), width = static_cast<size_t>(to - from);
  // Each play is laid out at gain 1 with its fade applied, so a fitted gain is the level before
  // the fade.
  std::vector<std::vector<float>> parts(n, std::vector<float>(width));
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i < width; ++i) parts[j][i] = PlaySample(plays[sounding[j]], from + static_cast<long long>(i));
  std::vector<float> target(width);
  double energy = 0;
  for (size_t i = 0; i < width; ++i) {
    target[i] = Mid(output, from + i);
    energy += static_cast<double>(target[i]) * target[i];
  }
  fit.energy = energy / width;
  // The normal equations: products of the plays with each other here, and with the output in
  // `right`. For a single play with sum of squares 10 and product 4, the gain is 0.4.
  std::vector<std::vector<double>> gram(n, std::vector<double>(n, 0.0));
  std::vector<double> right(n, 0.0);
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = a; b < n; ++b) {
      double sum = 0;
      for (size_t i = 0; i < width; ++i) sum += static_cast<double>(parts[a][i]) * parts[b][i];
      gram[a][b] = gram[b][a] = sum;
    }
    for (size_t i = 0; i < width; ++i) right[a] += static_cast<double>(parts[a][i]) * target[i];
  }
  std::vector<double> x = Solve(gram, right);
  double residual = 0;
  for (size_t i = 0; i < width; ++i) {
    double model = 0;
    for (size_t j = 0; j < n; ++j) model += x[j] * parts[j][i];
    residual += (target[i] - model) * (target[i] - model);
  }
  for (size_t j = 0; j < n; ++j) fit.gains[sounding[j]] = x[j];
  // Energy 8 with residual 2 gives 0.75. Digital silence has nothing to explain and counts as 1,
  // whatever plays are logged there.
  fit.explained = energy > 0 ? 1.0 - residual / energy : 1.0;
  return fit;
}

double RmsDb(const Stereo& s, long long from, long long to) {
  from = Clamp(s, from), to = Clamp(s, to);
  double sum = 0;
  for (long long i = from; i < to; ++i) sum += s.left[i] * s.left[i] + s.right[i] * s.right[i];
  // The sum covers two samples per frame, hence the 2. An empty range has mean 0 and, like
  // silence, reads -200 dB.
  double mean = to > from ? sum / (2.0 * (to - from)) : 0;
  return 10 * std::log10(std::max(mean, 1e-20));
}

double PeakDb(const Stereo& s, long long from, long long to) {
  from = Clamp(s, from), to = Clamp(s, to);
  float peak = 0;
  for (long long i = from; i < to; ++i) peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
  return 20 * std::log10(std::max(peak, 1e-10f));
}

double LoudnessLufs(const Stereo& s, long long from, long long to) {
  from = Clamp(s, from), to = Clamp(s, to);
  std::vector<double> power = WeightedPower(s, from, to);
  double sum = 0;
  for (double p : power) sum += p;
  return PowerToLufs(power.empty() ? 0 : sum / power.size());
}

double MaxMomentaryLufs(const Stereo& s, long long from, long long to) {
  from = Clamp(s, from), to = Clamp(s, to);
  std::vector<double> power = WeightedPower(s, from, to);
  // At 44100 Hz the window is 17640 frames and the step 4410, so neighbours share three quarters.
  // One second of signal holds 7 windows; a range shorter than one window returns -200.
  size_t window = static_cast<size_t>(kMomentarySeconds * kOutputRate);
  size_t step = static_cast<size_t>(kMomentaryStepSeconds * kOutputRate);
  double loudest = -200;
  for (size_t at = 0; at + window <= power.size(); at += step) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += power[i];
    loudest = std::max(loudest, PowerToLufs(sum / window));
  }
  return loudest;
}

// `gains` is indexed like `plays` and must be as long.
Stereo Render(const std::vector<Play>& plays, const std::vector<double>& gains, long long length, bool music) {
  Stereo out;
  out.left.assign(length, 0.0f);
  out.right.assign(length, 0.0f);
  for (size_t p = 0; p < plays.size(); ++p) {
    const Play& play = plays[p];
    if (play.music != music || !play.samples) continue;
    long long soundLength = static_cast<long long>(play.samples->size());
    // `length` also bounds music that was never stopped, whose end lies far past the recording.
    for (long long t = std::max(0LL, play.start); t < std::min(play.end, length); ++t) {
      long long i = t - play.start;
      if (play.music) i %= soundLength;
      if (i >= soundLength) break;
      float gain = static_cast<float>(gains[p]) * FadeLevel(play, t);
      out.left[t] += gain * play.samples->left[i];
      out.right[t] += gain * play.samples->right[i];
    }
  }
  return out;
}
