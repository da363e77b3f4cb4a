// playtest: shared declarations of the tool's parts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/snapshot.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "tools/movement/movement.h"

// ---- Driver: the game played frame by frame ----

// What a player's pad allows: a press lasts at least this many frames, and
// two presses of one button start at least this many frames apart.
constexpr int kMinPressFrames = 6;
constexpr int kMinPressGap = 12;

// Figures of the run so far, per room visited (in order of visits).
struct RoomFigures {
  int room = 0;
  long long frames = 0;
  int damage = 0;       // life lost to hits
  int livesLost = 0;
  int defeated = 0;     // enemies that started dying
  int shots = 0;        // player shots fired
};

struct DriverState {
  uint32_t word = 0;                 // the legal word in force
  long long pressStart[16] = {};     // frame each button's last press began
  std::vector<RoomFigures> rooms;    // figures per room visit
  int lastLife = 0;
  int lastLives = 0;
  int lastShots = 0;
};

struct Checkpoint {
  GameSnapshot game;
  DriverState driver;
  std::vector<ScriptChange> input;  // the input that led here
};

// Starts the game headless from program start and plays the title: NEW GAME
// on file 1 at `difficulty`. False when the game could not start.
bool StartGame(const std::string& gameDir, int difficulty);
void StopGame();
// Plays one frame with the wanted input word (made legal for a pad first).
// Returns false when the frame changed the room (the frame was abandoned).
bool Step(uint32_t wanted);
long long Frame();  // the next frame's number
// Nothing is held and every button may be pressed at once: a move planned by
// movement alone starts the same in the live game.
bool PadReady();
void Save(Checkpoint* out);
void Restore(const Checkpoint& in);
const DriverState& Driver();
std::string RouteScript();  // the whole input so far, as an input script

// ---- Navigation: where the player can stand and how to get there ----
// The moves are the tools' shared list (tools/movement): MoveWord and
// MoveEnded are one definition for the room's map and for the live game.

// A goal in a room: an exit side, a unique item (progressFlags tag) or a
// heart (pickup slot).
struct Goal {
  enum Type { Exit, Item, Heart } type;
  int side = 0;  // 0 left, 1 right, 2 top, 3 bottom
  int tag = 0;
  int slot = 0;
};

// Frames still to go to the goal from the live player position by movement
// alone, or -1 when unknown (a place the room's map has not seen).
int NavDistance(const Goal& goal);
// The room's map of standing places, built from the live state by movement
// alone (enemies ignored); the live game state is left as it was.
void BuildNav();
// The moves from the live place that lead on toward the goal, best first.
struct RankedMove {
  int macro;      // index into Macros()
  int predicted;  // frames to the goal by movement alone
};
std::vector<RankedMove> RankedMoves(const Goal& goal);
void ForgetNav();
// The part of the room a player has seen (world x), and the way it explores
// the rest: +1 rightward, -1 leftward, 0 all seen.
struct SeenSpan {
  float lo, hi;
  int frontierDir;
};
// The moves toward the goal over seen places only (*known); when the goal has
// not been seen, the moves toward the unseen part (*known false).
std::vector<RankedMove> RankedMovesSeen(const Goal& goal, const SeenSpan& seen, bool* known);

// ---- Search ----

struct RouteStep {
  int room;                  // the room to cross
  std::vector<int> items;    // unique tags to take there first
  int exitSide;              // side to leave by; -1 = the route ends here
};
std::vector<RouteStep> FullRoute();
// Plays the route from the live state; false when the search gave up (the
// reason on stderr).
bool PlayRoute(const std::vector<RouteStep>& route, int difficulty);
// Writes the route so far to routeOutputPath (at every room's entry, so a
// stopped search leaves what it found); nothing when the path is empty.
extern std::string routeOutputPath;
void WriteRouteSoFar(int difficulty);

// Replays a route script from the live state (program start) as long as it
// follows the route; then goes back to the entry of the room where it broke
// (or where it ended) and sets *from to that room's step; with fromRoom, to
// the entry of that room if the script got there first. False when the
// script cannot be read.
bool ResumeRoute(const std::string& path, const std::vector<RouteStep>& route, size_t* from, int fromRoom = 0);
// Replays a route script from the live state as long as it follows the route
// and leaves the state where it stopped: *step is the last route step reached,
// *entry the state on entering its room.
// With `entries`, the state on entering each room of the route is kept too.
bool ReplayRoute(const std::string& path, const std::vector<RouteStep>& route, size_t* step,
                 Checkpoint* entry, std::vector<Checkpoint>* entries = nullptr);

// ---- Report ----

// Replays the route script given for each difficulty (or, without one,
// searches a route) and writes report.csv and one plot per difficulty into
// dir. A replayed route counts as finished when it reaches the route's end.
bool RunReport(const std::string& gameDir, const std::string& dir,
               const std::map<int, std::string>& routes);

// ---- The human model ----

// A first-time player's reactions: it acts on what it saw delayMs ago, every
// press and release is off by a random error of about timingErrorMs (a
// standard deviation) and every hold by about holdErrorPct percent.
struct HumanOptions {
  int delayMs = 200;
  int timingErrorMs = 60;
  int holdErrorPct = 15;
  int runs = 50;                  // attempts per room and difficulty
  int attemptSeconds = 120;       // an attempt that takes longer is stuck
  uint64_t seed = 1;
  int jobs = 1;                   // difficulties played at once, each in a process of its own
  std::vector<int> rooms;         // empty: every room of the route
  std::vector<int> difficulties;  // those with a route
};
// Plays every chosen room of each difficulty's route from its entry (the
// route's own state there) `runs` times with the human model; writes
// human.csv, human.md (the table and the expected first playthrough) and
// human.png (the curve over the rooms) into dir.
bool RunHumanReport(const std::string& gameDir, const std::string& dir,
                    const std::map<int, std::string>& routes, const HumanOptions& options);
