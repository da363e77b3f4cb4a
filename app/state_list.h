// Every global of the simulation, listed once: the snapshot copies the bytes
// of each, the state dump shows each, and a test holds the list against the
// globals the game's libraries define, so a new global cannot be left out.
//
// A table rather than an X-macro or one record of all state: the snapshot,
// the dump and the check walk plain rows at run time, each row says in one
// place how its global is copied and shown, and every global stays declared
// in its owner's header.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <vector>

struct StateBytes {
  void* at;
  size_t size;
};

struct StateGlobal {
  const char* name;  // the global's own name in the code
  // The bytes the snapshot copies: the global itself, or what of it changes
  // in play.
  void (*bytes)(std::vector<StateBytes>* out);
  // Its place in the state dump (a JSON pointer), and whether that place is
  // in the digest of every frame (traces and the replays' recorded digests).
  // The digest's keys are the headless contract; everything else stands in
  // "globals", by name.
  const char* key;
  bool traced;
  nlohmann::json (*show)();  // its value in the dump
};

std::span<const StateGlobal> StateGlobals();

// Globals of the game's libraries that are not in the list, and why: what is
// not the simulation (presentation, the run's configuration), or what the
// list holds under another name. A '*' at either end of a name stands for
// any beginning or ending. Constant tables and the platform layer (its
// clock and mixer are in the platform's own snapshot) are not globals here.
struct UnlistedGlobal {
  const char* name;
  const char* why;
};
std::span<const UnlistedGlobal> UnlistedGlobals();

// Every byte the snapshot copies, in list order.
std::vector<StateBytes> StateByteBlocks();

// A float as the shortest text that reads back as the same value, as a JSON
// number.
nlohmann::json DumpFloat(float value);
