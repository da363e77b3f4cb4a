// Room exits and transitions.
#pragma once

enum class ExitTaken { None, SameArea, NewArea };

// The four edges of a room, in the order the exit test tries them.
enum ExitSide { SideNone = -1, SideLeft, SideRight, SideTop, SideBottom };
constexpr int kExitSides = 4;

// Where the player arrives in the next room through a top or bottom exit.
constexpr int kArriveFromBelowY = 408;  // through a top exit: at the bottom of the next room
constexpr int kArriveFromAboveY = 1;    // through a bottom exit: at the top

// What the exit test knows of a room's edges.
struct ExitEdges {
  bool leads[kExitSides];  // per ExitSide: the edge has an exit that leads to a room
  bool sideExitsOpen;      // false in a boss room until its reward is taken
};

// The edges of the loaded room: its exits that lead to a room of the
// catalogue, and whether its boss (if any) still shuts the side exits.
ExitEdges LoadedRoomEdges();

// The exit that fires with the player at (screenX, y), or SideNone: left,
// right, top, then bottom; shut side exits never fire, nor does the bottom
// exit take a dying player.
ExitSide FiredExitSide(const ExitEdges& edges, float screenX, float y, bool dying);
// The same in the loaded room.
ExitSide FiredExitSide(float screenX, float y, bool dying);

// Tests the four edges in order with the player at (*screenX, y); the first
// exit that fires loads its room, and the frame restarts. NewArea when the
// exit led into another area (its banner is then due). A shut boss room
// holds the player's screenX inside its side walls.
ExitTaken CheckRoomExits(float* screenX, float y, bool dying);
