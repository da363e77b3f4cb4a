// The details of a used row of the file list.
#include "front/save_rows.h"

#include "core/session.h"
#include "front/play_time.h"
#include "front/title.h"
#include "platform/platform.h"
#include "world/room.h"

constexpr int kDetailsFontSize = 14;

SaveRecord slotSaves[4];

// The names the area banners show, by area number.
static const struct {
  int area;
  const char* name;
} kAreaNames[] = {{0, "VERDANT VALE"}, {1, "SUNKEN SANDS"}, {5, "TWILIGHT WOOD"}};

static const char* const kDifficultyNames[] = {"VERY EASY", "EASY", "NORMAL", "HARD", "VERY HARD"};

const char* AreaName(int area) {
  for (const auto& named : kAreaNames)
    if (named.area == area) return named.name;
  return "";
}

std::string SaveRowDetails(const SaveRecord& save, int64_t playSeconds) {
  // A save past the last room goes on at its checkpoint.
  const bool pastTheEnd = save.currentRoom > kLastRoom;
  std::string text = AreaName(pastTheEnd ? AreaOfRoom(save.checkpointRoom) : save.currentArea);
  text += "  ROOM " + std::to_string(pastTheEnd ? save.checkpointRoom : save.currentRoom);
  if (save.difficulty <= DifficultyVeryHard)
    text += std::string("  ") + kDifficultyNames[save.difficulty];
  // A game closed during its game over holds -1 lives: it goes on with three.
  text += "  LIVES " + std::to_string(save.lives < 0 ? 0 : save.lives);
  text += "  COINS " + std::to_string(save.coins);
  if (playSeconds != kUnknownPlayTime) text += "  " + PlayTimeText(playSeconds);
  return text;
}

void DrawSaveRowDetails(int slot, int x, int y) {
  DrawShadowedText(SaveRowDetails(slotSaves[slot], slotPlaySeconds[slot]).c_str(), x, y,
                   kDetailsFontSize);
}
