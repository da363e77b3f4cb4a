// The busiest scenes of the game, drawn by the real program headless, are
// pixel for pixel the recorded screenshots in tests/pixels: the flooded caves,
// the crowded rooms, both bosses and the title. A change in how the game
// draws must not move a single pixel (scripts/record_pixels.sh records them
// again after a change that is meant to).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Scene {
  std::string name;
  int room = 0;  // 0: no warp
  int frames = 0;
};

// Names the scene in test listings.
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

std::vector<Scene> Scenes() {
  std::vector<Scene> scenes;
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/tests/pixels/cases.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Scene scene;
    if (fields >> scene.name >> scene.room >> scene.frames) scenes.push_back(scene);
  }
  return scenes;
}

bool RunGame(std::vector<std::string> args) {
  std::string game = std::string(MORVANE_GAME_DIR) + "/morvane";
  args.insert(args.begin(), game);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The picture's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<uint32_t> ReadPng(const std::string& path, int* w, int* h) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return {};
  *w = argb->w;
  *h = argb->h;
  std::vector<uint32_t> pixels(argb->w * argb->h);
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) pixels[y * argb->w + x] = row[x] & 0xFFFFFF;
  }
  SDL_FreeSurface(argb);
  return pixels;
}

class PixelsUnchanged : public ::testing::TestWithParam<Scene> {};

TEST_P(PixelsUnchanged, SceneMatchesItsRecordedScreenshot) {
  const Scene& scene = GetParam();
  const std::string source = MORVANE_SOURCE_DIR;
  const std::string name = "morvane-pixels-" + std::to_string(::getpid()) + "-" + scene.name;
  const std::string shot = (std::filesystem::temp_directory_path() / (name + ".png")).string();
  std::vector<std::string> args = {"--headless", "--frames", std::to_string(scene.frames),
                                   "--screenshot", shot};
  if (scene.room != 0) {
    args.insert(args.end(), {"--warp", std::to_string(scene.room) + ",1920,200,320", "--input",
                             source + "/tests/pixels/busy.txt"});
  }
  ASSERT_TRUE(RunGame(args)) << "the game did not run";
  int w = 0, h = 0, recordedW = 0, recordedH = 0;
  std::vector<uint32_t> drawn = ReadPng(shot, &w, &h);
  std::vector<uint32_t> recorded =
      ReadPng(source + "/tests/pixels/" + scene.name + ".png", &recordedW, &recordedH);
  std::filesystem::remove(shot);
  ASSERT_FALSE(drawn.empty()) << "no screenshot";
  ASSERT_FALSE(recorded.empty()) << "no recorded screenshot";
  ASSERT_EQ(w, recordedW);
  ASSERT_EQ(h, recordedH);
  int differing = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i] != recorded[i]) {
      if (differing++ == 0) {
        firstX = static_cast<int>(i % w);
        firstY = static_cast<int>(i / w);
      }
    }
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PixelsUnchanged, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                           return info.param.name;
                         });

}  // namespace
