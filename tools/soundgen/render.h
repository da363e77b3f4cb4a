// Turns a score into sound and brings finished sounds to their level.
#pragma once

#include "score.h"
#include "synth.h"

// Renders the whole song in stereo. A looping song is exactly one pass
// long: whatever rings past its end (releases, echoes, reverb) is added onto
// its start, as it would sound when the song comes round again.
// With solo >= 0 only that instrument plays (to weigh the parts of a mix).
void RenderScore(const Score& score, Buffer& left, Buffer& right, int solo = -1);

// Scales so that the loudest sample of either channel sits at peakDb.
void NormalizePeak(Buffer& left, Buffer* right, float peakDb);

// The end of a one-shot: removes any offset and fades the last few
// milliseconds to exactly zero, so that it stops without a click.
void EndCleanly(Buffer& samples);

// Removes any slow offset from zero (a gentle high-pass near 15 Hz).
// Looped sounds run it twice round so the filter starts as it will end.
void RemoveDc(Buffer& samples, bool looped);
