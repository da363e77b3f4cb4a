// The difficulty report: per difficulty and per room along the route, the
// frames spent, life lost to hits, lives lost, enemies defeated and shots
// fired; a CSV for reading and a plot per difficulty for looking at.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/session.h"
#include "platform/platform.h"
#include "playtest.h"

namespace {

// Indexed by difficulty 0 to 4, the same range and order that RunReport's loops and the route
// map's keys use.
const char* const kDifficultyNames[] = {"VERY EASY", "EASY", "NORMAL", "HARD", "VERY HARD"};
constexpr int kFramesPerSecond = 200;

// One difficulty's outcome, held apart from the driver because the next StartGame resets the
// driver's figures.
struct Run {
  bool finished = false;
  std::vector<RoomFigures> rooms;
};

// A game that does not start gives an unfinished run with no rooms, so it adds no CSV rows and its
// plot has empty bands.
Run PlayDifficulty(const std::string& gameDir, int difficulty, const std::string& script) {
  Run run;
  if (!StartGame(gameDir, difficulty)) return run;
  std::vector<RouteStep> route = FullRoute();
  if (script.empty()) {
    run.finished = PlayRoute(route, difficulty);
  } else {
    size_t step = 0;
    Checkpoint entry;
    // ReplayRoute also returns true when the replay leaves the route or loses a life, so the step
    // reached must be the last one as well: index 50 for FullRoute's 51 steps.
    run.finished = ReplayRoute(script, route, &step, &entry) && step + 1 == route.size();
  }
  // The figures are part of each Checkpoint, so attempts the search rewound with Restore are not
  // counted here.
  run.rooms = Driver().rooms;
  StopGame();
  return run;
}

// Bars of one figure per room visit, in a band of the picture.
void DrawBand(const std::vector<RoomFigures>& rooms, int top, int height, const char* title,
              uint32_t colour, long long (*value)(const RoomFigures&)) {
  // Starting at 1 keeps the division below valid when every value is zero.
  long long most = 1;
  for (const RoomFigures& r : rooms) most = std::max(most, value(r));
  const int left = 40, width = 590;
  DrawBoxShape(left, top, left + width, top + height, MakeColor(40, 40, 56), 1);
  const int n = std::max<int>(1, static_cast<int>(rooms.size()));
  for (int i = 0; i < static_cast<int>(rooms.size()); ++i) {
    // Both edges are computed from the index, so rounding does not add up along the band: with 51
    // visits, bar 0 spans 40 to 50 and bar 1 starts at 51.
    const int x1 = left + i * width / n, x2 = left + (i + 1) * width / n - 1;
    // The top 16 pixels stay free for the title. In a band 100 high, a value of 5 against a most
    // of 10 gives 5 * 84 / 10 = 42; a very small share rounds to 0 and gets no bar.
    const int h = static_cast<int>(value(rooms[i]) * (height - 16) / most);
    if (h > 0) DrawBoxShape(x1, top + height - h, std::max(x1 + 1, x2), top + height, colour, 1);
  }
  // A most of 1 can mean a real 1 or just the starting value, so zeros are checked separately.
  bool none = true;
  for (const RoomFigures& r : rooms) none = none && value(r) == 0;
  if (none)
    DrawTextFormatted(left + 4, top + 2, MakeColor(255, 255, 255), "%s (none)", title);
  else
    DrawTextFormatted(left + 4, top + 2, MakeColor(255, 255, 255), "%s (most %lld)", title, most);
}

// Needs the platform started, which RunReport does before the first plot.
bool WritePlot(const std::string& path, int difficulty, const Run& run) {
  ClearBackBuffer();
  DrawBoxShape(0, 0, 640, 480, MakeColor(16, 16, 24), 1);
  long long frames = 0;
  int damage = 0, lives = 0;
  for (const RoomFigures& r : run.rooms) {
    frames += r.frames;
    damage += r.damage;
    lives += r.livesLost;
  }
  SetFontSize(14);
  // Minutes and seconds: 25000 frames are 125 seconds, shown as 2:05.
  DrawTextFormatted(8, 6, MakeColor(255, 255, 255), "%s: %s in %lld:%02lld, %d life lost to hits, %d lives lost",
                    kDifficultyNames[difficulty], run.finished ? "finished" : "stopped",
                    frames / kFramesPerSecond / 60, frames / kFramesPerSecond % 60, damage, lives);
  // Whole seconds only, so a visit of under 200 frames counts as 0.
  DrawBand(run.rooms, 30, 100, "seconds per room", MakeColor(90, 170, 255),
           [](const RoomFigures& r) { return r.frames / kFramesPerSecond; });
  DrawBand(run.rooms, 140, 100, "life lost to hits", MakeColor(255, 110, 90),
           [](const RoomFigures& r) { return static_cast<long long>(r.damage); });
  DrawBand(run.rooms, 250, 70, "lives lost", MakeColor(255, 220, 60),
           [](const RoomFigures& r) { return static_cast<long long>(r.livesLost); });
  DrawBand(run.rooms, 330, 70, "enemies defeated", MakeColor(120, 220, 120),
           [](const RoomFigures& r) { return static_cast<long long>(r.defeated); });
  DrawBand(run.rooms, 410, 50, "shots fired", MakeColor(200, 140, 255),
           [](const RoomFigures& r) { return static_cast<long long>(r.shots); });
  // Room numbers under the bars, every few rooms.
  const int n = std::max<int>(1, static_cast<int>(run.rooms.size()));
  SetFontSize(10);
  // The 40 and 590 repeat DrawBand's left and width; change them together or the numbers drift
  // from their bars.
  for (int i = 0; i < n && i < static_cast<int>(run.rooms.size()); i += 4)
    DrawTextFormatted(40 + i * 590 / n, 464, MakeColor(200, 200, 200), "%d", run.rooms[i].room);
  return WriteBackBufferPng(path.c_str());
}

}  // namespace

