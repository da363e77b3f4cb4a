// 16-bit PCM WAV files and a measured summary of each for the build report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

// Interleaves and rounds to 16 bits (right may be null for mono).
std::vector<int16_t> ToPcm(const Buffer& left, const Buffer* right);

// Writes a RIFF/WAVE PCM file at kRate; false when the file cannot be written.
bool WriteWav(const std::string& path, int channels, const std::vector<int16_t>& samples);

// One line: length, peak and RMS in dBFS, the share of energy below 250 Hz,
// 250 Hz to 4 kHz and above, and for loops the jump across the seam.
std::string DescribeSound(const std::string& name, int channels, const std::vector<int16_t>& samples,
                          bool looped);
