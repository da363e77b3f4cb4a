// Notices drawn by the real program headless: a damaged settings file and an
// unreadable save each show a line over the bottom of the frame for about
// three seconds; the rest of the frame, and the frame once the line is gone,
// stay as the game drew them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kBandTop = 440;  // one line of notice: 36 pixels and a margin of 4

bool RunGame(std::vector<std::string> args) {
  std::string game = std::string(MORVANE_GAME_DIR) + "/morvane";
  args.insert(args.begin(), game);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The picture's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<uint32_t> ReadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb || argb->w != kWidth || argb->h != kHeight) return {};
  std::vector<uint32_t> pixels(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = row[x] & 0xFFFFFF;
  }
  SDL_FreeSurface(argb);
  return pixels;
}

class NoticeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    work = fs::temp_directory_path() / ("morvane-notice-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "plain");
  }
  void TearDown() override { fs::remove_all(work); }

  // The last frame of a run of `frames` with the save folder `saves`.
  std::vector<uint32_t> Shot(const std::string& saves, int frames, const std::string& script = "") {
    std::string shot = (work / (saves + "-" + std::to_string(frames) + ".png")).string();
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames),
                                     "--save-dir", (work / saves).string(), "--screenshot", shot};
    if (!script.empty()) {
      std::ofstream((work / "input.txt").string()) << script;
      args.insert(args.end(), {"--input", (work / "input.txt").string()});
    }
    EXPECT_TRUE(RunGame(args)) << saves;
    return ReadPng(shot);
  }

  fs::path work;
};

// Pixels of the lettering's light ink (ivory to amber) in rows [top, bottom).
int InkPixels(const std::vector<uint32_t>& frame, int top, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint32_t p = frame[y * kWidth + x];
      if (((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 150) ink += 1;
    }
  return ink;
}

int DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int top,
                    int bottom) {
  int differing = 0;
  for (int i = top * kWidth; i < bottom * kWidth; ++i) differing += a[i] != b[i];
  return differing;
}

TEST_F(NoticeScreen, ADamagedSettingsFileShowsForAboutThreeSeconds) {
  fs::create_directories(work / "damaged");
  std::ofstream((work / "damaged" / "settings.json").string()) << "{\"fullScreen\": tru";
  // The loading screen loads the glyphs at its 128th frame: the line shows
  // from there, 600 frames of 5 ms.
  std::vector<uint32_t> noticed = Shot("damaged", 300), plain = Shot("plain", 300);
  ASSERT_FALSE(noticed.empty());
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(fs::exists(work / "damaged" / "settings.json.bad"));
  EXPECT_EQ(DifferingPixels(noticed, plain, 0, kBandTop), 0);
  EXPECT_GT(DifferingPixels(noticed, plain, kBandTop, kHeight), kWidth * (kHeight - kBandTop) / 2);
  // The title's prompt reaches into the band: the line's letters are more.
  EXPECT_GT(InkPixels(noticed, kBandTop, kHeight), InkPixels(plain, kBandTop, kHeight) + 1000);

  // Past its time the frame is the game's own again.
  std::vector<uint32_t> later = Shot("damaged", 800), plainLater = Shot("plain", 800);
  EXPECT_EQ(DifferingPixels(later, plainLater, 0, kHeight), 0);
}

TEST_F(NoticeScreen, AnUnreadableSaveShowsItsReason) {
  fs::create_directories(work / "unreadable" / "file1.dat");  // a folder: no file to read
  const std::string toFiles = "300 B2\n301 -\n304 B2\n305 -\n";  // GAME MODE
  std::vector<uint32_t> noticed = Shot("unreadable", 330, toFiles);
  std::vector<uint32_t> plain = Shot("plain", 330, toFiles);
  ASSERT_FALSE(noticed.empty());
  ASSERT_FALSE(plain.empty());
  EXPECT_GT(InkPixels(noticed, kBandTop, kHeight), InkPixels(plain, kBandTop, kHeight) + 1000);
}

}  // namespace
