// levelcheck: loads every room with the game's own code and proves the level
// content sound against the game's own tables: every placed argument, the
// pools, walkers on the ground, the bosses' rewards, the unique items, and
// that the rooms can be crossed in order.
//
//   levelcheck --data DIR --content DIR [--maps DIR] [--map ROOM FILE] [--no-reach]
//
// Exit code 0 when nothing is wrong, 1 when a problem was found, 2 on a usage error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "levelcheck.h"
#include "player/pickups.h"
#include "world/room_catalogue.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: levelcheck --data DIR --content DIR [--maps DIR] [--map ROOM FILE] [--no-reach]\n");
  return 2;
}

// Every pickup must be within reach; the unique ones with the wings the player
// can have by the time it gets there.
void CheckPickupReach() {
  for (int room = 1; room <= kRoomCount; ++room)
    for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p) {
      if (p->type != PlacePickup) continue;
      const int wing = reach.pickupMinWing[PlacementIndex(p)];
      const std::string what = "room " + std::to_string(room) + ": " + PickupName(p->kind) +
                               " (tag " + std::to_string(p->tag) + ") at x " + std::to_string(int(p->x));
      const bool unique = IsUniqueItem(p->kind);
      // The wings the player surely has: none before the first boss (rooms 1-24 are met
      // first without wings); afterwards one pair (the second boss's, or the one of room 40).
      const int available = room <= kBossRoomA ? 0 : 1;
      if (wing > kMaxWing) Problem(what + " cannot be reached");
      else if (unique && wing > available)
        Problem(what + " needs wing level " + std::to_string(wing) + ", more than the player can have there");
      else if (unique) Note(what + ": reached at wing level " + std::to_string(wing));
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, content, mapsDir, mapFile;
  int mapRoom = 0;
  bool withReach = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) data = argv[++i];
    else if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--maps" && i + 1 < argc) mapsDir = argv[++i];
    else if (a == "--map" && i + 2 < argc) mapRoom = std::atoi(argv[++i]), mapFile = argv[++i];
    else if (a == "--no-reach") withReach = false;
    else return Usage();
  }
  if (data.empty() || content.empty() || (mapRoom && (mapRoom < 1 || mapRoom > kRoomCount))) return Usage();
  SetDataDir(data);

  std::printf("panels\n");
  CheckPanels(content);
  std::printf("placements\n");
  CheckPlacements();
  if (withReach) {
    std::printf("reachability\n");
    CheckReachability();
    CheckPickupReach();
  }
  if (!mapsDir.empty()) {
    std::filesystem::create_directories(mapsDir);
    for (int room = 1; room <= kRoomCount; ++room)
      WriteRoomMap(room, mapsDir + "/room" + (room < 10 ? "0" : "") + std::to_string(room) + ".png");
  }
  if (mapRoom) WriteRoomMap(mapRoom, mapFile);

  if (problems.empty()) {
    std::printf("levelcheck: the level content is sound\n");
    return 0;
  }
  std::printf("levelcheck: %zu problem(s)\n", problems.size());
  return 1;
}
