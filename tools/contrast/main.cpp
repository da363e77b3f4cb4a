// contrastcheck: can a player see every threat at a glance?
//
//   contrastcheck GAME_DIR WORK_DIR [FIRST_ROOM LAST_ROOM]
//
// Every screen of every room is played headless twice with the same input:
// once as it is, once with the threats' pictures (the enemies, their shots
// and the spike blocks) made wholly transparent through a --data-dir
// overlay. Pictures are not game state, so both runs are the same game, and
// the pixels where the two screenshots differ are the threats exactly as
// drawn in play: through their opacity, under the water, over the panels.
// Each threat's outline is weighed against the background behind it: an
// outline pixel reads when it (or the pixel just inside it) stands at least
// 7:1 against that background by the luminance contrast of the web's
// accessibility guidelines, or differs clearly from it in hue. A threat
// reads when at least half its outline does. Against a background of middle
// luminance (0.1 to 0.3) no colour at all stands 7:1, so the table also says
// how much of the outlines lies where 7:1 could be reached.
//
// The hue rule: both colours have a hue (a CIELAB chroma of 20 or more; a
// grey or a near-black has none, and its hue angle means nothing) and their
// CIELAB hue angles lie 60 degrees or more apart. At the least chroma that
// is a hue difference (CIELAB's delta H) of 20, several times the smallest
// difference an eye sees side by side. It weighs the colours as drawn, after
// the threat's opacity and the water, so a faint threat's washed-out hue
// counts as washed out.
//
// A waiting wraith is drawn fainter than a moving one, and the game's state
// does not say which an ambushing wraith is doing, so the rooms with one are
// played a third time with only the waiting wraith's pictures made
// transparent: a threat whose pixels differ there is a waiting wraith.
//
// One line per area and kind, then the least readable threats found.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "world/room_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kScreen = 640;
constexpr double kLeastContrast = 7.0;     // the guidelines' enhanced level
constexpr double kLeastHueDegrees = 60.0;  // a clear change of hue (CIELAB's angle)...
constexpr double kLeastChroma = 20.0;      // ...between colours that have one
constexpr double kReadableShare = 0.5;     // of a threat's outline
constexpr int kSmallestThreat = 10;        // pixels; fewer is a sliver at the screen's edge
constexpr float kLabelReach = 48;          // a threat this near an enemy's centre is that enemy
constexpr int kWorstShown = 20;
constexpr int kParallelGames = 2;

// Screenshots after this many frames (play starts at 256): the enemies
// woken, then firing and moving.
constexpr int kShotFrames[] = {330, 560, 800};
// The player stands where the warp puts it, not attacking.
constexpr int kWarpY = 200, kWarpScreenX = 320;

// Pictures that are not threats keep their look in both runs.
const char* const kKept[] = {"acoall", "areaall", "attack", "bakuall", "boom",    "buki",   "coin1",  "coin2",
                             "coin3",  "face",    "fontb",  "fontm",   "khaneall", "lazer", "lifeb",  "lifeia",
                             "lifeib", "lifeic",  "lifem",  "mallt1",  "mallt2",  "mallt3", "quilmor", "swordall1",
                             "swordall2", "swordall3", "tatiaco", "yajiallt"};

// The wraith sheets' waiting cells: the first cells of each sheet (64-pixel
// cells in rallf1-3, 128-pixel ones in brallf1-3, eight across).
constexpr int kWaitingCells = 20, kWaitingCellsLarge = 10;
constexpr int kSheetAcross = 8;

struct Shot {
  int room, screen, frames;
  fs::path seen, bare, state;
  fs::path waiting;  // the third run's screenshot, for rooms with an ambushing wraith
};

struct Threat {
  int room, screen, frames;
  std::string label;
  double contrast;  // median over its outline
  double readable;  // share of its outline that reads
  double reachable; // share of its outline where some colour could stand 7:1 at all
  // Its outline pixels that do not read, by what lies behind them: dark
  // (where white stands 7:1), light (where black does), a middle luminance
  // with a hue, and a middle grey, where neither luminance nor hue can read.
  int missed[4] = {0, 0, 0, 0};
  int outline = 0;
};

