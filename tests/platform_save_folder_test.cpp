// The save folder's lock, the user's data folder and asset files that are
// not what they should be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/file_io.h"
#include "platform/platform.h"

bool FindUserDataFolder(std::string* folder, std::string* why);

namespace {

namespace fs = std::filesystem;

class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("morvane-lock-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    platformOptions.saveDir = folder.string();
  }
  void TearDown() override {
    PlatformShutdown();
    fs::remove_all(folder);
    platformOptions = PlatformOptions{};
  }
  // Whether another holder could take the folder's lock now.
  bool LockIsFree() {
    int fd = open((folder / "morvane.lock").c_str(), O_RDWR | O_CREAT, 0644);
    bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
  }
  bool FolderLockIsFree() {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
  }
  fs::path folder;
};

// The running game holds its folder; another copy is refused with a plain
// line, and touches nothing there (not even what a crashed save left).
TEST_F(SaveFolder, OneCopyAtATime) {
  ASSERT_EQ(PlatformStartup(), 0);
  EXPECT_FALSE(LockIsFree());
  // The lock file deleted under the running game lets nobody in: the
  // folder itself is locked.
  fs::remove(folder / "morvane.lock");
  EXPECT_FALSE(FolderLockIsFree());
  std::string why;
  EXPECT_TRUE(SaveFolderStillLocked(&why)) << why;
  PlatformShutdown();
  EXPECT_TRUE(LockIsFree());
  EXPECT_TRUE(FolderLockIsFree());

  int holder = open((folder / "morvane.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  std::string stale = TemporaryPathFor((folder / "file1.dat").string());
  std::ofstream(stale) << "a save under way";
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlatformStartup(), -1);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SaveFolderRefused());
  EXPECT_NE(said.find("another copy of the game is using it"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(stale));
  close(holder);

  ASSERT_EQ(PlatformStartup(), 0);  // the other copy has ended
  EXPECT_FALSE(SaveFolderRefused());
  EXPECT_FALSE(fs::exists(stale));
}

// The user's data folder comes from XDG_DATA_HOME, else HOME; an empty or
// relative value names no folder (never the root, never the working folder).
TEST(UserDataFolder, FromTheEnvironment) {
  const struct {
    std::optional<std::string> data, home;
    const char* expected;  // "" = no folder
  } cases[] = {
      {"/x/data", "/home/p", "/x/data/morvane/morvane/"},
      {std::nullopt, "/home/p", "/home/p/.local/share/morvane/morvane/"},
      {"", "/home/p", "/home/p/.local/share/morvane/morvane/"},
      {"relative", "/home/p", "/home/p/.local/share/morvane/morvane/"},
      {"", std::nullopt, ""},
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "", ""},
      {"relative", "also/relative", ""},
  };
  std::optional<std::string> saved[2];
  const char* names[2] = {"XDG_DATA_HOME", "HOME"};
  for (int i = 0; i < 2; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  for (const auto& c : cases) {
    const std::optional<std::string>* values[2] = {&c.data, &c.home};
    for (int i = 0; i < 2; ++i) {
      if (*values[i]) setenv(names[i], (*values[i])->c_str(), 1);
      else unsetenv(names[i]);
    }
    std::string folder, why;
    bool found = FindUserDataFolder(&folder, &why);
    EXPECT_EQ(found, c.expected[0] != '\0') << c.expected;
    if (found) {
      EXPECT_EQ(folder, c.expected);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    else unsetenv(names[i]);
  }
}

// Whatever stands in the overlay under an asset's name is the file meant,
// even when it is not a regular file (then named when opened, as in the game
// folder), never passed over for the game folder's copy.
TEST(AssetFiles, TheOverlayHoldsTheFileEvenWhenItIsNoRegularFile) {
  fs::path overlay = fs::temp_directory_path() / ("morvane-overlay-test-" + std::to_string(getpid()));
  fs::create_directories(overlay / "bmap");
  fs::create_directories(overlay / "data");
  ASSERT_EQ(mkfifo((overlay / "bmap" / "face.bmp").c_str(), 0600), 0);
  fs::create_directory(overlay / "data" / "1.col");
  platformOptions = PlatformOptions{};
  platformOptions.dataDir = overlay.string();
  EXPECT_EQ(ResolveAssetPath("bmap\\face.bmp"), (overlay / "bmap" / "face.bmp").string());
  EXPECT_EQ(ResolveAssetPath("data\\1.col"), (overlay / "data" / "1.col").string());
  EXPECT_NE(ResolveAssetPath("bmap\\lifeb.bmp").find("lifeb.bmp"), std::string::npos);
  EXPECT_EQ(ResolveAssetPath("bmap\\lifeb.bmp").find(overlay.string()), std::string::npos);
  platformOptions = PlatformOptions{};
  fs::remove_all(overlay);
}

// Asset files are read only when they are regular files of a sane size; any
// other is named once, without blocking on a FIFO.
TEST(AssetFiles, OnlyRegularFilesOfASaneSizeAndEachNamedOnce) {
  fs::path dir = fs::temp_directory_path() / ("morvane-assets-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.wav");
  std::ofstream(dir / "big.col") << std::string(2000, '1');
  std::ofstream(dir / "good.col") << "0120";
  const struct {
    const char* name;
    size_t limit;
    const char* said;  // "" = read, nothing said
  } cases[] = {
      {"fifo.bmp", 1000, "not a regular file"},  {"folder.wav", 1000, "not a regular file"},
      {"big.col", 1000, "too large"},            {"missing.bmp", 1000, "missing"},
      {"good.col", 1000, ""},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    std::string path = (dir / c.name).string();
    for (int attempt = 0; attempt < 2; ++attempt) {
      testing::internal::CaptureStderr();
      bool read = ReadAssetFile(path, c.limit, &bytes);
      std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(read, c.said[0] == '\0') << c.name;
      if (attempt == 0 && c.said[0] != '\0') {
        EXPECT_NE(said.find(path + ": " + c.said), std::string::npos) << said;
      } else {
        EXPECT_EQ(said, "") << c.name << " said again: " << said;
      }
    }
    if (c.said[0] == '\0') {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0120");
    }
  }
  fs::remove_all(dir);
}

}  // namespace
