// Writes the binary files the tests bring: the fuzzers' seed saves and key
// configurations, and the saves a replay starts from, each described here by
// its values and written by the game's own save writer. Run by
// scripts/fixture_files.sh (into tests/); a test checks that what it writes
// is what is committed.
//   fixture_files OUT_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "front/saves.h"

namespace {

std::filesystem::path out;
bool failed = false;

void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::path path = out / name;
  std::filesystem::create_directories(path.parent_path());
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "fixture_files: cannot write %s\n", path.string().c_str());
    failed = true;
  }
}

std::vector<uint8_t> SaveBytes(const SaveRecord& record) {
  std::vector<uint8_t> bytes(kSaveFileSize);
  EncodeSaveRecord(record, bytes.data());
  return bytes;
}

// A game at room 1's start, as the fuzzers' seeds hold it: the reserved
// integers count 0-10, so a seed shows where each lands.
SaveRecord RoomOneStart() {
  SaveRecord r{};
  r.currentRoom = 1;
  r.checkpointRoom = 1;
  for (int i = 0; i < 11; ++i) r.reserved.block[i] = i;
  r.weaponLevels[0] = 0;
  for (int s = 1; s < kWeaponSlots; ++s) r.weaponLevels[s] = -1;
  r.maxLife = 20;
  r.life = 20;
  r.lives = 2;
  r.entryCameraX = r.checkpointCameraX = 1936;
  r.entryY = r.checkpointY = 328;
  r.entryScreenX = r.checkpointScreenX = 320;
  r.difficulty = 2;
  return r;
}

// The last room with everything collected, on the hardest difficulty.
SaveRecord LastRoom() {
  SaveRecord r = RoomOneStart();
  r.currentRoom = 51;
  r.checkpointRoom = 48;
  std::memset(r.progressFlags, 1, sizeof r.progressFlags);
  for (int& level : r.weaponLevels) level = 2;
  r.wingLevel = 2;
  r.maxLife = 48;
  r.life = 1;
  r.coins = 99;
  r.lives = 9;
  r.currentArea = 5;
  r.difficulty = 4;
  return r;
}

// Room 52 (the last room's left exit, which has no loader), saved by an older
// version during the game over (lives -1, life 0).
SaveRecord PastTheEnd() {
  SaveRecord r = LastRoom();
  r.currentRoom = 52;
  const int levels[] = {2, 1, 0, -1, 2};
  for (int s = 0; s < kWeaponSlots; ++s) r.weaponLevels[s] = levels[s];
  r.wingLevel = 1;
  r.maxLife = 32;
  r.life = 0;
  r.coins = 5;
  r.lives = -1;
  r.difficulty = 0;
  return r;
}

// Room 1 with every weapon at its top level, the weapons replay's start.
SaveRecord EveryWeapon() {
  SaveRecord r = RoomOneStart();
  r.reserved = {};
  for (int& level : r.weaponLevels) level = 2;
  r.wingLevel = 2;
  r.maxLife = 40;
  r.life = 40;
  r.coins = 50;
  r.lives = 3;
  return r;
}

// config.dat: the three button numbers, then whatever a seed adds.
std::vector<uint8_t> KeyBytes(int attack, int jump, int weaponChange, std::vector<uint8_t> tail = {}) {
  std::vector<uint8_t> bytes;
  for (int button : {attack, jump, weaponChange}) {
    uint32_t bits = static_cast<uint32_t>(button);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fixture_files OUT_DIR\n");
    return 2;
  }
  out = argv[1];

  Write("fuzz/corpus/saves/new_game.dat", SaveBytes(RoomOneStart()));
  Write("fuzz/corpus/saves/last_room.dat", SaveBytes(LastRoom()));
  Write("fuzz/corpus/saves/past_the_end.dat", SaveBytes(PastTheEnd()));
  std::vector<uint8_t> cut = SaveBytes(RoomOneStart());
  cut.resize(100);
  Write("fuzz/corpus/saves/short.dat", cut);

  Write("fuzz/corpus/keyconfig/defaults.dat", KeyBytes(1, 2, 3));
  Write("fuzz/corpus/keyconfig/out_of_range.dat", KeyBytes(0, 11, -5));
  Write("fuzz/corpus/keyconfig/short.dat", {1, 0});
  // Swapped buttons, and presses for the key-configuration screen.
  Write("fuzz/corpus/keyconfig/swapped.dat", KeyBytes(2, 1, 10, {1, 2, 3, 4, 5, 6, 0, 7, 9}));

  Write("replay/weapons.saves/file1.dat", SaveBytes(EveryWeapon()));
  return failed ? 1 : 0;
}
