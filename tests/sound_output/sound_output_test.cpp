// The sound a player hears: the game runs in a real window (under a private
// Xvfb) with SDL's disk audio driver, so its real mixed output is recorded,
// while the game logs every sound it starts. Each recording is then read
// against the log and the sound files themselves: the music of each room is
// there, every effect is heard where it was started and at its mix level,
// pause and game over do to the music what the game says, the volume
// settings scale the output, mute silences it, and nothing clips.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "front/saves.h"
#include "mix_analysis.h"
#include "platform/platform_internal.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = std::string(MORVANE_GAME_DIR) + "/morvane";
const std::string kWork = MORVANE_OUTPUT_WORK_DIR;
const std::string kSaveFixture = std::string(MORVANE_SOURCE_DIR) + "/tests/replay/weapons.saves/file1.dat";

constexpr int kMaxVolume = 128;
constexpr double kGainTolerance = 0.1;        // a sound's fitted level against its mix level
constexpr double kMinExplained = 0.9;         // share of a window the logged sounds account for
constexpr double kSilenceDb = -90;
constexpr double kMostLimitedPercent = 2;     // of the time, in the busiest fight
constexpr double kLimitedShare = 0.5;         // least share of its level a sound keeps under the limiter
constexpr long long kWindow = kOutputRate / 10;
constexpr double kFadeSeconds = 0.25;            // music stopped fades out over this
constexpr double kFadeFallDb = 10;               // its last quarter under its first

// Title input that continues the game saved in file 1.
const char* kContinueFile1 = "300 B2\n310 -\n320 B2\n330 -\n340 B2\n350 -\n";

struct SaveSpec {
  int room, cameraX, y, screenX, lives, life, area;
};

struct GameRun {
  std::string name;
  std::vector<std::string> args;
  std::string script;
  bool hasSave = false;
  SaveSpec save{};
  std::string volumes;                        // MORVANE_VOLUMES, "" for the defaults
  std::string dataDir;                        // --data-dir overlay, "" for none
  double musicGain = 1, soundGain = 1;        // the mix levels the run should show
  // Filled after the run:
  Stereo output;
  std::vector<Stereo> library;
  std::vector<Play> plays;
  long long fullScale = -1;
  std::string error;
};

std::vector<GameRun> runs;

GameRun* FindRun(const std::string& name) {
  for (GameRun& run : runs)
    if (run.name == name) return &run;
  return nullptr;
}

// An attack with every weapon, standing, upwards and in the air, then the
// weapon change; two rounds per weapon.
std::string FightScript() {
  std::string s = kContinueFile1;
  s += "380 RIGHT\n400 -\n";
  int t = 420;
  auto line = [&](int frame, const char* word) { s += std::to_string(frame) + " " + word + "\n"; };
  for (int weapon = 0; weapon < 5; ++weapon) {
    for (int round = 0; round < 2; ++round, t += 90) {
      line(t, "B1"), line(t + 6, "-"), line(t + 15, "UP+B1"), line(t + 21, "-");
      line(t + 30, "B2"), line(t + 40, "B2+B1"), line(t + 46, "B2"), line(t + 50, "UP+B2+B1");
      line(t + 56, "-"), line(t + 70, "UP+B1"), line(t + 76, "-");
    }
    line(t, "B3"), line(t + 6, "-");
    t += 15;
  }
  return s;
}

double MusicGain(int percent) { return kMusicBaseVolume * percent / 100 / double(kMaxVolume); }
double SoundGain(int percent) { return kSoundBaseVolume * percent / 100 / double(kMaxVolume); }

GameRun WarpRun(const char* name, const char* warp, const char* volumes) {
  GameRun run;
  run.name = name;
  run.args = {"--frames", "560", "--warp", warp};
  run.script = "400 B1\n406 -\n";
  run.volumes = volumes;
  return run;
}

