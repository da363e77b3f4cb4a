// The game's own sine, cosine and arctangent, in single precision as every
// angle of the game. They give the same bits on every system, so a replay
// recorded on one plays the same on every other.
#pragma once

float Sin(float radians);
float Cos(float radians);
float Atan(float x);

// Double-precision angles are not the game's: these keep one from slipping in.
double Sin(double) = delete;
double Cos(double) = delete;
double Atan(double) = delete;
