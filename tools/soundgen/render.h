// Turns a score into sound and brings finished sounds to their level.
#pragma once

#include "score.h"
#include "synth.h"

// Renders the whole song in stereo. A looping song is exactly one pass
// long: whatever rings past its end (releases, echoes, reverb) is added onto
// its start, as it would sound when the song comes round again.
void RenderScore(const Score& score, Buffer& left, Buffer& right);

// Scales so that the loudest sample of either channel sits at peakDb.
void NormalizePeak(Buffer& left, Buffer* right, float peakDb);

// Removes any slow offset from zero (a gentle high-pass near 15 Hz).
// Looped sounds run it twice round so the filter starts as it will end.
void RemoveDc(Buffer& samples, bool looped);