enum Behind { kDark, kLight, kMidHue, kMidGrey };

double Linear(int channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Uint32 rgb) {
  return 0.2126 * Linear((rgb >> 16) & 255) + 0.7152 * Linear((rgb >> 8) & 255) + 0.0722 * Linear(rgb & 255);
}

double Contrast(Uint32 a, Uint32 b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour's lightness, chroma and hue angle in CIELAB (D65 white).
struct Lch {
  double l, c, h;
};

Lch ToLch(Uint32 rgb) {
  double r = Linear((rgb >> 16) & 255), g = Linear((rgb >> 8) & 255), b = Linear(rgb & 255);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
         z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  double fx = f(x), fy = f(y), fz = f(z);
  double aa = 500 * (fx - fy), bb = 200 * (fy - fz);
  return {116 * fy - 16, std::hypot(aa, bb), std::atan2(bb, aa) * 180 / 3.141592653589793};
}

// Two colours that both have a hue, and hues far apart.
bool ClearHue(Uint32 a, Uint32 b) {
  Lch x = ToLch(a), y = ToLch(b);
  if (x.c < kLeastChroma || y.c < kLeastChroma) return false;
  double d = std::fabs(x.h - y.h);
  return std::min(d, 360 - d) >= kLeastHueDegrees;
}

// Black stands 7:1 against a background of luminance 0.3 or more, white
// against one of 0.1 or less; between them no colour does, and only a hue
// can tell a threat from its background.
bool SevenToOnePossible(Uint32 behind) {
  double l = Luminance(behind);
  return (1.0 + 0.05) / (l + 0.05) >= kLeastContrast || (l + 0.05) / 0.05 >= kLeastContrast;
}

Behind Classify(Uint32 behind) {
  double l = Luminance(behind);
  if ((l + 0.05) / 0.05 >= kLeastContrast) return kLight;
  if ((1.0 + 0.05) / (l + 0.05) >= kLeastContrast) return kDark;
  return ToLch(behind).c >= kLeastChroma ? kMidHue : kMidGrey;
}

bool Reads(Uint32 drawn, Uint32 behind) { return Contrast(drawn, behind) >= kLeastContrast || ClearHue(drawn, behind); }

bool AmbusherIn(const nlohmann::json& state) {
  for (const auto& e : state["enemies"])
    if (e["kind"] == "rallf" && (e["mode"].get<int>() % 10 == 6 || e["mode"].get<int>() % 10 == 7)) return true;
  return false;
}

// The third run's overlay: the wraith sheets with their waiting cells made
// transparent, every other picture as it is.
bool MakeWaitingOverlay(const fs::path& gameDir, const fs::path& overlay) {
  fs::create_directories(overlay / "bmap");
  for (const auto& entry : fs::directory_iterator(gameDir / "bmap")) {
    std::string stem = entry.path().stem().string();
    bool large = stem.rfind("brallf", 0) == 0;
    if (!large && stem.rfind("rallf", 0) != 0) continue;
    SDL_Surface* loaded = SDL_LoadBMP(entry.path().string().c_str());
    if (!loaded) return false;
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!sheet) return false;
    const int cell = sheet->w / kSheetAcross, cells = large ? kWaitingCellsLarge : kWaitingCells;
    for (int i = 0; i < cells; ++i) {
      SDL_Rect r = {(i % kSheetAcross) * cell, (i / kSheetAcross) * cell, cell, cell};
      SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, 255, 0, 255));
    }
    bool saved = SDL_SaveBMP(sheet, (overlay / "bmap" / entry.path().filename()).string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    if (!saved) return false;
  }
  return true;
}

