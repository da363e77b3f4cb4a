// The pump, the virtual clock, the virtual mixer and scripted input.
#include <fstream>

#include "core/clock.h"
#include "headless_fixture.h"
#include "platform/input_script.h"

namespace {

TEST(InputScript, ParsesWordsNamesAndComments) {
  std::vector<ScriptChange> changes;
  std::string error;
  // Six lines give four changes, because the comment line and the blank one yield nothing, and a
  // comment may also follow a word on its own line.
  ASSERT_TRUE(ParseInputScript("# start\n10 RIGHT+B2\n\n20 0x24  # jump right\n30 -\n40 ESC\n",
                               &changes, &error))
      << error;
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].frame, 10);
  // RIGHT is 0x4 and B2 is 0x20, so the joined names give 0x24, the same word as the hex form on
  // the next change.
  EXPECT_EQ(changes[0].word, 0x24u);
  EXPECT_EQ(changes[1].word, 0x24u);
  EXPECT_EQ(changes[2].word, 0u);
  EXPECT_TRUE(changes[3].escape);
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
  // Frames must strictly rise: 5 after 10 is refused, and so is a second 10.
  const std::string bad[] = {"10 JUMP\n", "10\n", "x RIGHT\n", "10 RIGHT\n5 LEFT\n",
                             "10 RIGHT\n10 LEFT\n", "10 0xZZ\n", "10 RIGHT extra\n", "-1 RIGHT\n",
                             "10 RIGHT++B1\n",
                             // a line too long to be one of ours, even as a comment
                             "10 RIGHT # " + std::string(kLongestScriptLine, 'x') + "\n"};
  for (const std::string& text : bad) {
    std::vector<ScriptChange> changes;
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, &changes, &error)) << text;
    EXPECT_NE(error.find("line"), std::string::npos) << text;
  }
}

// Where the run's game overs continue, said once before the first change.
TEST(InputScript, TheContinueChoiceComesBeforeTheChanges) {
  const struct {
    const char* text;
    bool parsed, thisRoom;
  } cases[] = {
      {"10 RIGHT\n", true, false},
      {"# recorded\nCONTINUE-FROM THIS-ROOM\n10 RIGHT\n", true, true},
      {"CONTINUE-FROM AREA-ENTRY\n10 RIGHT\n", true, false},
      {"10 RIGHT\nCONTINUE-FROM THIS-ROOM\n", false, false},
      {"CONTINUE-FROM SOMEWHERE\n", false, false},
      {"CONTINUE-FROM\n", false, false},
  };
  for (const auto& c : cases) {
    std::vector<ScriptChange> changes;
    std::string error;
    // Starts as the opposite of the expected answer, so the parser has to set it even without a
    // CONTINUE-FROM line: for a plain "10 RIGHT" it goes in true and must come back false.
    bool thisRoom = !c.thisRoom;
    EXPECT_EQ(ParseInputScript(c.text, &changes, &error, &thisRoom), c.parsed) << c.text << error;
    if (c.parsed) EXPECT_EQ(thisRoom, c.thisRoom) << c.text;
    else EXPECT_NE(error.find("line"), std::string::npos) << c.text;
  }
}

TEST(InputScript, RecordedLinesReadBack) {
  // The two results are joined with nothing between them, so each must bring its own line end to
  // be read back as a separate change.
  std::string text = FormatScriptLine(3, 0x1024, false) + FormatScriptLine(9, 0x4, true);
  std::vector<ScriptChange> changes;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, &changes, &error)) << error;
  EXPECT_EQ(changes[0].word, 0x1024u);
  EXPECT_EQ(changes[1].word, 0x4u);
  EXPECT_TRUE(changes[1].escape);
}

class RunTest : public HeadlessTest {};

TEST_F(RunTest, VirtualClockAdvancesFivePerPumpAndPacingNeverWaits) {
  int start = NowMillis();
  // Pacing counts from this time, so it must match the clock before the first wait; ten rounds
  // then end at start + 50.
  lastFrameTime = start;
  for (int i = 0; i < 10; ++i) {
    PumpWindowMessages();
    WaitFrame();
    EXPECT_EQ(lastFrameTime, start + 5 * (i + 1));
  }
}

TEST_F(RunTest, FrameLimitClosesTheWindowForGood) {
  platformOptions.frameLimit = PumpCount() + 3;
  EXPECT_EQ(PumpWindowMessages(), 0);
  EXPECT_EQ(PumpWindowMessages(), 0);
  EXPECT_EQ(PumpWindowMessages(), 0);
  EXPECT_NE(PumpWindowMessages(), 0);
  // Lifting the limit does not reopen the window: once the fourth pump has reported the close,
  // later pumps keep reporting it.
  platformOptions.frameLimit = -1;
  EXPECT_NE(PumpWindowMessages(), 0);
}

TEST_F(RunTest, VirtualMixerPlaysForTheSoundsLength) {
  WriteWav("se/beep.wav", 50);
  SoundHandle beep = LoadSoundFile("se\\beep.wav", 3, -1);
  ASSERT_GE(beep, 0);
  EXPECT_EQ(LoadSoundFile("se\\missing.wav", 3, -1), -1);
  EXPECT_EQ(IsSoundPlaying(beep), 0);
  PlaySound(beep, PlayOnce, FromStart);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(IsSoundPlaying(beep), 1) << i;
    PumpWindowMessages();
  }
  // The loop's nine pumps bring the clock to 45 ms; this tenth one reaches the sound's 50 ms and
  // ends it.
  PumpWindowMessages();
  EXPECT_EQ(IsSoundPlaying(beep), 0);
  PlaySound(beep, PlayLooped, FromStart);
  // Forty pumps are 200 ms, four times the sound's length, so only a looped sound is still
  // playing.
  for (int i = 0; i < 40; ++i) PumpWindowMessages();
  EXPECT_EQ(IsSoundPlaying(beep), 1);
  StopSound(beep);
  EXPECT_EQ(IsSoundPlaying(beep), 0);
  FreeSound(beep, 0);
  // Playing a freed handle starts nothing, and asking about it still answers 0.
  PlaySound(beep, PlayOnce, FromStart);
  EXPECT_EQ(IsSoundPlaying(beep), 0);
}

TEST_F(RunTest, ScriptedWordHoldsFromItsFrame) {
  // The script is taken up at startup, so the platform is stopped, given the new options and
  // started again, which also begins the frames at 0.
  PlatformShutdown();
  std::string path = (fixtureDir / "script.txt").string();
  std::ofstream(path) << "2 RIGHT\n4 B1+ESC\n";
  platformOptions.inputScript = path;
  ASSERT_TRUE(PreparePlatformOptions());
  ASSERT_EQ(PlatformStartup(), 0);
  // A change replaces the word before it: RIGHT (0x4) holds for frames 2 and 3, then B1 (0x10)
  // alone from 4. ESC adds no pad bit and shows only as a held key.
  uint32_t expected[] = {0, 0, 0x4, 0x4, 0x10, 0x10};
  for (int frame = 0; frame < 6; ++frame) {
    PumpWindowMessages();  // frame n begins with the n-th pump
    EXPECT_EQ(ReadPadBits(4097), expected[frame]) << frame;
    EXPECT_EQ(IsKeyHeld(1), frame >= 4 ? 1 : 0) << frame;
  }
}

}  // namespace
