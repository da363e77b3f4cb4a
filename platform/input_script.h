// Scripted input: one change of the input word per line, "FRAME WORD".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptChange {
  long long frame;   // the word holds from this frame until the next change
  uint32_t word;     // PadBits
  bool escape;       // the Escape key is held
};

// Parses a whole script. WORD is a hex word ("0x24") or names joined by '+'
// (DOWN LEFT RIGHT UP B1..B10 ESC), or "-" for nothing; '#' starts a
// comment; frames must increase. On error returns false with the line and
// reason in *error.
bool ParseInputScript(const std::string& text, std::vector<ScriptChange>* changes,
                      std::string* error);

// The text of one change, as --record writes it.
std::string FormatScriptLine(long long frame, uint32_t word, bool escape);
