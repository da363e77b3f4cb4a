// Scripted input: one change of the input word per line, "FRAME WORD".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Limits of a script: far beyond any recorded run, yet small enough to read whole.
constexpr size_t kLongestInputScript = 4 << 20;  // bytes
constexpr size_t kLongestScriptLine = 1000;      // characters, comment included

struct ScriptChange {
  long long frame;   // the word holds from this frame until the next change
  uint32_t word;     // PadBits
  bool escape;       // the Escape key is held
};

// The line that tells where the run's game overs continue, written before
// the first change by --record of a game that continues from the room of its
// game over; without it a script's run continues from the area entry.
constexpr const char* kContinueFromLine = "CONTINUE-FROM THIS-ROOM";

// Parses a whole script. WORD is a hex word ("0x24") or names joined by '+'
// (DOWN LEFT RIGHT UP B1..B10 ESC), or "-" for nothing; '#' starts a
// comment; frames must increase. Before the first change a line
// "CONTINUE-FROM THIS-ROOM" or "CONTINUE-FROM AREA-ENTRY" may say where the
// run's game overs continue (*thisRoom, false when the script does not say).
// On error returns false with the line and reason in *error.
bool ParseInputScript(const std::string& text, std::vector<ScriptChange>* changes,
                      std::string* error, bool* thisRoom = nullptr);

// The text of one change, as --record writes it.
std::string FormatScriptLine(long long frame, uint32_t word, bool escape);
