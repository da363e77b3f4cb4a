// Reads the music score format described in score.h.
#include "score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

// Turns the text of a score into timed note events in two stages. The first goes line by line:
// tempo, sends and instruments go straight into the Score, while pattern rows and song entries
// wait in the Parser. The second starts once the whole text is read and every row has its
// pattern's length: it walks the song entries at a running step, turning sounding cells into
// events and holds into longer ones. So an instrument must be declared above the rows that use it,
// but a song may name patterns written further down. The first mistake ends the work, and its
// message carries the Parser's current line.
constexpr float kDefaultVelocity = 0.8f;
constexpr float kAccentVelocity = 1.0f;
constexpr float kSoftVelocity = 0.5f;
// Bounds both a cell's ":N" and a group's "]*N". The two multiply: "[ c4:256 ]*256" makes 65536
// cells before the length check turns the pattern away.
constexpr int kMaxRepeat = 256;
constexpr size_t kStepsPerBar = 16;  // four beats of four steps
constexpr int kMaxTranspose = 48;
constexpr double kLowestHz = 16, kHighestHz = 16000;  // what a note may sound at
constexpr double kMaxSongSeconds = 600;  // a song is rendered whole in memory
constexpr float kMinTempo = 20, kMaxTempo = 400;  // beats per minute
// At 0.5 a delayed odd step still comes half a step before the next even one, so steps keep their
// order and a one-step note keeps a positive length.
constexpr float kMaxSwing = 0.5f;                 // a swung step is at most half a step late
constexpr int kMaxEchoSteps = 64;
// The renderer divides by the logarithm of the feedback to size a loop's tail, and that is zero at
// 1. Close to 0.95 an echo already needs about 180 repeats to fall to -80 dB.
constexpr float kMaxEchoFeedback = 0.95f;         // the feedback stays below this
constexpr int kMaxPatternSteps = 4096;

namespace {

// A Hold lengthens what the same line left sounding, a Rest ends it, and a Sound starts new
// events.
enum class CellKind { Hold, Rest, Sound };

struct Cell {
  CellKind kind = CellKind::Hold;
  std::vector<std::string> parts;  // note names or drum letters
  // Read for Sound cells only; a hold keeps the velocity its note started with.
  float velocity = kDefaultVelocity;
};

struct Pattern {
  int length = 0;
  // The line that opened the pattern. Lengths are checked after the whole text is read, when the
  // parser's own line has moved on.
  int line = 0;
  // Each key is a voice with its own ties, so "bass" and "bass/2" can overlap on one instrument.
  // Rows with the same key in one pattern are joined: two rows of 16 cells fill a pattern of 32.
  std::map<std::string, std::vector<Cell>> lines;  // key: "instrument" or "instrument/N"
  // Layout follows this and not the map's sorted keys. The renderer seeds each voice from its
  // event's index, so a different order would change the sound.
  std::vector<std::string> order;                   // keys in the order first written
};

struct Parser {
  std::string name;
  // Counts up while reading; the later checks set it back to the line at fault before they call
  // Fail.
  int line = 0;
  std::string error;
  std::map<std::string, Pattern> patterns;
  std::vector<std::pair<std::string, int>> song;  // pattern name and the line naming it
  std::string current;                            // pattern being written

