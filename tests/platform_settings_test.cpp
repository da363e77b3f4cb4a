// The settings file: what it reads, what it refuses, and the flags on top.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "headless_fixture.h"
#include "platform/file_io.h"
#include "platform/settings.h"

namespace {

Settings Make(bool fullScreen, int windowScale, int musicVolume, int soundVolume, bool mute) {
  Settings settings;
  settings.fullScreen = fullScreen;
  settings.windowScale = windowScale;
  settings.musicVolume = musicVolume;
  settings.soundVolume = soundVolume;
  settings.mute = mute;
  return settings;
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.fullScreen == b.fullScreen && a.windowScale == b.windowScale &&
         a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume && a.mute == b.mute &&
         a.pauseWhenUnfocused == b.pauseWhenUnfocused && a.gameSpeed == b.gameSpeed &&
         a.continueFromThisRoom == b.continueFromThisRoom;
}

TEST(SettingsText, ReadsWhatItWritesAndKeepsDefaultsForMissingKeys) {
  Settings written = Make(true, 3, 40, 75, true);
  written.pauseWhenUnfocused = false;
  written.gameSpeed = 70;
  written.continueFromThisRoom = true;
  Settings read;
  std::string why;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseSettings(SettingsText(written), &read, &why, &problems)) << why;
  EXPECT_TRUE(SameSettings(read, written));
  EXPECT_TRUE(problems.empty());
  EXPECT_NE(SettingsText(written).find(R"("continueFrom": "thisRoom")"), std::string::npos);

  Settings partial;
  ASSERT_TRUE(ParseSettings(R"({"musicVolume": 0})", &partial, &why, &problems));
  EXPECT_TRUE(SameSettings(partial, Make(false, 0, 0, 100, false)));
  EXPECT_TRUE(problems.empty());
}

// Bytes after the object are named, and the object is read as it stands.
TEST(SettingsText, BytesAfterTheObjectAreNamed) {
  const std::string texts[] = {std::string("{\"musicVolume\": 30}\0\0junk", 26),
                               "{\"musicVolume\": 30} {\"mute\": true}",
                               "{\"musicVolume\": 30, \"x\": \"}\"}\n\x89"};
  for (const std::string& text : texts) {
    Settings settings;
    std::string why;
    std::vector<std::string> problems;
    ASSERT_TRUE(ParseSettings(text, &settings, &why, &problems)) << text << ": " << why;
    EXPECT_EQ(settings.musicVolume, 30) << text;
    EXPECT_FALSE(settings.mute) << text;
    bool named = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
      return p.find("after the settings object") != std::string::npos;
    });
    EXPECT_TRUE(named) << text;
  }
}

TEST(SettingsText, RefusesTextThatIsNoObjectAndKeepsWhatItHad) {
  for (const char* text : {"", "{\"fullScreen\": true", "[true, 2]", "\x89PNG\r\n", "42"}) {
    Settings settings = Make(true, 2, 10, 20, true);
    std::string why;
    std::vector<std::string> problems;
    EXPECT_FALSE(ParseSettings(text, &settings, &why, &problems)) << text;
    EXPECT_NE(why.find("JSON"), std::string::npos) << text << ": " << why;
    EXPECT_TRUE(SameSettings(settings, Make(true, 2, 10, 20, true))) << text;
  }
}

// One bad value costs that key alone: it takes its default, the others are
// read, and the problem names the key.
TEST(SettingsText, ABadValueResetsItsKeyAlone) {
  const struct {
    const char* text;
    const char* key;
    Settings expected;  // from {true, 2, 10, 20, true} with the rest of the line read
  } cases[] = {
      {R"({"fullScreen": "yes", "musicVolume": 30})", "fullScreen", Make(false, 2, 30, 20, true)},
      {R"({"fullScreen": 1})", "fullScreen", Make(false, 2, 10, 20, true)},
      {R"({"windowScale": 9, "mute": false})", "windowScale", Make(true, 0, 10, 20, false)},
      {R"({"windowScale": -1})", "windowScale", Make(true, 0, 10, 20, true)},
      {R"({"windowScale": 2.5})", "windowScale", Make(true, 0, 10, 20, true)},
      {R"({"musicVolume": 101, "soundVolume": 0})", "musicVolume", Make(true, 2, 100, 0, true)},
      {R"({"soundVolume": 18446744073709551615})", "soundVolume", Make(true, 2, 10, 100, true)},
      {R"({"mute": null})", "mute", Make(true, 2, 10, 20, false)},
      {R"({"musicVolume": 1e400, "soundVolume": 30})", "musicVolume", Make(true, 2, 100, 30, true)},
      {R"({"windowScale": -1E+400, "mute": false})", "windowScale", Make(true, 0, 10, 20, false)},
      {R"({"gameSpeed": 40})", "gameSpeed", Make(true, 2, 10, 20, true)},
      {R"({"gameSpeed": 110})", "gameSpeed", Make(true, 2, 10, 20, true)},
      {R"({"continueFrom": "room"})", "continueFrom", Make(true, 2, 10, 20, true)},
      {R"({"continueFrom": true})", "continueFrom", Make(true, 2, 10, 20, true)},
      {R"({"pauseWhenUnfocused": 0})", "pauseWhenUnfocused", Make(true, 2, 10, 20, true)},
  };
  for (const auto& c : cases) {
    Settings settings = Make(true, 2, 10, 20, true);
    std::string why;
    std::vector<std::string> problems;
    ASSERT_TRUE(ParseSettings(c.text, &settings, &why, &problems)) << c.text;
    EXPECT_TRUE(SameSettings(settings, c.expected)) << c.text;
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.key), std::string::npos) << c.text << ": " << problems[0];
  }
}

