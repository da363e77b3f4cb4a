// Hint lines that teach the controls in a new game: each shows once, at the
// bottom of the screen, at the moment it applies, naming the player's own
// keys or pad buttons. They are notices (drawn over the frame as it is
// shown, never into it): the game's state, replays and digests never see
// them, and OPTIONS can turn them off.
#pragma once

#include <string>
#include <vector>

enum Hint {
  HintMoveAndJump,  // at the start
  HintGlide,        // standing before the first wide gap
  HintDropThrough,  // standing on the first platform with ground under it
  HintWeaponChange, // holding a second weapon for the first time
  kHints
};

struct ShownHint {
  long long frame;  // PumpCount when it was shown
  Hint hint;
  std::string line;
};

// A game begins: a new one (not continued, not warped) teaches, when the
// settings allow it; every hint may show once again.
void BeginHints(bool newGame);
// After every frame of play: shows the first hint whose moment has come.
void UpdateHints();
// What the player presses, to name the buttons as they are seen.
enum class HintButtons { Keys, Pad, Touch, TouchStick };
// The line of a hint with the buttons in force: the keys, the pad's buttons,
// or the touch controls' (with the d-pad or the stick).
std::string HintLine(Hint hint, HintButtons buttons);
// The hints shown since the program started, in order (for tests).
const std::vector<ShownHint>& ShownHints();