  // Returns false in every case, so a caller can record the mistake and give up in one statement.
  bool Fail(const std::string& what) {
    error = name + ":" + std::to_string(line) + ": " + what;
    return false;
  }
};

// The whole text must be the number, so "1.5x" fails. from_chars also accepts "inf" and "nan";
// they are refused here because a NaN would slip through range tests written as v < low || v >
// high.
bool ReadFloat(const std::string& text, float& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A number too large for int fails through ec. On false the value may still have changed, as "12x"
// stores 12, so callers must not use it.
bool ReadInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing after a final separator. Without this, "c4+" would pass as plain "c4";
  // with it the empty second part is seen and refused.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

bool ParseWave(const std::string& value, Instrument& ins) {
  static const std::pair<const char*, Wave> kWaves[] = {
      {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
      {"pulse", Wave::Pulse}, {"noise", Wave::Noise}, {"fm", Wave::Fm}};
  // Drums are a flag and not a waveform: ins.wave stays as it was, and the renderer picks the drum
  // path by the flag.
  if (value == "drums") {
    ins.drums = true;
    return true;
  }
  for (const auto& [word, wave] : kWaves) {
    if (value == word) {
      ins.wave = wave;
      return true;
    }
  }
  return false;
}

// One key=value setting of an instrument.
bool SetInstrumentKey(Parser& p, Instrument& ins, const std::string& key, const std::string& value) {
  if (key == "wave") {
    if (!ParseWave(value, ins)) return p.Fail("unknown wave '" + value + "'");
    return true;
  }
  if (key == "vib" || key == "fm") {
    // All three numbers are read before one is stored. Their order is fixed: rate, depth, delay
    // for vib; ratio, index, decay for fm.
    auto parts = SplitOn(value, ',');
    float v[3];
    if (parts.size() != 3 || !ReadFloat(parts[0], v[0]) || !ReadFloat(parts[1], v[1]) ||
        !ReadFloat(parts[2], v[2])) {
      return p.Fail(key + " needs three numbers separated by commas");
    }
    if (key == "vib") {
      ins.vibRate = v[0], ins.vibDepth = v[1], ins.vibDelay = v[2];
    } else {
      ins.fmRatio = v[0], ins.fmIndex = v[1], ins.fmDecay = v[2];
    }
    return true;
  }
  if (key == "transpose") {
    if (!ReadInt(value, ins.transpose) || std::abs(ins.transpose) > kMaxTranspose) {
      return p.Fail("transpose needs whole semitones, at most four octaves");
    }
    return true;
  }
  // A table of pointers to members, so a further plain float setting takes one more row. Both
  // bounds are allowed values.
  struct Field { const char* key; float Instrument::*field; float low, high; };
  static const Field kFields[] = {
      {"duty", &Instrument::duty, 0.01f, 0.99f},     {"detune", &Instrument::detune, 0, 100},
      {"sub", &Instrument::sub, 0, 2},               {"a", &Instrument::attack, 0, 10},
      {"d", &Instrument::decay, 0, 20},              {"s", &Instrument::sustain, 0, 1},
      {"r", &Instrument::release, 0.001f, 10},       {"cutoff", &Instrument::cutoff, 20, 22050},
      {"fenv", &Instrument::filterEnv, 0, 20000},    {"fdecay", &Instrument::filterDecay, 0.001f, 10},
      {"keytrack", &Instrument::keytrack, 0, 16},    {"q", &Instrument::resonance, 0.1f, 20},
      {"gate", &Instrument::gate, 0.05f, 1},         {"vol", &Instrument::volume, 0, 4},
      {"pan", &Instrument::pan, -1, 1},              {"echo", &Instrument::echo, 0, 2},
      {"reverb", &Instrument::reverb, 0, 4}};
  for (const Field& f : kFields) {
    if (key != f.key) continue;
    float v;
    if (!ReadFloat(value, v)) return p.Fail(key + " needs a number, not '" + value + "'");
    if (v < f.low || v > f.high) return p.Fail(key + " out of range");
    // The dot binds tighter than the .* operator, so this reads as ins.*(f.field).
    ins.*f.field = v;
    return true;
  }
  return p.Fail("unknown instrument setting '" + key + "'");
}

// Reads "key=value" words into a callback; false on a malformed word.
template <typename Apply>
bool ReadSettings(Parser& p, std::istringstream& words, Apply apply) {
  std::string word;
  while (words >> word) {
    // Splits at the first '='. An empty key is refused here; an empty value goes on to the
    // callback, where the number and wave readers turn it down.
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return p.Fail("expected key=value, got '" + word + "'");
    if (!apply(word.substr(0, eq), word.substr(eq + 1))) return false;
  }
  return true;
}

// NoteFrequency gives 0 for a name it can't read and a positive frequency otherwise. Range is
// judged later, once the instrument's transpose is known.
bool IsNoteName(const std::string& token) { return NoteFrequency(token, 0) > 0; }

// Expands one written token (with its ":N" length) into cells.
bool AddCells(Parser& p, bool drums, const std::string& token, std::vector<Cell>& cells) {
  std::string body = token;
  int count = 1;
  // The length comes off first, so an accent stands before the colon: "c4+e4!:2" is one accented
  // chord held for two steps.
  size_t colon = token.find(':');
  if (colon != std::string::npos) {
    body = token.substr(0, colon);
    if (!ReadInt(token.substr(colon + 1), count) || count < 1 || count > kMaxRepeat) {
      return p.Fail("bad length in '" + token + "'");
    }
  }
  if (body.empty()) return p.Fail("empty cell in '" + token + "'");
  Cell cell;
  if (body == ".") {
    cell.kind = CellKind::Hold;
  } else if (body == "-") {
    cell.kind = CellKind::Rest;
  } else {
    if (body.back() == '!') {
      cell.velocity = kAccentVelocity;
      body.pop_back();
    } else if (body.back() == '?') {
      cell.velocity = kSoftVelocity;
      body.pop_back();
    }
    cell.kind = CellKind::Sound;
    cell.parts = SplitOn(body, '+');
    for (const std::string& part : cell.parts) {
      // Layout relies on this check: it takes part[0] as the drum and turns each other part into a
      // frequency without testing the name again.
      bool ok = drums ? part.size() == 1 && IsDrumLetter(part[0]) : IsNoteName(part);
      if (!ok) return p.Fail(std::string(drums ? "not a drum letter" : "not a note") + ": '" + part + "'");
    }
  }
  cells.push_back(cell);
  // Only the first cell of a longer sound strikes: "c4:3" is a sound and two holds, while "-:3" is
  // three rests.
  Cell hold;
  for (int i = 1; i < count; ++i) cells.push_back(cell.kind == CellKind::Sound ? hold : cell);
  return true;
}

// Reads the cells of a pattern line, with "[ ... ]*N" repeats.
bool ReadCells(Parser& p, bool drums, std::istringstream& words, std::vector<Cell>& cells) {
  std::string word;
  std::vector<Cell> group;
  bool inGroup = false;
  while (words >> word) {
    if (word == "|") {
      // a bar line: only a check that the bar is complete
      if (inGroup) return p.Fail("bar line inside a group");
      // With 32 cells so far the bar is complete; with 30 the message reports 14 steps.
      if (cells.size() % kStepsPerBar != 0) {
        return p.Fail("bar line after " + std::to_string(cells.size() % kStepsPerBar) + " steps of a bar");
      }
      continue;
    }
    if (word == "[") {
      if (inGroup) return p.Fail("groups do not nest");
      inGroup = true;
      group.clear();
      continue;
    }
    if (word[0] == ']') {
      if (!inGroup) return p.Fail("']' without '['");
      int times = 1;
      // A bare "]" plays the group once. A count needs at least three characters, so "]*" is
      // refused before substr and ReadInt are reached.
      if (word.size() > 1 && (word.size() < 3 || word[1] != '*' || !ReadInt(word.substr(2), times) ||
                              times < 1 || times > kMaxRepeat)) {
        return p.Fail("expected ']*N', got '" + word + "'");
      }
      // The group is copied out in full, so "[ c4 . ]*3" adds six cells and later bar lines count
      // them all.
      for (int i = 0; i < times; ++i) cells.insert(cells.end(), group.begin(), group.end());
      inGroup = false;
      continue;
    }
    if (!AddCells(p, drums, word, inGroup ? group : cells)) return false;
  }
  if (inGroup) return p.Fail("'[' without ']'");
  return true;
}

// A comment starts with '#' at the start of a word (a sharp follows a letter).
void StripComment(std::string& raw) {
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
      raw.erase(i);
      break;
    }
  }
}

// The instrument of that name (the last one, were it declared twice), or -1.
int InstrumentIndex(const Score& score, const std::string& instrumentName) {
  int index = -1;
  for (size_t i = 0; i < score.instrumentNames.size(); ++i) {
    if (score.instrumentNames[i] == instrumentName) index = static_cast<int>(i);
  }
  return index;
}

// "tempo N" or "swing N".
bool ParseTempoLine(Parser& p, const std::string& head, std::istringstream& words, Score& score) {
  std::string value, extra;
  float v;
  // The second read has to fail, which is how "tempo 120 130" is caught.
  if (!(words >> value) || (words >> extra) || !ReadFloat(value, v)) return p.Fail(head + " needs one number");
  bool ok = true;
  if (head == "tempo") {
    if (v < kMinTempo || v > kMaxTempo) ok = p.Fail("tempo out of range");
    score.tempo = v;
  } else {
    if (v < 0 || v > kMaxSwing) ok = p.Fail("swing out of range");
    score.swing = v;
  }
  return ok;
}

// "loop yes" or "loop no".
bool ParseLoopLine(Parser& p, std::istringstream& words, Score& score) {
  std::string value;
  words >> value;
  bool ok = true;
  if (value != "yes" && value != "no") ok = p.Fail("loop is yes or no");
  score.loop = value == "yes";
  return ok;
}

// "echo key=value..." or "reverb key=value...".
bool ParseSendLine(Parser& p, const std::string& head, std::istringstream& words, Score& score) {
  return ReadSettings(p, words, [&](const std::string& key, const std::string& value) {
    float v;
    if (!ReadFloat(value, v) || v < 0) return p.Fail(key + " needs a number");
    // A fraction is cut off, so steps=3.5 gives 3. A value beyond its limit matches no branch here
    // and ends in the same message as an unknown key; negatives were refused above.
    if (head == "echo" && key == "steps" && v >= 1 && v <= kMaxEchoSteps) score.echoSteps = static_cast<int>(v);
    else if (head == "echo" && key == "feedback" && v < kMaxEchoFeedback) score.echoFeedback = v;
    else if (head == "echo" && key == "tone" && v <= 1) score.echoTone = v;
    else if (head == "reverb" && key == "size" && v <= 1) score.reverb.size = v;
    else if (head == "reverb" && key == "damp" && v <= 1) score.reverb.damp = v;
    else if (head == "reverb" && key == "level" && v <= 4) score.reverb.level = v;
    else return p.Fail("bad " + head + " setting '" + key + "'");
    return true;
  });
}

// "instrument NAME key=value...".
bool ParseInstrumentLine(Parser& p, std::istringstream& words, Score& score) {
  std::string instrumentName;
  if (!(words >> instrumentName)) return p.Fail("instrument needs a name");
  if (InstrumentIndex(score, instrumentName) >= 0) {
    return p.Fail("instrument '" + instrumentName + "' declared twice");
  }
  // A row's first word is cut at '/' to find its instrument, so no row could reach a name holding
  // one.
  if (instrumentName.find('/') != std::string::npos) return p.Fail("an instrument name cannot hold '/'");
  Instrument ins;
  bool ok = ReadSettings(p, words, [&](const std::string& key, const std::string& value) {
    return SetInstrumentKey(p, ins, key, value);
  });
  // Names and settings are parallel lists, and events store the shared index, so both must grow
  // together.
  score.instrumentNames.push_back(instrumentName);
  score.instruments.push_back(ins);
  return ok;
}

// "pattern NAME LENGTH" opens a pattern.
bool ParsePatternLine(Parser& p, std::istringstream& words) {
  std::string patternName, lengthText, extra;
  int length;
  if (!(words >> patternName >> lengthText) || (words >> extra) || !ReadInt(lengthText, length) ||
      length < 1 || length > kMaxPatternSteps) {
    return p.Fail("pattern needs a name and a length in steps");
  }
  if (p.patterns.count(patternName)) return p.Fail("pattern '" + patternName + "' written twice");
  // The pattern stays open across settings and instrument lines, until the next pattern or song
  // line.
  p.current = patternName;
  p.patterns[p.current].length = length;
  p.patterns[p.current].line = p.line;
  return true;
}

// "song A B A+C ..." closes the open pattern.
void ParseSongLine(Parser& p, std::istringstream& words) {
  // Song lines add up, so a long song can run over several. The names are looked up only at
  // layout, each entry keeping its own line for messages.
  p.current.clear();
  std::string patternName;
  while (words >> patternName) p.song.push_back({patternName, p.line});
}

// A line of the pattern being written: "INSTRUMENT cells..." or "INSTRUMENT/N cells...".
bool ParsePatternRow(Parser& p, const std::string& head, std::istringstream& words, Score& score) {
  if (p.current.empty()) return p.Fail("'" + head + "' is not a setting, and no pattern is open");
  // "lead/2" looks up the instrument "lead", while the whole word stays the row's key. Without a
  // slash find gives npos, and substr takes the whole word.
  std::string instrumentName = head.substr(0, head.find('/'));
  int index = InstrumentIndex(score, instrumentName);
  if (index < 0) return p.Fail("unknown instrument '" + instrumentName + "'");
  Pattern& pattern = p.patterns[p.current];
  // Must come before the next statement, whose operator[] creates the entry. After it count would
  // find the key already there, and the row would be missing from order and so from the song.
  if (!pattern.lines.count(head)) pattern.order.push_back(head);
  return ReadCells(p, score.instruments[index].drums, words, pattern.lines[head]);
}

// One line of the score, by its first word.
bool ParseLine(Parser& p, std::string& raw, Score& score) {
  // The text is read as binary and getline splits at the newline alone, so files with Windows line
  // ends keep this character.
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  StripComment(raw);
  std::istringstream words(raw);
  std::string head;
  if (!(words >> head)) return true;
  if (head == "tempo" || head == "swing") return ParseTempoLine(p, head, words, score);
  if (head == "loop") return ParseLoopLine(p, words, score);
  if (head == "echo" || head == "reverb") return ParseSendLine(p, head, words, score);
  if (head == "instrument") return ParseInstrumentLine(p, words, score);
  if (head == "pattern") return ParsePatternLine(p, words);
  if (head == "song") {
    ParseSongLine(p, words);
    return true;
  }
  // A misspelt setting also lands here, which is why the message for a closed pattern mentions
  // both.
  return ParsePatternRow(p, head, words, score);
}

// Every line of every pattern adds up to the pattern's length.
bool CheckPatternLengths(Parser& p) {
  for (const auto& [patternName, pattern] : p.patterns) {
    for (const auto& [key, cells] : pattern.lines) {
      if (static_cast<int>(cells.size()) != pattern.length) {
        p.line = pattern.line;
        return p.Fail("pattern '" + patternName + "', line '" + key + "' has " + std::to_string(cells.size()) +
                      " steps, not " + std::to_string(pattern.length));
      }
    }
  }
  return true;
}

// What a line left sounding at its last cell, for a hold to tie over.
struct Sounding {
  // An index and not a pointer, since score.events moves in memory as it grows. The notes of a
  // chord lie side by side from here.
  int firstEvent = -1;  // -1: nothing sounds
  int events = 0;       // a chord sounds several
};

// The events of one line of a pattern that starts at `step`.
bool LayOutLine(Parser& p, Score& score, const Pattern& pattern, const std::string& key, int step,
                std::map<std::string, Sounding>& sounding) {
  // The index can't be -1: a row is accepted only once its instrument is found, and instruments
  // are not removed.
  int index = InstrumentIndex(score, key.substr(0, key.find('/')));
  const Instrument& ins = score.instruments[index];
  const std::vector<Cell>& cells = pattern.lines.at(key);
  for (int s = 0; s < pattern.length; ++s) {
    const Cell& cell = cells[s];
    if (cell.kind == CellKind::Hold) {
      auto it = sounding.find(key);
      if (it != sounding.end() && it->second.firstEvent >= 0) {
        // "c4 . . -" thus becomes one event of three steps. A chord grows as a whole, and a hold
        // with nothing sounding does nothing.
        for (int k = 0; k < it->second.events; ++k) score.events[it->second.firstEvent + k].lengthSteps += 1;
      }
      continue;
    }
    if (cell.kind == CellKind::Rest) {
      sounding[key].firstEvent = -1;
      continue;
    }
    // Taken before the events are added, while the size is still the index of the first: a chord
    // of three laid after ten events is kept as first 10, count 3.
    sounding[key] = {static_cast<int>(score.events.size()), static_cast<int>(cell.parts.size())};
    for (const std::string& part : cell.parts) {
      NoteEvent e;
      e.instrument = index;
      e.step = step + s;
      e.lengthSteps = 1;
      e.velocity = cell.velocity;
      if (ins.drums) {
        e.drum = part[0];
      } else {
        e.freq = NoteFrequency(part, ins.transpose);
        // Untransposed, c0 is 16.35 Hz and b9 about 15804 Hz, both allowed; a semitone below the
        // one or above the other is refused.
        if (e.freq < kLowestHz || e.freq > kHighestHz) {
          return p.Fail("'" + part + "' on " + key + " is out of hearing once transposed");
        }
      }
      score.events.push_back(e);
    }
  }
  return true;
}

// Lays the patterns out one after another; "a+b" plays patterns a and b
// together, and the song moves on by the longer of them. A hold at the
// start of a pattern ties over from the note the same line left sounding.
bool LayOutSong(Parser& p, Score& score) {
  // Lives across the whole song, which is what lets a hold reach back into the pattern before.
  std::map<std::string, Sounding> sounding;  // by line key
  int step = 0;
  for (const auto& [entry, songLine] : p.song) {
    p.line = songLine;
    std::vector<const Pattern*> together;
    for (const std::string& patternName : SplitOn(entry, '+')) {
      auto found = p.patterns.find(patternName);
      if (found == p.patterns.end()) return p.Fail("unknown pattern '" + patternName + "'");
      together.push_back(&found->second);
    }
    int length = 0;
    // Fresh for each entry, so a pattern may come again later in the song. Within an entry a key
    // may be written once, as two rows would share a single Sounding.
    std::map<std::string, bool> written;
    for (const Pattern* pattern : together) {
      length = std::max(length, pattern->length);
      for (const std::string& key : pattern->order) {
        if (written[key]) return p.Fail("line '" + key + "' is written twice in '" + entry + "'");
        written[key] = true;
        // Each pattern of the entry starts at the same step; step moves on only after all are laid
        // out.
        if (!LayOutLine(p, score, *pattern, key, step, sounding)) return false;
      }
    }
    // lines these patterns leave out stop sounding
    for (auto& [key, last] : sounding) {
      // Otherwise a hold in a later pattern would lengthen a note its line had left behind. The
      // lookup may add a key to written, not to the map being walked.
      if (!written[key]) last.firstEvent = -1;
    }
    step += length;
    // Tested after each entry, so a runaway song stops before its events pile up. At 120 beats a
    // minute and four steps to the beat the limit is 4800 steps.
    if (step * 60.0 / score.tempo / score.stepsPerBeat > kMaxSongSeconds) {
      return p.Fail("the song runs longer than ten minutes");
    }
  }
  score.totalSteps = step;
  return true;
}

}  // namespace