// The overlay: every threat picture of the game folder as a wholly
// transparent picture of the same size.
bool MakeBareOverlay(const fs::path& gameDir, const fs::path& overlay) {
  fs::create_directories(overlay / "bmap");
  for (const auto& entry : fs::directory_iterator(gameDir / "bmap")) {
    std::string stem = entry.path().stem().string();
    if (std::find(std::begin(kKept), std::end(kKept), stem) != std::end(kKept)) continue;
    SDL_Surface* picture = SDL_LoadBMP(entry.path().string().c_str());
    if (!picture) return false;
    SDL_Surface* bare = SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(bare, nullptr, SDL_MapRGB(bare->format, 255, 0, 255));
    bool saved = SDL_SaveBMP(bare, (overlay / "bmap" / entry.path().filename()).string().c_str()) == 0;
    SDL_FreeSurface(bare);
    SDL_FreeSurface(picture);
    if (!saved) return false;
  }
  return true;
}

pid_t StartGame(const fs::path& game, const Shot& shot, const fs::path* overlay, const fs::path& screenshot) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<std::string> args = {game.string(), "--headless", "--frames", std::to_string(shot.frames), "--warp",
                                   std::to_string(shot.room) + "," + std::to_string(kRoomLeftEdge + kScreen * shot.screen) +
                                       "," + std::to_string(kWarpY) + "," + std::to_string(kWarpScreenX),
                                   "--screenshot", screenshot.string()};
  if (overlay) args.insert(args.end(), {"--data-dir", overlay->string()});
  else args.insert(args.end(), {"--dump-state", shot.state.string()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
  execv(game.c_str(), argv.data());
  _exit(127);
}

struct Run {
  const Shot* shot;
  const fs::path* overlay;  // none: the game as it is, dumping its state
  fs::path screenshot;
};

// Plays the runs, a few games at a time.
bool PlayAll(const fs::path& game, const std::vector<Run>& runs) {
  std::vector<pid_t> running;
  bool ok = true;
  auto reap = [&] {
    int status = 0;
    waitpid(running.front(), &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    running.erase(running.begin());
  };
  for (const Run& run : runs) {
    if (static_cast<int>(running.size()) >= kParallelGames) reap();
    running.push_back(StartGame(game, *run.shot, run.overlay, run.screenshot));
  }
  while (!running.empty()) reap();
  return ok;
}

std::vector<Uint32> ReadScreenshot(const fs::path& path) {
  std::vector<Uint32> pixels;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return pixels;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb || argb->w != kWidth || argb->h != kHeight) return pixels;
  pixels.resize(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[y * kWidth + x] = static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
  SDL_FreeSurface(argb);
  return pixels;
}

// The enemy nearest a threat's centre names it; a threat with none near is
// a shot. (A waiting wraith is named by its pixels, in Measure.)
std::string Label(const nlohmann::json& state, float cx, float cy) {
  float camera = state.value("cameraX", 0.0f), best = kLabelReach * kLabelReach;
  std::string label = "shot";
  for (const auto& e : state["enemies"]) {
    if (e["kind"] == "yajiallt") continue;  // the arrow sign is no threat (and is drawn in both runs)
    float dx = e["x"].get<float>() - camera - cx, dy = e["y"].get<float>() - cy;
    float reach = e["large"].get<int>() ? 2 * kLabelReach : kLabelReach;
    if (dx * dx + dy * dy < std::min(best, reach * reach)) {
      best = dx * dx + dy * dy;
      label = e["kind"].get<std::string>() + (e["large"].get<int>() ? " (large)" : "");
    }
  }
  return label;
}

void Measure(const Shot& shot, std::vector<Threat>& threats) {
  std::vector<Uint32> seen = ReadScreenshot(shot.seen), bare = ReadScreenshot(shot.bare);
  if (seen.empty() || bare.empty()) return;
  std::vector<Uint32> waiting = shot.waiting.empty() ? seen : ReadScreenshot(shot.waiting);
  if (waiting.empty()) return;
  nlohmann::json state;
  std::ifstream(shot.state) >> state;
  auto inThreat = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight && seen[y * kWidth + x] != bare[y * kWidth + x];
  };
  std::vector<int> blob(kWidth * kHeight, -1);
  int blobs = 0;
  for (int start = 0; start < kWidth * kHeight; ++start) {
    if (blob[start] >= 0 || !inThreat(start % kWidth, start / kWidth)) continue;
    // Gather one threat (8-connected), then weigh its outline.
    std::vector<int> pixels = {start}, edge;
    blob[start] = blobs;
    for (size_t i = 0; i < pixels.size(); ++i) {
      int x = pixels[i] % kWidth, y = pixels[i] / kWidth;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (inThreat(x + dx, y + dy) && blob[(y + dy) * kWidth + x + dx] < 0) {
            blob[(y + dy) * kWidth + x + dx] = blobs;
            pixels.push_back((y + dy) * kWidth + x + dx);
          }
    }
    ++blobs;
    if (static_cast<int>(pixels.size()) < kSmallestThreat) continue;
    float cx = 0, cy = 0;
    for (int p : pixels) cx += p % kWidth, cy += p / kWidth;
    cx /= pixels.size(), cy /= pixels.size();
    auto isEdge = [&](int x, int y) {
      return !inThreat(x - 1, y) || !inThreat(x + 1, y) || !inThreat(x, y - 1) || !inThreat(x, y + 1);
    };
    std::vector<double> contrasts;
    int reading = 0, reachable = 0;
    int missed[4] = {0, 0, 0, 0};
    for (int p : pixels) {
      int x = p % kWidth, y = p / kWidth;
      if (!isEdge(x, y)) continue;
      // The outline pixel or one just inside it, against what lies behind.
      Uint32 behind = bare[p];
      double best = Contrast(seen[p], behind);
      bool reads = Reads(seen[p], behind);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (inThreat(x + dx, y + dy) && !isEdge(x + dx, y + dy)) {
            Uint32 inside = seen[(y + dy) * kWidth + x + dx];
            best = std::max(best, Contrast(inside, behind));
            reads = reads || Reads(inside, behind);
          }
      contrasts.push_back(best);
      reading += reads;
      if (!reads) ++missed[Classify(behind)];
      reachable += SevenToOnePossible(behind);
    }
    if (contrasts.empty()) continue;
    int waitingPixels = 0;
    for (int p : pixels) waitingPixels += seen[p] != waiting[p];
    std::string label = 2 * waitingPixels > static_cast<int>(pixels.size()) ? "rallf (waiting)" : Label(state, cx, cy);
    if (label == "rallf (waiting)" && Label(state, cx, cy) == "rallf (large)") label = "rallf (large, waiting)";
    std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
    threats.push_back({shot.room, shot.screen, shot.frames, label, contrasts[contrasts.size() / 2],
                       static_cast<double>(reading) / contrasts.size(),
                       static_cast<double>(reachable) / contrasts.size(),
                       {missed[0], missed[1], missed[2], missed[3]},
                       static_cast<int>(contrasts.size())});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: contrastcheck GAME_DIR WORK_DIR [FIRST_ROOM LAST_ROOM]\n");
    return 2;
  }
  const fs::path gameDir = argv[1], work = argv[2];
  int first = argc == 5 ? std::atoi(argv[3]) : 1, last = argc == 5 ? std::atoi(argv[4]) : kRoomCount;
  if (first < 1 || last > kRoomCount || first > last) {
    std::fprintf(stderr, "contrastcheck: rooms 1 to %d\n", kRoomCount);
    return 2;
  }
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  fs::remove_all(work);
  fs::create_directories(work / "shots");
  const fs::path overlay = work / "bare", waitingOverlay = work / "waiting";
  if (!MakeBareOverlay(gameDir, overlay) || !MakeWaitingOverlay(gameDir, waitingOverlay)) {
    std::fprintf(stderr, "contrastcheck: cannot make the overlays in %s\n", work.string().c_str());
    return 1;
  }
  std::vector<Shot> shots;
  for (int room = first; room <= last; ++room)
    for (int screen = 0; kRoomLeftEdge + kScreen * screen <= kRooms[room].rightScrollLimit; ++screen)
      for (int frames : kShotFrames) {
        std::string name = std::to_string(room) + "_" + std::to_string(screen) + "_" + std::to_string(frames);
        shots.push_back({room, screen, frames, work / "shots" / (name + ".png"), work / "shots" / (name + "_bare.png"),
                         work / "shots" / (name + ".json"), {}});
      }
  std::vector<Run> runs;
  for (const Shot& shot : shots) {
    runs.push_back({&shot, nullptr, shot.seen});
    runs.push_back({&shot, &overlay, shot.bare});
  }
  bool played = PlayAll(gameDir / "morvane", runs);
  // The third runs, where the state shows an ambushing wraith.
  runs.clear();
  for (Shot& shot : shots) {
    nlohmann::json state;
    std::ifstream(shot.state) >> state;
    if (!state.is_object() || !AmbusherIn(state)) continue;
    shot.waiting = shot.state;
    shot.waiting.replace_extension().concat("_waiting.png");
    runs.push_back({&shot, &waitingOverlay, shot.waiting});
  }
  if (!played || !PlayAll(gameDir / "morvane", runs)) {
    std::fprintf(stderr, "contrastcheck: a game did not end cleanly\n");
    return 1;
  }
  std::vector<Threat> threats;
  for (const Shot& shot : shots) Measure(shot, threats);

  // One line per area and kind: how many threats were seen, the median and
  // the lowest outline contrast, the share that read, and the share of
  // their outlines where 7:1 could be reached at all.
  std::map<std::pair<int, std::string>, std::vector<const Threat*>> groups;
  for (const Threat& t : threats) groups[{kRooms[t.room].area, t.label}].push_back(&t);
  std::printf("%-4s %-18s %6s %9s %9s %8s %10s\n", "area", "threat", "seen", "median", "lowest", "read", "7:1 room");
  for (auto& [key, list] : groups) {
    std::vector<double> c;
    int read = 0;
    double room = 0;
    for (const Threat* t : list) c.push_back(t->contrast), read += t->readable >= kReadableShare, room += t->reachable;
    std::sort(c.begin(), c.end());
    std::printf("%-4d %-18s %6zu %8.1f:1 %7.1f:1 %7.0f%% %9.0f%%\n", key.first, key.second.c_str(), list.size(),
                c[c.size() / 2], c.front(), 100.0 * read / list.size(), 100.0 * room / list.size());
  }
  // Where the outlines that do not read lie: the lever for each kind (a
  // brighter inner ring for dark backgrounds, a darker edge for light ones,
  // a hue for middle ones; a middle grey defeats every picture).
  std::printf("\noutline pixels that do not read, by what lies behind (share of all outline pixels)\n");
  std::printf("%-4s %-18s %7s %7s %7s %7s\n", "area", "threat", "dark", "light", "mid hue", "mid grey");
  for (auto& [key, list] : groups) {
    double missed[4] = {0, 0, 0, 0}, all = 0;
    for (const Threat* t : list) {
      for (int k = 0; k < 4; ++k) missed[k] += t->missed[k];
      all += t->outline;
    }
    std::printf("%-4d %-18s %6.0f%% %6.0f%% %6.0f%% %7.0f%%\n", key.first, key.second.c_str(), 100 * missed[0] / all,
                100 * missed[1] / all, 100 * missed[2] / all, 100 * missed[3] / all);
  }
  std::vector<const Threat*> worst;
  for (const Threat& t : threats) worst.push_back(&t);
  std::sort(worst.begin(), worst.end(), [](const Threat* a, const Threat* b) { return a->readable < b->readable; });
  std::printf("\nleast readable (room, screen, frame: threat, outline contrast, share of the outline that reads)\n");
  for (int i = 0; i < std::min<int>(kWorstShown, worst.size()); ++i)
    std::printf("  room %2d screen %d frame %3d: %-18s %5.1f:1 %4.0f%%\n", worst[i]->room, worst[i]->screen,
                worst[i]->frames, worst[i]->label.c_str(), worst[i]->contrast, 100 * worst[i]->readable);
  int read = 0;
  for (const Threat& t : threats) read += t.readable >= kReadableShare;
  std::printf("\n%d of %zu threats seen read at a glance\n", read, threats.size());
  IMG_Quit();
  SDL_Quit();
  return 0;
}
