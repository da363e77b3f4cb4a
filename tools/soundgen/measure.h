// Measures of a finished sound as a listener meets it: loudness as the
// loudness meters weigh it, the share of its energy below 150 Hz (what
// laptop and phone speakers cannot play) and between 1 and 4 kHz (where
// small speakers and ears are at their best), and its width.
#pragma once

#include <string>
#include <vector>

struct Sound {
  std::vector<double> left, right;  // a mono file is the same on both sides
  int channels = 0;
};

// A 16-bit PCM WAV file as soundgen writes it; false when it is not one.
bool ReadSoundFile(const std::string& path, Sound& out);

double Seconds(const Sound& s);
// The loudest 400 ms (momentary loudness), LUFS; both channels count, so a
// mono effect weighs as it does played on both speakers.
double MaxMomentaryLufs(const Sound& s);
// Integrated loudness, gated as loudness meters gate it, LUFS.
double IntegratedLufs(const Sound& s);
double ShareBelow150Hz(const Sound& s);
double ShareFrom1To4kHz(const Sound& s);
// The side signal's level against the mid's, dB (very negative: mono).
double SideToMidDb(const Sound& s);
