// The game's sound effects, each a short recipe of tones and noise.
#pragma once

#include "synth.h"

struct EffectRecipe {
  const char* stem;          // file name in se/ without ".wav"
  void (*build)(Buffer& out);
  float peakDb;              // the loudest sample of the file, dBFS: sets its level in the mix
};

// Every effect made in code (the game-over jingle is a score instead).
extern const EffectRecipe kEffects[];
extern const int kEffectCount;