void DefineRuns() {
  // Room 4 from a save with no lives left and one point of life: a coin at
  // once, a sword swing, a jump, a pause and back, then an enemy's blow ends
  // the game; the game-over screen is skipped and play goes on.
  GameRun events;
  events.name = "events";
  events.args = {"--frames", "1800"};
  events.script = std::string(kContinueFile1) +
                  "380 B1\n386 -\n420 B2\n436 -\n480 B9\n486 -\n600 B2\n606 -\n1470 B1\n1476 -\n";
  events.hasSave = true;
  events.save = {4, 1920, 200, 272, 0, 1, 0};
  runs.push_back(events);

  // The two boss fights, attacking with every weapon: the busiest mix.
  for (int room : {24, 45}) {
    GameRun fight;
  fight.name = "boss" + std::to_string(room);
    fight.args = {"--frames", "1400"};
    fight.script = FightScript();
    fight.hasSave = true;
    fight.save = {room, 1920, 300, 320, 3, 40, room == 24 ? 0 : 1};
    runs.push_back(fight);
  }

  // The other areas' music, the second at lowered volumes, and a muted run:
  // each warped in for a sword swing.
  runs.push_back(WarpRun("area1", "30,1920,300,320", ""));
  GameRun area5 = WarpRun("area5_quieter", "49,1920,300,320", "50,30");
  area5.musicGain = MusicGain(50) / MusicGain(100);
  area5.soundGain = SoundGain(30) / SoundGain(100);
  runs.push_back(area5);
  runs.push_back(WarpRun("muted", "8,1920,300,320", "100,100,mute"));

  // A WAV a player puts in the place of a track is played instead of the
  // shipped Ogg: here the third area's render under the second area's name.
  GameRun playerWav = WarpRun("player_wav", "30,1920,300,320", "");
  playerWav.dataDir = kWork + "/player_wav_data";
  runs.push_back(playerWav);
}

void WritePlayerMusic(const GameRun& run) {
  if (run.dataDir.empty()) return;
  fs::remove_all(run.dataDir);
  fs::create_directories(run.dataDir + "/bgm");
  fs::copy_file(std::string(MORVANE_SOUND_RENDER_DIR) + "/bgm/mst5.wav", run.dataDir + "/bgm/mst1.wav");
}

void WriteSave(const GameRun& run, const std::string& folder) {
  std::ifstream in(kSaveFixture, std::ios::binary);
  uint8_t bytes[kSaveFileSize] = {};
  in.read(reinterpret_cast<char*>(bytes), kSaveFileSize);
  SaveRecord record;
  DecodeSaveRecord(bytes, &record);
  const SaveSpec& s = run.save;
  record.currentRoom = record.checkpointRoom = static_cast<uint8_t>(s.room);
  record.entryCameraX = record.checkpointCameraX = s.cameraX;
  record.entryY = record.checkpointY = s.y;
  record.entryScreenX = record.checkpointScreenX = s.screenX;
  record.lives = s.lives;
  record.life = s.life;
  record.currentArea = s.area;
  EncodeSaveRecord(record, bytes);
  std::ofstream(folder + "/file1.dat", std::ios::binary).write(reinterpret_cast<char*>(bytes), kSaveFileSize);
}

// Starts a private X server and returns its display number (-1 on failure).
constexpr int kDisplayAttempts = 100;
constexpr useconds_t kDisplayRetryMicros = 50000;

// In a forked child: a redirect that fails leaves the child's output on the
// test's own stream, which is all it costs.
void RedirectInChild(const std::string& path, FILE* stream) {
  if (freopen(path.c_str(), "w", stream) == nullptr) return;
}

int StartXvfb(pid_t* pid) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  *pid = fork();
  if (*pid == 0) {
    close(pipeEnds[0]);
    std::string fd = std::to_string(pipeEnds[1]);
    RedirectInChild(kWork + "/xvfb.log", stderr);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  // Xvfb writes the number and then the line's end: the pipe stays open
  // until both are read, or the second write would end Xvfb.
  std::string text;
  char c = 0;
  while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') text += c;
  close(pipeEnds[0]);
  if (text.empty()) return -1;
  // The games start only once the display takes a client.
  const int display = std::atoi(text.c_str());
  const std::string name = ":" + std::to_string(display);
  for (int attempt = 0; attempt < kDisplayAttempts; ++attempt) {
    if (Display* x = XOpenDisplay(name.c_str())) {
      XCloseDisplay(x);
      return display;
    }
    usleep(kDisplayRetryMicros);
  }
  return -1;
}

