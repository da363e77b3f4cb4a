// The save loader takes any file in a slot: a sound save loads and writes
// back byte for byte (an older version's game-over save loads as its
// continue), anything else leaves the slot empty and the game as it was; a
// loaded game's room loads.
#include <cstring>

#include "core/session.h"
#include "enemies/room_content.h"
#include "front/saves.h"
#include "front/title.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "world/room.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartHeadlessOnce();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(fuzzFolder / "saves")) {
    std::filesystem::remove(entry.path(), ignored);
  }
  WriteBytes(SavePath("file1.dat"), data, size);

  bool sound = false;
  if (size == static_cast<size_t>(kSaveFileSize)) {
    SaveRecord record;
    DecodeSaveRecord(data, &record);
    // An older version's game-over save loads too, as its continue.
    sound = IsSoundSave(record);
    if (sound) {
      uint8_t again[kSaveFileSize];
      EncodeSaveRecord(record, again);
      FUZZ_CHECK(std::memcmp(again, data, kSaveFileSize) == 0);
    }
    sound = TakeLoadedRecord(&record);
  }

  ReadSlotSummaries();
  FUZZ_CHECK((summaryRoom[0] != kEmptySlotRoom) == sound);

  selectedSlot = 0;
  currentRoom = 1;
  player.maxLife = 20;
  player.life = 20;
  bool loaded = LoadGame();
  FUZZ_CHECK(loaded == sound);
  FUZZ_CHECK(selectedSlot == 0);
  if (!loaded) {
    FUZZ_CHECK(currentRoom == 1 && player.life == 20);
    return 0;
  }
  FUZZ_CHECK(currentRoom >= 1 && currentRoom <= 51);
  FUZZ_CHECK(player.life >= 0 && player.life <= player.maxLife);
  InstallRoomContent();
  LoadRoom(currentRoom);
  return 0;
}
