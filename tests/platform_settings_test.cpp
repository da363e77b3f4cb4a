// The settings file: what it reads, what it refuses, and the flags on top.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless_fixture.h"
#include "platform/file_io.h"
#include "platform/settings.h"

namespace {

bool SameSettings(const Settings& a, const Settings& b) {
  return a.fullScreen == b.fullScreen && a.windowScale == b.windowScale &&
         a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume && a.mute == b.mute;
}

TEST(SettingsText, ReadsWhatItWritesAndKeepsDefaultsForMissingKeys) {
  Settings written{true, 3, 40, 75, true};
  Settings read;
  std::string why;
  ASSERT_TRUE(ParseSettings(SettingsText(written), &read, &why)) << why;
  EXPECT_TRUE(SameSettings(read, written));

  Settings partial;
  ASSERT_TRUE(ParseSettings(R"({"musicVolume": 0, "someLaterKey": [1, 2]})", &partial, &why));
  EXPECT_EQ(partial.musicVolume, 0);
  EXPECT_TRUE(SameSettings(partial, Settings{false, 0, 0, 100, false}));
}

TEST(SettingsText, RefusesDamagedFilesAndKeepsWhatItHad) {
  const struct {
    const char* text;
    const char* reason;  // a word of the reason given
  } cases[] = {
      {"", "JSON"},
      {"{\"fullScreen\": true", "JSON"},
      {"[true, 2]", "JSON"},
      {"\x89PNG\r\n", "JSON"},
      {R"({"fullScreen": "yes"})", "fullScreen"},
      {R"({"fullScreen": 1})", "fullScreen"},
      {R"({"windowScale": 9})", "windowScale"},
      {R"({"windowScale": -1})", "windowScale"},
      {R"({"windowScale": 2.5})", "windowScale"},
      {R"({"musicVolume": 101})", "musicVolume"},
      {R"({"soundVolume": 18446744073709551615})", "soundVolume"},
      {R"({"mute": null})", "mute"},
  };
  for (const auto& c : cases) {
    Settings settings{true, 2, 10, 20, true};
    std::string why;
    EXPECT_FALSE(ParseSettings(c.text, &settings, &why)) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    EXPECT_TRUE(SameSettings(settings, Settings{true, 2, 10, 20, true})) << c.text;
  }
}

class SettingsFile : public HeadlessTest {
 protected:
  std::string Path() { return SavePath(kSettingsFile); }
  void Write(const std::string& text) { std::ofstream(Path(), std::ios::binary) << text; }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(SettingsFile, FlagsOverrideForOneRunOnly) {
  Write(R"({"fullScreen": true, "windowScale": 2, "musicVolume": 60})");
  platformOptions.fullScreen = 0;
  platformOptions.musicVolume = 15;
  platformOptions.mute = 1;
  LoadSettings();
  EXPECT_TRUE(SameSettings(activeSettings, Settings{false, 2, 15, 100, true}));
  EXPECT_TRUE(SameSettings(savedSettings, Settings{true, 2, 60, 100, false}));
  // A change the player makes is written with the file's own values.
  savedSettings.windowScale = 3;
  std::string problem;
  ASSERT_TRUE(SaveSettings(&problem)) << problem;
  Settings reread;
  std::string why;
  ASSERT_TRUE(ParseSettings(Read(Path()), &reread, &why)) << why;
  EXPECT_TRUE(SameSettings(reread, Settings{true, 3, 60, 100, false}));
}

TEST_F(SettingsFile, DamagedFileGivesDefaultsIsReportedOnceAndKeptAside) {
  Write("{\"windowScale\": 40}");
  testing::internal::CaptureStderr();
  LoadSettings();
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SameSettings(activeSettings, Settings{}));
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_NE(report.find("windowScale"), std::string::npos) << report;
  EXPECT_EQ(Read(Path() + ".bad"), "{\"windowScale\": 40}");
  EXPECT_FALSE(std::filesystem::exists(Path()));

  // The next start finds no file: the defaults, and nothing to report.
  testing::internal::CaptureStderr();
  LoadSettings();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(SameSettings(activeSettings, Settings{}));
}

// Damaged copies are numbered: an earlier one is never overwritten.
TEST_F(SettingsFile, DamagedCopiesAreNumberedNeverOverwritten) {
  const std::string damaged[] = {"[1]", "{\"mute\": 3}", std::string(70 * 1024, ' ') + "{}"};
  testing::internal::CaptureStderr();
  for (const std::string& text : damaged) {
    Write(text);
    LoadSettings();
  }
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read(Path() + ".bad"), damaged[0]);
  EXPECT_EQ(Read(Path() + ".bad2"), damaged[1]);
  EXPECT_EQ(Read(Path() + ".bad3"), damaged[2]);
  EXPECT_NE(report.find("longer than"), std::string::npos) << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
}

// A file that cannot be read is not damaged: it may hold the player's
// choices. It is reported, left where it is, and not written over when the
// player changes the window; a FIFO in its place never blocks the game.
TEST_F(SettingsFile, UnreadableFileIsReportedAndNeverReplaced) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Path());
    c.make(Path());
    testing::internal::CaptureStderr();
    LoadSettings();
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot read"), std::string::npos) << c.what << ": " << report;
    EXPECT_TRUE(SameSettings(activeSettings, Settings{})) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path() + ".bad")) << c.what;
    savedSettings.fullScreen = true;
    std::string problem;
    EXPECT_FALSE(SaveSettings(&problem)) << c.what;
    EXPECT_NE(problem.find("left as it is"), std::string::npos) << c.what << ": " << problem;
    EXPECT_FALSE(std::filesystem::is_regular_file(Path())) << c.what;
  }
}

// Every failed write says which step failed.
TEST_F(SettingsFile, FailedWriteSaysItsStep) {
  LoadSettings();
  std::filesystem::create_directory(TemporaryPathFor(Path()));  // no temporary can be made
  savedSettings.windowScale = 2;
  std::string problem;
  EXPECT_FALSE(SaveSettings(&problem));
  EXPECT_NE(problem.find("creating the temporary file"), std::string::npos) << problem;
  EXPECT_FALSE(std::filesystem::exists(Path()));
  std::filesystem::remove(TemporaryPathFor(Path()));
}

TEST_F(SettingsFile, VolumesReachTheDisplayReport) {
  platformOptions.soundVolume = 30;
  LoadSettings();
  SetAudioVolumes(activeSettings.musicVolume, activeSettings.soundVolume, activeSettings.mute);
  DisplayReport shown = ReadDisplayReport();
  EXPECT_EQ(shown.musicVolume, 100);
  EXPECT_EQ(shown.soundVolume, 30);
  EXPECT_FALSE(shown.mute);
  EXPECT_EQ(shown.renderer, "software");
  EXPECT_FALSE(shown.fullScreen);
}

using FrameWait = HeadlessTest;

// Headless runs keep their virtual clock: the frame wait never sleeps.
TEST_F(FrameWait, HeadlessNeverSleeps) {
  int before = NowMillis();
  SleepUntilNearMillis(before + 60000);
  EXPECT_EQ(NowMillis(), before);
}

}  // namespace
