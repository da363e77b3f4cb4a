// What must hold after every frame, whatever the input: every pool index in
// range, every position a real number, life and progress within bounds.
#pragma once

#include <string>

// Empty when the game state is sound, else what is broken.
std::string BrokenInvariant();