pid_t StartGame(const GameRun& run, int display) {
  std::string dir = kWork + "/" + run.name;
  fs::remove_all(dir);
  fs::create_directories(dir + "/saves");
  if (run.hasSave) WriteSave(run, dir + "/saves");
  WritePlayerMusic(run);
  std::ofstream(dir + "/input.txt") << run.script;
  pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir + "/output.raw").c_str(), 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("MORVANE_SOUND_LOG", (dir + "/sounds.log").c_str(), 1);
  if (!run.volumes.empty()) setenv("MORVANE_VOLUMES", run.volumes.c_str(), 1);
  RedirectInChild(dir + "/stderr.txt", stderr);
  RedirectInChild("/dev/null", stdout);
  std::vector<std::string> args = {kGame, "--input", dir + "/input.txt", "--save-dir", dir + "/saves"};
  args.insert(args.end(), run.args.begin(), run.args.end());
  if (!run.dataDir.empty()) args.insert(args.end(), {"--data-dir", run.dataDir});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(kGame.c_str(), argv.data());
  _exit(127);
}

void ReadRun(GameRun& run) {
  std::string dir = kWork + "/" + run.name;
  if (!ReadRawOutput(dir + "/output.raw", &run.output)) {
    run.error = "no recording";
  } else if (!ReadSoundLog(dir + "/sounds.log", MORVANE_GAME_DIR, &run.library, &run.plays, run.dataDir)) {
    run.error = "no sound log, or a sound it names is missing";
  } else {
    FindStarts(run.output, &run.plays);
  }
  run.fullScale = CountFullScale(dir + "/output.raw");
}

// Plays of one sound in a run.
std::vector<const Play*> PlaysOf(const GameRun& run, const std::string& name) {
  std::vector<const Play*> found;
  for (const Play& play : run.plays)
    if (play.name == name) found.push_back(&play);
  return found;
}

size_t IndexOf(const GameRun& run, const Play* play) { return static_cast<size_t>(play - run.plays.data()); }

// A sound started and stopped again before the mixer's next buffer (a hit
// sound restarted on its channel within a frame or two) never sounds.
bool NeverSounded(const Play& play) { return play.end <= play.start; }

// The first play of the same sound that started less than a window before
// `play` (or `play` itself); plays that never sounded take no part.
const Play* FirstOfCluster(const GameRun& run, const Play& play) {
  const Play* first = &play;
  for (const Play& other : run.plays) {
    if (&other == &play) break;
    if (NeverSounded(other)) continue;
    if (other.name == play.name && play.start - other.start < kWindow) first = &other;
  }
  return first == &play ? first : FirstOfCluster(run, *first);
}

// The fitted level of a play over its first tenth of a second.
Fit FitStart(const GameRun& run, const Play& play) {
  return FitWindow(run.output, run.plays, play.start, std::min(play.end, play.start + kWindow));
}

class SoundOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DefineRuns();
    // SOUND_OUTPUT_REUSE=1 reads the recordings of the last run again (to
    // work on the checks without playing the games).
    if (std::getenv("SOUND_OUTPUT_REUSE")) {
      for (GameRun& run : runs) ReadRun(run);
      return;
    }
    fs::create_directories(kWork);
    pid_t xvfb = -1;
    int display = StartXvfb(&xvfb);
    ASSERT_GE(display, 0) << "Xvfb did not start";
    std::vector<pid_t> games;
    for (const GameRun& run : runs) games.push_back(StartGame(run, display));
    for (size_t i = 0; i < games.size(); ++i) {
      int status = 0;
      waitpid(games[i], &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The game's own words say why (its stderr is kept in its folder).
        std::ifstream log(kWork + "/" + runs[i].name + "/stderr.txt");
        std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        runs[i].error = "the game did not end cleanly (status " + std::to_string(status) + "): " + said;
      }
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    for (GameRun& run : runs)
      if (run.error.empty()) ReadRun(run);
  }

  void SetUp() override {
    for (const GameRun& run : runs) ASSERT_EQ(run.error, "") << run.name;
  }
};