// Returns 0 for a name it can't read. "a4" gives 12 * 5 + 9 = 69, hence 440 Hz. An accidental
// shifts the semitone and leaves the octave as written, so "cb4" is 59, the same as "b3".
double NoteFrequency(const std::string& token, int transpose) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2) return 0;
  char letter = token[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t at = 1;
  // The first character is always the letter, so "b4" is a B and only the second b of "bb4" is a
  // flat.
  if (token[at] == '#') {
    ++semitone;
    ++at;
  } else if (token[at] == 'b') {
    --semitone;
    ++at;
  }
  int octave;
  if (at >= token.size() || !ReadInt(token.substr(at), octave) || octave < 0 || octave > 9) return 0;
  int midi = 12 * (octave + 1) + semitone + transpose;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The score is reset first, and on failure is left partly filled, to be ignored. The error is
// written only on failure.
bool ParseScore(const std::string& text, const std::string& name, Score& score, std::string& error) {
  Parser p;
  p.name = name;
  score = Score();
  std::istringstream lines(text);
  std::string raw;
  bool ok = true;
  // ok is tested before the next line is taken, so p.line stays on the line that failed.
  while (ok && std::getline(lines, raw)) {
    ++p.line;
    ok = ParseLine(p, raw, score);
  }
  if (ok) ok = CheckPatternLengths(p);
  // A bare "song" word counts as none. Since a pattern has at least one step, a score that passes
  // has a positive length, which the renderer needs when it wraps a loop's tail by the song's
  // length.
  if (ok && p.song.empty()) {
    // No line is at fault, so the message shows 0.
    p.line = 0;
    ok = p.Fail("no song line");
  }
  if (ok) ok = LayOutSong(p, score);
  if (!ok) error = p.error;
  return ok;
}
