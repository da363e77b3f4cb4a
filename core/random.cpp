/*
 * Each draw advances one shared state, wrapping modulo 2^32.
 */
#include "core/random.h"

uint32_t rngState = 1;

int rand15() {
  rngState = rngState * 214013u + 2531011u;
  // From state 1: 2745024 >> 16 gives 41.
  return static_cast<int>((rngState >> 16) & 0x7FFF);
}