TEST_F(SoundOutput, EachRoomPlaysItsAreaOrBossMusicThroughout) {
  const std::map<std::string, std::string> track = {{"events", "mst0.wav"},  {"boss24", "mboss1.wav"},
                                                    {"boss45", "mboss1.wav"}, {"area1", "mst1.wav"},
                                                    {"area5_quieter", "mst5.wav"}, {"player_wav", "mst1.wav"}};
  for (const auto& [name, file] : track) {
    const GameRun& run = *FindRun(name);
    const Play* music = nullptr;
    for (const Play& play : run.plays)
      if (play.music && !music) music = &play;
    ASSERT_NE(music, nullptr) << name;
    EXPECT_EQ(music->name, file) << name;
    // Every tenth of a second while it plays (until the game stops it and it
    // fades out), the track itself, at its level, with the effects of the
    // moment, makes up the output.
    long long end = std::min<long long>(music->fadeFrom >= 0 ? music->fadeFrom : music->end, run.output.size());
    int windows = 0;
    for (long long at = music->start; at + kWindow <= end; at += kWindow, ++windows) {
      Fit fit = FitWindow(run.output, run.plays, at, at + kWindow);
      double gain = fit.gains[IndexOf(run, music)];
      if (PeakDb(run.output, at, at + kWindow) > kLimiterKneeDb) {
        ASSERT_GT(gain, kLimitedShare * MusicGain(100) * run.musicGain) << name << " at " << at;
        continue;
      }
      ASSERT_NEAR(gain, MusicGain(100) * run.musicGain, kGainTolerance * gain) << name << " at " << at;
      ASSERT_GT(fit.explained, kMinExplained) << name << " at " << at;
    }
    EXPECT_GE(windows, 10) << name << ": less than a second of music";
  }
}

TEST_F(SoundOutput, EffectsAreHeardWhereTheGameStartsThem) {
  const GameRun& run = *FindRun("events");
  // Continuing from the file: the decide sound, the coin under the player on
  // arrival, the sword's swing (its fifth frame after the press at 380).
  struct Expected { const char* name; long long from, to; };
  const Expected expected[] = {{"senntaku.wav", 341, 342}, {"js9b.wav", 341, 345}, {"js1b.wav", 384, 386}};
  for (const Expected& e : expected) {
    bool found = false;
    for (const Play* play : PlaysOf(run, e.name)) found |= play->frame >= e.from && play->frame <= e.to;
    EXPECT_TRUE(found) << e.name << " between frames " << e.from << " and " << e.to;
  }
  // Every sound started in the quiet room and in the fights is in the output,
  // where it was started, at its mix level.
  for (const char* name : {"events", "boss24", "boss45", "area1", "area5_quieter"}) {
    const GameRun& r = *FindRun(name);
    for (const Play& play : r.plays) {
      if (play.music || NeverSounded(play) || play.start >= static_cast<long long>(r.output.size()) - kWindow)
        continue;
      // Plays of one sound started within a moment of each other are taken
      // together (their sum is what the output can tell apart).
      if (&play != FirstOfCluster(r, play)) continue;
      std::vector<const Play*> members;
      long long from = play.start, to = play.start;
      bool cut = false;  // a member restarted on its channel within the window
      for (const Play& other : r.plays) {
        if (NeverSounded(other) || FirstOfCluster(r, other) != &play) continue;
        members.push_back(&other);
        // Placed in the output, a later play may begin before the first.
        from = std::min(from, other.start);
        to = std::max(to, std::min(other.end, other.start + kWindow));
        cut = cut || (other.stopFrame >= 0 && other.end < other.start + kWindow);
      }
      Fit fit = FitWindow(r.output, r.plays, from, to);
      int together = static_cast<int>(members.size());
      double gain = 0;
      for (const Play* member : members) gain += fit.gains[IndexOf(r, member)];
      double wanted = SoundGain(100) * r.soundGain * together;
      // Where the limiter bends the peaks, every sound of the moment is
      // turned down a little; a sound cut off after a buffer or two leaves
      // too little of itself to weigh exactly. Both must still be heard.
      if (cut || PeakDb(r.output, from, to) > kLimiterKneeDb) {
        EXPECT_GT(gain, kLimitedShare * wanted) << name << ": " << play.name << " at frame " << play.frame;
        continue;
      }
      EXPECT_NEAR(gain, wanted, kGainTolerance * wanted) << name << ": " << play.name << " at frame " << play.frame;
      EXPECT_GT(fit.explained, kMinExplained) << name << ": " << play.name << " at frame " << play.frame;
    }
  }
  // The boss fights hit: the blows and the clinks on the boss are heard.
  EXPECT_FALSE(PlaysOf(*FindRun("boss24"), "js6b.wav").empty());
  EXPECT_FALSE(PlaysOf(*FindRun("boss24"), "js14b.wav").empty());
  EXPECT_FALSE(PlaysOf(*FindRun("boss45"), "js6b.wav").empty());
  EXPECT_FALSE(PlaysOf(*FindRun("boss24"), "js8b.wav").empty()) << "the player is never hurt";
}

