// levelgen: turns the level content into what the game loads.
//
//   levelgen placements ROOMS_DIR OUT.cpp
//     compiles ROOMS_DIR/room01.txt .. room51.txt into the placement table
//     linked into the game. A malformed line stops the build with the file
//     and line named.
//   levelgen terrain PANELS_DIR OUT_DIR
//     writes OUT_DIR/1.col .. 51.col, each room's terrain assembled from the
//     panels of the room catalogue.
//
// Room files: one placement per line, in the order the room puts them down;
// '#' starts a comment.
//   enemy KIND variant large mode x y hp dropTable   (KIND: a pool name, e.g. hallf)
//   pickup KIND grade tag x y                        (KIND: Heart Coin WeaponItem LifeUp Wing)
// x and y are world pixels and may be fractional.
// Panel files: 15 lines of 20 characters '0' empty, '1' solid, '2' platform;
// '#' lines are comments. Panel k of a room covers grid columns 20k..20k+19.
//
// A missing room file means a room without placements; a missing panel means
// a panel of empty cells. The output depends only on the input files.
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/kinds.h"
#include "world/room_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPanelRows = 15;
constexpr int kPanelColumns = 20;
constexpr int kGridColumns = 400;
constexpr int kGridRows = 15;

// The enumerator of the enemy kind named name: KindX for "x".
std::string KindEnumerator(const std::string& name) {
  std::string enumerator = "Kind" + name;
  enumerator[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(enumerator[4])));
  return enumerator;
}
const char* const kPickupKinds[] = {"Heart", "Coin", "WeaponItem", "LifeUp", "Wing"};

struct Failure {
  std::string where;  // "file:line"
  std::string what;
};

bool ReadLines(const fs::path& path, std::vector<std::string>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (lines->empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 mark
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
  }
  return true;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> tokens;
  std::string token;
  while (in >> token) tokens.push_back(token);
  return tokens;
}

bool ParseInt(const std::string& token, long low, long high, long* value) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(token.c_str(), &end, 10);
  if (errno != 0 || end == token.c_str() || *end != '\0' || v < low || v > high) return false;
  *value = v;
  return true;
}

