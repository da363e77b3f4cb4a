// One name for each button everywhere the game names one (the key
// configuration, CONTROLS, the hints): the keyboard key by its key's name,
// the pad button by its face name.
#pragma once

#include <string>

#include "core/input.h"

constexpr int kButtons = 10;

// The keyboard key the game reads as button n (1-10); "" for any other n.
const char* KeyName(int button);
// The pad button the game reads as button n; "" for any other n.
const char* PadName(int button);
// The button number of an action's bit, 0 for none.
int ButtonOf(PadBits mask);
// "Z, PAD X": the key and the pad button of an action's bit ("NONE" for none).
std::string ControlsOf(PadBits mask);
