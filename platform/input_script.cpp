/*
 * Turns input script text into a list of ScriptChange entries and writes single changes back as
 * text. ParseInputScript walks the text line by line, drops comments, splits the fields and hands
 * the second one to ParseWord; FormatScriptLine goes the other way. Both directions share kNames,
 * so a name that is written can be read back. Accepted frames strictly increase, which lets a
 * reader of the list find the change in force by binary search.
 */
#include "platform/input_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

struct NamedBit {
  const char* name;
  uint32_t bit;
};

constexpr NamedBit kNames[] = {
    {"DOWN", 0x1},    {"LEFT", 0x2},    {"RIGHT", 0x4},   {"UP", 0x8},      {"B1", 0x10},
    {"B2", 0x20},     {"B3", 0x40},     {"B4", 0x80},     {"B5", 0x100},    {"B6", 0x200},
    {"B7", 0x400},    {"B8", 0x800},    {"B9", 0x1000},   {"B10", 0x2000}};

// Names are OR-ed together, so order and repeats do not matter: "LEFT+ESC" gives word 0x2 with
// escape set. The hex form cannot express Escape. After a false return the outputs may be partly
// filled.
bool ParseWord(const std::string& text, uint32_t* word, bool* escape) {
  *word = 0;
  *escape = false;
  if (text == "-") return true;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Ten characters are the prefix and eight hex digits, the most a 32-bit word holds, so the
    // conversion below cannot overflow.
    if (text.size() > 10) return false;
    for (size_t i = 2; i < text.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    *word = static_cast<uint32_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
    return true;
  }
  size_t start = 0;
  // The bound includes the end so that an empty last name is still looked up and refused: "UP+"
  // fails, while "UP" leaves start at 3, past its size of 2.
  while (start <= text.size()) {
    size_t end = text.find('+', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    bool known = false;
    if (name == "ESC") {
      *escape = true;
      known = true;
    }
    for (const NamedBit& named : kNames) {
      if (name == named.name) {
        *word |= named.bit;
        known = true;
      }
    }
    if (!known) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptChange>* changes,
                      std::string* error, bool* thisRoom) {
  // On failure the list keeps the changes read before the bad line.
  changes->clear();
  if (thisRoom) *thisRoom = false;
  // Starting below zero lets the first change be at frame 0.
  long long lastFrame = -1;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (line.size() > kLongestScriptLine) {
      *error = "line " + std::to_string(lineNumber) + ": longer than " +
               std::to_string(kLongestScriptLine) + " characters";
      return false;
    }
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    // Split into whitespace-separated fields.
    std::vector<std::string> fields;
    // A carriage return counts as whitespace, so lines ending in CR LF parse too.
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i > start) fields.push_back(line.substr(start, i - start));
    }
    if (fields.empty()) continue;
    auto fail = [&](const char* why) {
      *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (fields.size() == 2 && fields[0] == "CONTINUE-FROM") {
      if (!changes->empty()) return fail("CONTINUE-FROM must come before the first change");
      if (fields[1] != "THIS-ROOM" && fields[1] != "AREA-ENTRY")
        return fail("CONTINUE-FROM is THIS-ROOM or AREA-ENTRY");
      if (thisRoom) *thisRoom = fields[1] == "THIS-ROOM";
      continue;
    }
    if (fields.size() != 2) return fail("expected FRAME WORD");
    const std::string& frameText = fields[0];
    // Twelve digits fit a long long, so atoll cannot overflow.
    if (frameText.size() > 12) return fail("frame number too large");
    for (char ch : frameText)
      if (!std::isdigit(static_cast<unsigned char>(ch))) return fail("bad frame number");
    long long frame = std::atoll(frameText.c_str());
    if (frame <= lastFrame) return fail("frames must increase");
    ScriptChange change{frame, 0, false};
    if (!ParseWord(fields[1], &change.word, &change.escape)) return fail("bad input word");
    changes->push_back(change);
    lastFrame = frame;
  }
  return true;
}

std::string FormatScriptLine(long long frame, uint32_t word, bool escape) {
  char text[64];
  // Escape has no bit in the word, so it forces the form with names: frame 12 with word 0x24
  // becomes "12 RIGHT+B2+ESC".
  if (escape) {
    std::string names;
    for (const NamedBit& named : kNames)
      if (word & named.bit) names += std::string(named.name) + "+";
    names += "ESC";
    std::snprintf(text, sizeof text, "%lld %s\n", frame, names.c_str());
  } else {
    std::snprintf(text, sizeof text, "%lld 0x%x\n", frame, word);
  }
  return text;
}