bool ParseFloat(const std::string& token, float* value) {
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(token.c_str(), &end);
  if (errno != 0 || end == token.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// A float literal that reads back as exactly the same single-precision value.
std::string FloatLiteral(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  std::string literal = text;
  if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
  return literal + "f";
}

struct Field {
  const char* name;
  long low, high;
};

// enemy KIND variant large mode x y hp dropTable
bool CompileEnemyLine(const std::vector<std::string>& t, std::string* row, std::string* error) {
  if (t.size() != 9) {
    *error = "an enemy line has 8 values: KIND variant large mode x y hp dropTable";
    return false;
  }
  std::string enumerator;
  for (const char* name : kEnemyKindNames)
    if (t[1] == name) enumerator = KindEnumerator(name);
  if (enumerator.empty()) {
    *error = "unknown enemy kind '" + t[1] + "'";
    return false;
  }
  const Field small[] = {{"variant", 0, 2}, {"large", 0, 1}, {"mode", 0, 255}};
  long v[3];
  for (int i = 0; i < 3; ++i) {
    if (!ParseInt(t[2 + i], small[i].low, small[i].high, &v[i])) {
      *error = std::string("bad ") + small[i].name + " '" + t[2 + i] + "' (" +
               std::to_string(small[i].low) + ".." + std::to_string(small[i].high) + ")";
      return false;
    }
  }
  float x, y;
  if (!ParseFloat(t[5], &x) || !ParseFloat(t[6], &y)) {
    *error = "bad position '" + t[5] + " " + t[6] + "'";
    return false;
  }
  long hp, drop;
  if (!ParseInt(t[7], INT32_MIN, INT32_MAX, &hp)) {
    *error = "bad hp '" + t[7] + "'";
    return false;
  }
  if (!ParseInt(t[8], 0, 255, &drop)) {
    *error = "bad dropTable '" + t[8] + "' (0..255)";
    return false;
  }
  *row = std::string("{PlaceEnemy, ") + enumerator + ", " + std::to_string(v[0]) + ", " +
         std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " + std::to_string(drop) +
         ", 0, 0, " + std::to_string(hp) + ", " + FloatLiteral(x) + ", " + FloatLiteral(y) +
         "}";
  return true;
}

// pickup KIND grade tag x y
bool CompilePickupLine(const std::vector<std::string>& t, std::string* row, std::string* error) {
  if (t.size() != 6) {
    *error = "a pickup line has 5 values: KIND grade tag x y";
    return false;
  }
  const char* kind = nullptr;
  for (const char* name : kPickupKinds)
    if (t[1] == name) kind = name;
  if (kind == nullptr) {
    *error = "unknown pickup kind '" + t[1] + "' (Heart Coin WeaponItem LifeUp Wing)";
    return false;
  }
  long grade, tag;
  if (!ParseInt(t[2], 0, 255, &grade)) {
    *error = "bad grade '" + t[2] + "' (0..255)";
    return false;
  }
  // Unique items name their progress flag, one of 64.
  bool unique = t[1] == "WeaponItem" || t[1] == "LifeUp" || t[1] == "Wing";
  if (!ParseInt(t[3], 0, unique ? 63 : 255, &tag)) {
    *error = "bad tag '" + t[3] + "' (" + (unique ? "0..63" : "0..255") + ")";
    return false;
  }
  float x, y;
  if (!ParseFloat(t[4], &x) || !ParseFloat(t[5], &y)) {
    *error = "bad position '" + t[4] + " " + t[5] + "'";
    return false;
  }
  *row = std::string("{PlacePickup, ") + kind + ", 0, 0, 0, 0, " + std::to_string(grade) +
         ", " + std::to_string(tag) + ", 0, " + FloatLiteral(x) + ", " + FloatLiteral(y) + "}";
  return true;
}

// One placement line turned into the initializer of its table row.
bool CompileLine(const std::vector<std::string>& t, std::string* row, std::string* error) {
  if (t[0] == "enemy") return CompileEnemyLine(t, row, error);
  if (t[0] == "pickup") return CompilePickupLine(t, row, error);
  *error = "a line starts with 'enemy' or 'pickup', not '" + t[0] + "'";
  return false;
}

std::string RoomFileName(int room) {
  char name[32];
  std::snprintf(name, sizeof name, "room%02d.txt", room);
  return name;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// A .txt file in the rooms folder that no room reads is most likely a typo.
void WarnAboutStrayFiles(const fs::path& roomsDir) {
  std::set<std::string> expected;
  for (int room = 1; room <= kRoomCount; ++room) expected.insert(RoomFileName(room));
  std::error_code ignored;
  if (fs::is_directory(roomsDir, ignored)) {
    for (const auto& entry : fs::directory_iterator(roomsDir, ignored)) {
      std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".txt" && !expected.count(name))
        std::fprintf(stderr, "levelgen: warning: %s is not a room file (room01.txt..room51.txt)\n",
                     entry.path().string().c_str());
    }
  }
}

// The generated table: every room's rows in room order, then where each
// room's rows start.
std::string PlacementSource(const std::string& rows, const std::vector<int>& start) {
  std::string text =
      "// Generated by levelgen from the room placement files; edits are lost.\n"
      "#include \"world/placements.h\"\n\n"
      "#include \"enemies/enemy.h\"\n"
      "#include \"player/pickups.h\"\n\n"
      "const Placement kPlacements[] = {\n";
  text += rows;
  text +=
      "  {}  // end marker, so the table is never empty\n"
      "};\n\n"
      "const int kRoomPlacementStart[53] = {";
  for (int room = 0; room <= kRoomCount + 1; ++room) {
    if (room % 10 == 0) text += "\n   ";
    text += ' ';
    text += std::to_string(start[room]);
    if (room <= kRoomCount) text += ',';
  }
  text += "};\n";
  return text;
}

int CompilePlacements(const fs::path& roomsDir, const fs::path& outFile) {
  WarnAboutStrayFiles(roomsDir);
  std::string rows;
  std::vector<int> start(kRoomCount + 2, 0);
  int count = 0;
  std::vector<Failure> failures;
  for (int room = 1; room <= kRoomCount; ++room) {
    start[room] = count;
    fs::path file = roomsDir / RoomFileName(room);
    std::vector<std::string> lines;
    if (!ReadLines(file, &lines)) continue;  // no list yet: the room stays empty
    rows += "  // room " + std::to_string(room) + "\n";
    for (size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> tokens = Tokens(lines[i]);
      if (tokens.empty()) continue;
      std::string row, error;
      if (!CompileLine(tokens, &row, &error)) {
        failures.push_back({file.string() + ":" + std::to_string(i + 1), error});
        continue;
      }
      rows += "  " + row + ",\n";
      ++count;
    }
  }
  start[kRoomCount + 1] = count;
  start[0] = 0;

  if (!failures.empty()) {
    for (const Failure& f : failures)
      std::fprintf(stderr, "%s: error: %s\n", f.where.c_str(), f.what.c_str());
    return 1;
  }
  return WriteFile(outFile, PlacementSource(rows, start)) ? 0 : 1;
}

using Panel = std::array<std::array<char, kPanelColumns>, kPanelRows>;

// Reads one panel: 15 lines of 20 of '0' '1' '2'; '#' lines are comments.
// Returns false with *error set for a malformed file; a missing file gives
// an empty panel and *missing.
bool ReadPanel(const fs::path& file, Panel* panel, bool* missing, Failure* error) {
  for (auto& row : *panel) row.fill('0');
  std::vector<std::string> lines;
  *missing = !ReadLines(file, &lines);
  if (*missing) return true;
  int row = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string where = file.string() + ":" + std::to_string(i + 1);
    if (row == kPanelRows) {
      *error = {where, "a panel has 15 rows of terrain, this is a 16th"};
      return false;
    }
    if (line.size() != kPanelColumns || line.find_first_not_of("012") != std::string::npos) {
      *error = {where, "a terrain row is 20 characters of 0, 1 and 2"};
      return false;
    }
    for (int c = 0; c < kPanelColumns; ++c) (*panel)[row][c] = line[c];
    ++row;
  }
  if (row != kPanelRows) {
    *error = {file.string(), "a panel has 15 rows of terrain, this one has " + std::to_string(row)};
    return false;
  }
  return true;
}

int AssembleTerrain(const fs::path& panelsDir, const fs::path& outDir) {
  std::map<std::string, Panel> panels;
  std::set<std::string> missing;
  std::vector<Failure> failures;
  for (int room = 1; room <= kRoomCount; ++room) {
    const RoomInfo& info = kRooms[room];
    for (int k = 0; k < info.panelCount; ++k) {
      std::string stem = info.panels[k];
      if (panels.count(stem) || missing.count(stem)) continue;
      Panel panel;
      bool absent = false;
      Failure failure;
      if (!ReadPanel(panelsDir / (stem + ".txt"), &panel, &absent, &failure)) {
        failures.push_back(failure);
        missing.insert(stem);
        continue;
      }
      if (absent) missing.insert(stem);
      panels[stem] = panel;
    }
  }
  if (!failures.empty()) {
    for (const Failure& f : failures)
      std::fprintf(stderr, "%s: error: %s\n", f.where.c_str(), f.what.c_str());
    return 1;
  }

  std::error_code ec;
  fs::create_directories(outDir, ec);
  for (int room = 1; room <= kRoomCount; ++room) {
    const RoomInfo& info = kRooms[room];
    const int first = kFirstPanelSlot * kPanelColumns;                      // column 60
    const int last = (kFirstPanelSlot + info.panelCount) * kPanelColumns - 1;  // last panel column
    std::string text;
    text.reserve(kGridRows * (kGridColumns + 1));
    for (int r = 0; r < kGridRows; ++r) {
      for (int c = 0; c < kGridColumns; ++c) {
        // Left of the first panel and right of the last, the nearest panel
        // column repeats, so the terrain never ends in a cliff at the room's edge.
        int source = c < first ? first : (c > last ? last : c);
        int k = source / kPanelColumns - kFirstPanelSlot;
        text += panels[info.panels[k]][r][source % kPanelColumns];
      }
      text += '\n';
    }
    if (!WriteFile(outDir / (std::to_string(room) + ".col"), text)) return 1;
  }
  if (!missing.empty())
    std::printf("levelgen: %zu of the rooms' panels have no terrain file yet; they are empty\n",
                missing.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "placements") return CompilePlacements(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "terrain") return AssembleTerrain(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: levelgen placements ROOMS_DIR OUT.cpp\n"
               "       levelgen terrain PANELS_DIR OUT_DIR\n");
  return 2;
}