// Every problem is named, and a key the game does not know (a typo, or a
// later version's) is kept for the next write.
TEST(SettingsText, NamesEveryProblemAndKeepsUnknownKeys) {
  Settings settings;
  std::string why;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseSettings(R"({"musicVolume": "loud", "soundVolume": 500, "mute": true,)"
                            R"( "fullscreen": true, "later": {"a": [1, 2]}})",
                            &settings, &why, &problems));
  EXPECT_TRUE(SameSettings(settings, Make(false, 0, 100, 100, true)));
  ASSERT_EQ(problems.size(), 4u);
  for (const char* word : {"musicVolume", "soundVolume", "\"fullscreen\"", "\"later\""}) {
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(word) != std::string::npos; }),
              1)
        << word;
  }
  Settings reread;
  std::vector<std::string> again;
  ASSERT_TRUE(ParseSettings(SettingsText(settings), &reread, &why, &again));
  EXPECT_EQ(reread.otherKeys, settings.otherKeys);
  EXPECT_EQ(reread.otherKeys.at("later"), R"({"a":[1,2]})");
  EXPECT_EQ(again.size(), 2u);  // the two unknown keys, named again; the bad values are gone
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
  EXPECT_TRUE(SameSettings(activeSettings, Make(false, 2, 15, 100, true)));
  EXPECT_TRUE(SameSettings(savedSettings, Make(true, 2, 60, 100, false)));
  // A change the player makes is written with the file's own values.
  savedSettings.windowScale = 3;
  std::string problem;
  ASSERT_TRUE(SaveSettings(&problem)) << problem;
  Settings reread;
  std::string why;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseSettings(Read(Path()), &reread, &why, &problems)) << why;
  EXPECT_TRUE(SameSettings(reread, Make(true, 3, 60, 100, false)));
}

TEST_F(SettingsFile, DamagedFileGivesDefaultsIsReportedOnceAndKeptAside) {
  Write("{\"windowScale\": 4");
  testing::internal::CaptureStderr();
  LoadSettings();
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SameSettings(activeSettings, Settings{}));
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_NE(report.find("JSON"), std::string::npos) << report;
  EXPECT_EQ(Read(Path() + ".bad"), "{\"windowScale\": 4");
  EXPECT_FALSE(std::filesystem::exists(Path()));

  // The next start finds no file: the defaults, and nothing to report.
  testing::internal::CaptureStderr();
  LoadSettings();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(SameSettings(activeSettings, Settings{}));
}

// Damaged copies are numbered: an earlier one is never overwritten.
TEST_F(SettingsFile, DamagedCopiesAreNumberedNeverOverwritten) {
  const std::string damaged[] = {"[1]", "{\"mute\": ", std::string(70 * 1024, ' ') + "{}"};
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

// A file with a bad value and a misspelt key is read, not set aside: each
// problem is a line of its own, and writing the file again mends the value
// and keeps the unknown key.
TEST_F(SettingsFile, KeepsWhatItCanAndWritesUnknownKeysBack) {
  Write(R"({"fullScreen": true, "windowScale": 40, "musicVolme": 20})");
  testing::internal::CaptureStderr();
  LoadSettings();
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SameSettings(activeSettings, Make(true, 0, 100, 100, false)));
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
  EXPECT_NE(report.find("windowScale"), std::string::npos) << report;
  EXPECT_NE(report.find("musicVolme"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(Path() + ".bad"));
  std::string problem;
  ASSERT_TRUE(SaveSettings(&problem)) << problem;
  std::string written = Read(Path());
  EXPECT_NE(written.find("\"musicVolme\": 20"), std::string::npos) << written;
  EXPECT_NE(written.find("\"windowScale\": 0"), std::string::npos) << written;
}

// The language comes from the system's locale until the player chooses one;
// a chosen one is kept in the file, a bad one leaves it to the system again.
TEST_F(SettingsFile, LanguageFromTheLocaleThenFromTheFile) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  const char* before = std::getenv("LANG");
  std::string keptLang = before ? before : "";
  const struct {
    const char* lang;
    const char* file;
    const char* active;
    const char* saved;
    size_t problems;
  } cases[] = {
      {"ja_JP.UTF-8", "{}", kLanguageJapanese, "", 0},
      {"en_GB.UTF-8", "{}", kLanguageEnglish, "", 0},
      {"C", "{}", kLanguageEnglish, "", 0},
      {"ja_JP.UTF-8", R"({"language": "en"})", kLanguageEnglish, kLanguageEnglish, 0},
      {"C", R"({"language": "ja"})", kLanguageJapanese, kLanguageJapanese, 0},
      {"ja_JP.UTF-8", R"({"language": "klingon"})", kLanguageJapanese, "", 1},
      {"C", R"({"language": 3})", kLanguageEnglish, "", 1},
  };
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    Write(c.file);
    testing::internal::CaptureStderr();
    LoadSettings();
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(activeSettings.language, c.active) << c.lang << " " << c.file;
    EXPECT_EQ(savedSettings.language, c.saved) << c.lang << " " << c.file;
    EXPECT_EQ(static_cast<size_t>(std::count(report.begin(), report.end(), '\n')), c.problems)
        << report;
    // Written back only once chosen, so that the locale decides until then.
    EXPECT_EQ(SettingsText(savedSettings).find("language") != std::string::npos, *c.saved != 0)
        << c.file;
  }
  if (keptLang.empty()) unsetenv("LANG");
  else setenv("LANG", keptLang.c_str(), 1);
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
  SleepUntilMillis(before + 60000);
  EXPECT_EQ(NowMillis(), before);
}

}  // namespace