// The result tells whether the files were written; a route that stopped short does not make it
// false.
bool RunReport(const std::string& gameDir, const std::string& dir,
               const std::map<int, std::string>& routes) {
  // Comes first because a search writes its route file into dir while it is still playing.
  std::filesystem::create_directories(dir);
  Run runs[5];
  for (int d = 0; d < 5; ++d) {
    auto found = routes.find(d);
    // A route searched here is kept beside the report.
    routeOutputPath = dir + "/route" + std::to_string(d) + ".input";
    runs[d] = PlayDifficulty(gameDir, d, found == routes.end() ? "" : found->second);
    routeOutputPath.clear();
  }
  std::FILE* csv = std::fopen((dir + "/report.csv").c_str(), "w");
  if (!csv) return false;
  std::fprintf(csv, "difficulty,visit,room,frames,damage,lives_lost,defeated,shots\n");
  for (int d = 0; d < 5; ++d)
    for (size_t i = 0; i < runs[d].rooms.size(); ++i) {
      // The visit index tells apart two stays in one room, such as room 6, which the route crosses
      // twice.
      const RoomFigures& r = runs[d].rooms[i];
      std::fprintf(csv, "%d,%zu,%d,%lld,%d,%d,%d,%d\n", d, i, r.room, r.frames, r.damage,
                   r.livesLost, r.defeated, r.shots);
    }
  std::fclose(csv);

  // The plots are drawn with the game's own drawing on a headless back buffer.
  platformOptions = PlatformOptions{};
  // The fresh options replace those StartGame left behind, among them drawNothing, which was on
  // for the play.
  platformOptions.headless = true;
  platformOptions.dataDir = gameDir;
  if (!PreparePlatformOptions() || PlatformStartup() != 0) return false;
  bool ok = true;
  // WritePlot stands before the && so that one failed plot does not skip the rest.
  for (int d = 0; d < 5; ++d)
    ok = WritePlot(dir + "/difficulty" + std::to_string(d) + ".png", d, runs[d]) && ok;
  PlatformShutdown();
  for (int d = 0; d < 5; ++d)
    std::printf("%s: %s\n", kDifficultyNames[d], runs[d].finished ? "finished" : "stopped");
  return ok;
}
