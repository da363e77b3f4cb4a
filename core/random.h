// The shared random generator. Every draw in the game comes from here, so
// one run always draws the same sequence.
#pragma once

#include <cstdint>

// state := state * 214013 + 2531011; value := (state >> 16) & 0x7FFF.
// Starts at 1 and is never reseeded.
extern uint32_t rngState;
int rand15();  // the game's rand(): 0..32767
