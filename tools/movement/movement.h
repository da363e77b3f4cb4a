// The player's moves as the tools search them: the game's own UpdatePlayer
// driven by a short list of pad patterns (walks, jumps held for different
// times, glides, drops through platforms, jumps from a ledge's very edge).
// The level checker proves the rooms with them and the playtest tool maps a
// room with them; each keeps its own frame and place budgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/input.h"
#include "platform/platform.h"

// Below the screen's bottom edge, where no exit takes it, the player is
// falling into a pit: a move that gets there is lost.
constexpr float kPitEdgeY = static_cast<float>(kScreenHeight);

// One pad pattern, played from a standing place until the player stands again.
struct Macro {
  enum Type { Walk, Jump, EdgeJump, Drop } type;
  int dir;       // -1 left, 0 none, 1 right
  int dirDelay;  // frames before the direction is held
  int frames;    // walk length, or how long jump (or, in a drop, down and jump) is held
};

// Every move the searches try, in a fixed order: a place is kept as the first
// move to reach it left the player, so the order is part of what they find.
const std::vector<Macro>& Macros();
std::string MacroName(const Macro& m);  // e.g. "jumpR/25/20", for logs

// The direction a move holds: kPadLeft, kPadRight or nothing.
PadBits MoveDirBit(const Macro& m);
// A move's pad word at its frame (after an edge jump's walk to the edge), and
// whether it has ended: the player stands again, a jump once it has left the
// ground, a walk or a drop once its input is done.
uint32_t MoveWord(const Macro& m, int frame);
bool MoveEnded(const Macro& m, int frame);

// One frame of the player's own movement with `held` down: a button is pressed
// on the first frame it is held after *lastHeld, which becomes `held`.
void MoveStep(PadBits held, PadBits* lastHeld);

// The player touches a pickup of `kind` and `tag` lying at world (x, y): the
// game's own collection test.
bool TouchesPickupAt(uint8_t kind, uint8_t tag, float x, float y);