TEST_F(SoundOutput, JumpAndLandingAddNothingToTheMusic) {
  // The game has no landing sound: from the jump (frame 420) to the pause
  // (480) the output is the music alone.
  const GameRun& run = *FindRun("events");
  long long from = 0, to = 0;
  for (const Play& play : run.plays) {
    if (play.name == "js1b.wav") from = play.end;
    if (play.name == "cancel.wav") to = play.start;
  }
  ASSERT_LT(from, to);
  for (const Play& play : run.plays) {
    bool between = !play.music && play.start > from && play.start < to;
    EXPECT_FALSE(between) << play.name << " at frame " << play.frame;
  }
  Fit fit = FitWindow(run.output, run.plays, from, to);
  EXPECT_GT(fit.explained, 0.99);
}

TEST_F(SoundOutput, PauseKeepsTheMusicPlaying) {
  // The pause menu opens with the cancel sound and RETURN closes it with the
  // decide sound; the music goes on underneath, never stopped or restarted.
  const GameRun& run = *FindRun("events");
  auto opened = PlaysOf(run, "cancel.wav");
  ASSERT_EQ(opened.size(), 1u);
  const Play* closed = nullptr;
  for (const Play* play : PlaysOf(run, "senntaku.wav"))
    if (play->frame > opened[0]->frame) closed = play;
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(opened[0]->frame, 481);
  EXPECT_EQ(closed->frame, 601);
  const Play* music = PlaysOf(run, "mst0.wav").front();
  EXPECT_GT(music->end, closed->start) << "the music stopped in the pause";
  Fit fit = FitWindow(run.output, run.plays, opened[0]->end, closed->start);
  EXPECT_NEAR(fit.gains[IndexOf(run, music)], MusicGain(100), kGainTolerance * MusicGain(100));
  EXPECT_GT(fit.explained, 0.99);
}

