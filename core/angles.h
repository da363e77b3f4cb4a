// Angles of the game's motion and pictures.
#pragma once

constexpr float kPi = 3.1415927f;  // single precision, as every angle of the game
constexpr float kHalfPi = kPi / 2.0f;
