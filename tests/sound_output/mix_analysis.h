// Reading a recording of the game's real audio output against the sound log
// the game wrote alongside it: which sound was started where, and how loud
// each one stands in the output.
#pragma once

#include <string>
#include <vector>

constexpr int kOutputRate = 44100;
constexpr float kFullScale = 32768.0f;

// A stereo recording as floats in [-1, 1).
struct Stereo {
  std::vector<float> left, right;
  size_t size() const { return left.size(); }
};

// Raw signed 16-bit little-endian stereo, as SDL's disk audio driver writes it.
bool ReadRawOutput(const std::string& path, Stereo* out);
// A 16-bit PCM WAV file, mono or stereo (mono is copied to both sides).
bool ReadWav(const std::string& path, Stereo* out);
// Samples at full scale (+32767 or -32768) in a raw recording.
long long CountFullScale(const std::string& rawPath);

// One sound as the game started it (a "play" line of the log) and, for looped
// or halted ones, where it was stopped.
struct Play {
  long long frame = 0;        // the game's frame (pump count)
  std::string name;           // file name, e.g. "js1b.wav"
  int channel = -1;
  long long loggedAt = 0;     // output sample frame when it was started
  long long start = 0;        // where it really begins in the output (found)
  long long end = 0;          // where it ends (its length, or its stop)
  long long stopFrame = -1;   // the game's frame of its stop, -1 = none
  long long fadeFrom = -1;    // stopped music: where its fade-out began (-1 = none)
  bool music = false;
  const Stereo* samples = nullptr;
};

// Reads a sound log ("FRAME OUTPUT EVENT NAME CHANNEL" lines), pairing each
// stop with the play it ends. Sounds are read from gameDir/se or gameDir/bgm
// (the music as NAME.wav, or NAME.ogg decoded beside the log) into `library`
// (kept alive by the caller).
// A music file in overlayDir/bgm (the game's --data-dir) is read first.
bool ReadSoundLog(const std::string& path, const std::string& gameDir,
                  std::vector<Stereo>* library, std::vector<Play>* plays,
                  const std::string& overlayDir = "");

// Places every play exactly: the mixer starts a sound at the first buffer
// after the call, so its start lies within a buffer or two of the logged one.
void FindStarts(const Stereo& output, std::vector<Play>* plays);

// A least-squares reading of the output over [from, to) as the sum of the
// plays sounding there, each times a gain. `gains` follows `plays` (0 for the
// plays not sounding); `explained` is the share of the window's energy the
// model accounts for (1 = all of it).
struct Fit {
  std::vector<double> gains;
  double explained = 0;
  double energy = 0;          // mean square of the output's mid signal
};
Fit FitWindow(const Stereo& output, const std::vector<Play>& plays, long long from, long long to);

// Level of a signal, dBFS (RMS of both sides; a full-scale sine is -3 dBFS).
double RmsDb(const Stereo& s, long long from, long long to);
double PeakDb(const Stereo& s, long long from, long long to);
// Loudness after the K-weighting of loudness meters (LUFS, ungated) over
// [from, to), and the loudest 400 ms window (momentary) found in it.
double LoudnessLufs(const Stereo& s, long long from, long long to);
double MaxMomentaryLufs(const Stereo& s, long long from, long long to);

// The part of the output made by some of the plays: each play's samples times
// its gain, summed. For loudness figures of the music and the effects apart.
Stereo Render(const std::vector<Play>& plays, const std::vector<double>& gains, long long length,
              bool music);
