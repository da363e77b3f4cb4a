// The hints of a new game: which shows at which frame of the recorded full
// game, with the player's own buttons named.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/game.h"
#include "app/run_options.h"
#include "core/input.h"
#include "front/hints.h"
#include "front/key_config.h"
#include "platform/platform.h"
#include "platform/settings.h"

namespace {

// The recorded full game with the jump button's bit moved from button 2 to
// button 5 in every word: with jump configured on button 5 it plays the
// same game.
std::string FullGameWithJumpOnButton5() {
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/tests/replay/full_game.input");
  std::string text, line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long long frame;
    std::string word;
    if (!(fields >> frame >> word) || word.rfind("0x", 0) != 0) {
      text += line + "\n";
      continue;
    }
    unsigned long bits = std::stoul(word, nullptr, 16);
    if (bits & ButtonBit(2)) bits = (bits & ~ButtonBit(2)) | ButtonBit(5);
    std::ostringstream out;
    out << frame << " 0x" << std::hex << bits << "\n";
    text += out.str();
  }
  return text;
}

class Hints : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("morvane-hints-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "saves");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Plays the script headless from program start for `frames` frames, in a
  // child process (a game played before in this process would leave globals
  // of its own behind), and returns the hints it showed.
  std::vector<ShownHint> Play(const std::string& script, long long frames,
                              const WarpPoint& warp = WarpPoint{}) {
    std::ofstream(dir / "script.txt") << script;
    std::filesystem::path out = dir / "hints.txt";
    std::filesystem::remove(out);
    pid_t child = fork();
    if (child == 0) {
      platformOptions = PlatformOptions{};
      platformOptions.headless = true;
      platformOptions.dataDir = MORVANE_GAME_DIR;
      platformOptions.saveDir = (dir / "saves").string();
      if (!script.empty()) platformOptions.inputScript = (dir / "script.txt").string();
      platformOptions.frameLimit = frames;
      runOptions = RunOptions{};
      runOptions.warp = warp;
      if (StartProgram() != 0) _exit(1);
      RunMainLoop();
      EndProgram();
      std::ofstream file(out);
      for (const ShownHint& shown : ShownHints())
        file << shown.frame << " " << shown.hint << " " << shown.line << "\n";
      file.close();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<ShownHint> hints;
    std::ifstream in(out);
    long long frame;
    int hint;
    while (in >> frame >> hint) {
      std::string line;
      std::getline(in >> std::ws, line);
      hints.push_back({frame, static_cast<Hint>(hint), line});
    }
    return hints;
  }
  std::filesystem::path dir;
};

// Jump moved to button 5 (the S key) plays the same recorded game; the hints
// come at the same frames, naming S instead of X.
TEST_F(Hints, EachShowsOnceWhenItAppliesNamingTheConfiguredButtons) {
  struct Expected {
    long long frame;
    Hint hint;
    const char* line;
  };
  const Expected standard[] = {
      {743, HintMoveAndJump, "ARROWS MOVE, X JUMPS"},         // the first frame of play
      {2845, HintDropThrough, "DOWN + X DROPS THROUGH"},      // room 1's platform
      {6255, HintGlide, "HOLD X IN THE AIR TO GLIDE"},        // room 3's gap
      {7325, HintWeaponChange, "C CHANGES WEAPON"},           // the second weapon, room 3
  };
  const Expected moved[] = {
      {743, HintMoveAndJump, "ARROWS MOVE, S JUMPS"},
      {2845, HintDropThrough, "DOWN + S DROPS THROUGH"},
      {6255, HintGlide, "HOLD S IN THE AIR TO GLIDE"},
      {7325, HintWeaponChange, "C CHANGES WEAPON"},
  };
  constexpr long long kFrames = 20000;
  for (bool jumpOnS : {false, true}) {
    std::filesystem::remove_all(dir / "saves");  // file 1 saved by the run before: a new game again
    std::filesystem::create_directories(dir / "saves");
    std::string script;
    if (jumpOnS) {
      const unsigned char config[12] = {1, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0};
      std::ofstream(dir / "saves" / "config.dat", std::ios::binary)
          .write(reinterpret_cast<const char*>(config), sizeof config);
      script = FullGameWithJumpOnButton5();
    } else {
      std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/tests/replay/full_game.input");
      script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<ShownHint> shown = Play(script, kFrames);
    const Expected* expected = jumpOnS ? moved : standard;
    ASSERT_EQ(shown.size(), 4u) << "jump on S: " << jumpOnS;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(shown[i].frame, expected[i].frame) << expected[i].line;
      EXPECT_EQ(shown[i].hint, expected[i].hint) << expected[i].line;
      EXPECT_EQ(shown[i].line, expected[i].line);
    }
  }
}

// OPTIONS' HINTS OFF keeps them all away; a game continued or warped into
// is no new game and shows none either.
TEST_F(Hints, NoneWhenTurnedOffOrInAWarpedGame) {
  std::ofstream(dir / "saves" / "settings.json") << R"({"hints": false})";
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/tests/replay/full_game.input");
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(Play(script, 3000).empty());
  std::filesystem::remove(dir / "saves" / "settings.json");
  EXPECT_TRUE(Play("", 1000, WarpPoint{1, 1936, 328, 320}).empty());
}

// The pad's names when the pad was pressed last, the touch controls' while
// they show.
TEST(HintLines, NameTheButtonsOfTheDeviceInUse) {
  jumpMask = ButtonBit(2);
  weaponChangeMask = ButtonBit(3);
  EXPECT_EQ(HintLine(HintMoveAndJump, HintButtons::Pad), "D-PAD MOVES, PAD A JUMPS");
  EXPECT_EQ(HintLine(HintGlide, HintButtons::Pad), "HOLD PAD A IN THE AIR TO GLIDE");
  EXPECT_EQ(HintLine(HintDropThrough, HintButtons::Pad), "DOWN + PAD A DROPS THROUGH");
  EXPECT_EQ(HintLine(HintWeaponChange, HintButtons::Pad), "PAD Y CHANGES WEAPON");
  EXPECT_EQ(HintLine(HintMoveAndJump, HintButtons::Touch), "D-PAD MOVES, JUMP JUMPS");
  EXPECT_EQ(HintLine(HintMoveAndJump, HintButtons::TouchStick), "THE STICK MOVES, JUMP JUMPS");
  EXPECT_EQ(HintLine(HintGlide, HintButtons::Touch), "HOLD JUMP IN THE AIR TO GLIDE");
  EXPECT_EQ(HintLine(HintWeaponChange, HintButtons::Touch), "THE WEAPON BUTTON CHANGES WEAPON");
  weaponChangeMask = ButtonBit(10);
  EXPECT_EQ(HintLine(HintWeaponChange, HintButtons::Keys), "BACKSPACE CHANGES WEAPON");
  weaponChangeMask = ButtonBit(3);
}

}  // namespace