TEST_F(SoundOutput, GameOverStopsTheMusicThenPlaysItsJingleAndPlayStartsTheTrackAgain) {
  const GameRun& run = *FindRun("events");
  auto death = PlaysOf(run, "js15b.wav");
  auto jingle = PlaysOf(run, "gameover.wav");
  auto music = PlaysOf(run, "mst0.wav");
  ASSERT_EQ(death.size(), 1u);
  ASSERT_EQ(jingle.size(), 1u);
  ASSERT_EQ(music.size(), 2u);
  const Play& before = *music[0];
  const Play& after = *music[1];
  // The game-over screen stops the music at its third frame and plays the
  // jingle at its 128th: between them the output is silent.
  EXPECT_EQ(jingle[0]->frame - before.stopFrame, 125);
  EXPECT_LT(before.end, jingle[0]->start);
  EXPECT_GT(before.end, death[0]->end) << "the music stopped before the game-over screen";
  // It fades out over about a quarter of a second, falling all the way.
  ASSERT_GE(before.fadeFrom, 0) << "the music was cut, not faded";
  double fadeSeconds = double(before.end - before.fadeFrom) / kOutputRate;
  EXPECT_GT(fadeSeconds, kFadeSeconds * 0.8);
  EXPECT_LT(fadeSeconds, kFadeSeconds * 1.5);
  long long quarter = (before.end - before.fadeFrom) / 4;
  EXPECT_GT(RmsDb(run.output, before.fadeFrom, before.fadeFrom + quarter) -
                RmsDb(run.output, before.end - quarter, before.end),
            kFadeFallDb);
  long long quietFrom = before.end;
  for (const Play& play : run.plays)
    if (!play.music && play.start < jingle[0]->start) quietFrom = std::max(quietFrom, play.end);
  EXPECT_GT(jingle[0]->start - quietFrom, kWindow);
  EXPECT_LT(PeakDb(run.output, quietFrom, jingle[0]->start), kSilenceDb);
  // The jingle is heard; after the continue the area track starts again from
  // its beginning (its start is placed by its first samples).
  Fit fit = FitStart(run, *jingle[0]);
  EXPECT_NEAR(fit.gains[IndexOf(run, jingle[0])], SoundGain(100), kGainTolerance * SoundGain(100));
  EXPECT_GT(after.frame, jingle[0]->frame);
  fit = FitWindow(run.output, run.plays, after.start, after.start + kWindow);
  EXPECT_NEAR(fit.gains[IndexOf(run, &after)], MusicGain(100), kGainTolerance * MusicGain(100));
  EXPECT_GT(fit.explained, kMinExplained);
}

TEST_F(SoundOutput, NoSampleReachesFullScaleEvenInTheBusiestFights) {
  // The limiter is a safety net: it bends the peaks of the busiest moments
  // only, never the music of a quiet room.
  for (const GameRun& run : runs) {
    EXPECT_EQ(run.fullScale, 0) << run.name;
    long long size = run.output.size(), step = kOutputRate / 100, limited = 0, windows = 0;
    for (long long at = 0; at + step <= size; at += step, ++windows)
      limited += PeakDb(run.output, at, at + step) > kLimiterKneeDb;
    double share = windows ? 100.0 * limited / windows : 0;
    EXPECT_LT(share, kMostLimitedPercent) << run.name;
    std::printf("%-14s peak %6.1f dBFS, limiter acting in %.2f %% of the time\n", run.name.c_str(),
                PeakDb(run.output, 0, size), share);
  }
}

TEST_F(SoundOutput, MuteSilencesEverything) {
  const GameRun& run = *FindRun("muted");
  EXPECT_FALSE(PlaysOf(run, "mst0.wav").empty());
  EXPECT_FALSE(PlaysOf(run, "js1b.wav").empty());
  EXPECT_LT(PeakDb(run.output, 0, run.output.size()), kSilenceDb);
}

// The loudness figures of the mix (printed for the README): the music alone,
// the effects apart from it, and the whole output in the busiest fight.
TEST_F(SoundOutput, LoudnessFigures) {
  for (const char* name : {"events", "boss24", "boss45", "area1"}) {
    const GameRun& run = *FindRun(name);
    std::vector<double> gains;
    for (const Play& play : run.plays)
      gains.push_back(play.music ? MusicGain(100) : SoundGain(100));
    long long length = run.output.size();
    Stereo music = Render(run.plays, gains, length, true);
    Stereo effects = Render(run.plays, gains, length, false);
    long long from = run.plays.front().start;
    // The mix as the mixer sums it, before the limiter: its peak shows how
    // much headroom the levels leave.
    Stereo sum = music;
    for (long long i = 0; i < length; ++i) {
      sum.left[i] += effects.left[i];
      sum.right[i] += effects.right[i];
    }
    std::printf("%-8s before the limiter: peak %5.1f dBFS\n", name, PeakDb(sum, from, length));
    std::printf("%-8s music %6.1f LUFS, effects %6.1f LUFS (loudest 400 ms %6.1f), "
                "whole output %6.1f LUFS (loudest 400 ms %6.1f), peak %5.1f dBFS\n",
                name, LoudnessLufs(music, from, length), LoudnessLufs(effects, from, length),
                MaxMomentaryLufs(effects, from, length), LoudnessLufs(run.output, from, length),
                MaxMomentaryLufs(run.output, from, length), PeakDb(run.output, from, length));
  }
}

}  // namespace
