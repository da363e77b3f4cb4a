// The input words, the key-configuration screen and config.dat.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/assets.h"
#include "core/input.h"
#include "front/key_config.h"
#include "headless_fixture.h"
#include "platform/file_io.h"

namespace {

class KeyConfigTest : public HeadlessTest {
 protected:
  void SetConfig(int attack, int jump, int change) {
    keyConfig[0] = attack;
    keyConfig[1] = jump;
    keyConfig[2] = change;
    ApplyKeyConfig();
  }
  std::string ConfigBytes() {
    std::ifstream in(SavePath("config.dat"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST(InputWords, PressedIsNewlySetBits) {
  padHeld = 0x4;
  // ReadInput's rule, applied to the word the pad would give.
  PadBits word = 0x4 | 0x20;
  padPressed = word & ~padHeld;
  padHeld = word;
  EXPECT_EQ(padPressed, 0x20u);
}

TEST_F(KeyConfigTest, AssigningButtonsSwapsWithTheirOwners) {
  struct Case {
    int row;
    PadBits pressed;
    int expected[3];
  } cases[] = {
      {0, ButtonBit(2), {2, 1, 3}},                 // attack takes jump's button: they swap
      {0, ButtonBit(1), {1, 2, 3}},                 // its own button changes nothing
      {0, ButtonBit(2) | ButtonBit(3), {3, 1, 2}},  // two at once: in button order, both swaps
      {2, ButtonBit(8), {1, 2, 8}},                 // a free button
      {1, ButtonBit(10), {1, 10, 3}},
      {1, ButtonBit(9), {1, 2, 3}},                 // the pause button is no action's
      {0, ButtonBit(9) | ButtonBit(10), {10, 2, 3}},  // refused, the other still taken
  };
  for (const Case& c : cases) {
    SetConfig(1, 2, 3);
    keyConfigCursor = c.row;
    padPressed = c.pressed;
    EXPECT_FALSE(UpdateKeyConfig());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(keyConfig[i], c.expected[i]) << "row " << c.row << " action " << i;
    EXPECT_EQ(jumpMask, ButtonBit(2)) << "masks change only on save";
  }
}

TEST_F(KeyConfigTest, PauseButtonIsRefusedWithTheCancelSound) {
  WriteWav("se/cancel.wav", 200);
  WriteWav("se/senntaku.wav", 200);
  cancelSound = LoadSoundFile("se\\cancel.wav", 3, -1);
  decideSound = LoadSoundFile("se\\senntaku.wav", 3, -1);
  for (int row = 0; row < 3; ++row) {
    SetConfig(1, 2, 3);
    StopSound(cancelSound);
    keyConfigCursor = row;
    padPressed = kPadPause;
    UpdateKeyConfig();
    EXPECT_TRUE(IsSoundPlaying(cancelSound)) << "row " << row;
    EXPECT_FALSE(IsSoundPlaying(decideSound)) << "row " << row;
    EXPECT_EQ(keyConfig[row], row + 1);
  }
  cancelSound = decideSound = -1;
}

TEST_F(KeyConfigTest, ResetRowAndSaveRowUseTheJumpButtonInForce) {
  SetConfig(4, 5, 6);
  keyConfigCursor = 3;
  padPressed = ButtonBit(2);  // not the jump button in force
  UpdateKeyConfig();
  EXPECT_EQ(keyConfig[1], 5);
  padPressed = ButtonBit(5);
  UpdateKeyConfig();
  EXPECT_EQ(keyConfig[0], 1);
  EXPECT_EQ(keyConfig[1], 2);
  EXPECT_EQ(keyConfig[2], 3);
  EXPECT_EQ(ConfigBytes(), "") << "nothing is written before save and exit";
  keyConfigCursor = 4;
  padPressed = ButtonBit(5);  // the old jump button still decides
  EXPECT_TRUE(UpdateKeyConfig());
  EXPECT_EQ(padPressed, 0u);
  EXPECT_EQ(jumpMask, ButtonBit(2));
  EXPECT_EQ(attackMask, ButtonBit(1));
  EXPECT_EQ(ConfigBytes(), std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0", 12));
}

TEST_F(KeyConfigTest, CursorWrapsBothWays) {
  keyConfigCursor = 4;
  padPressed = 0x1;  // DOWN
  UpdateKeyConfig();
  EXPECT_EQ(keyConfigCursor, 0);
  padPressed = 0x8;  // UP
  UpdateKeyConfig();
  EXPECT_EQ(keyConfigCursor, 4);
}

TEST_F(KeyConfigTest, FileRoundTripAndDamagedFiles) {
  SetConfig(7, 8, 10);
  SaveKeyConfig();
  SetConfig(1, 2, 3);
  LoadKeyConfig();
  EXPECT_EQ(keyConfig[2], 10);

  // Each odd file is used as the game always used it, and said once.
  struct Case {
    std::string bytes;
    int expected[3];
    PadBits attack, jump, change;
    const char* said;  // in the one line on stderr ("" = nothing said)
  } cases[] = {
      {"", {1, 2, 3}, ButtonBit(1), ButtonBit(2), ButtonBit(3), "is 0 bytes, not 12"},  // empty
      {std::string("\x05\0\0\0\x06", 5), {1, 2, 3}, ButtonBit(1), ButtonBit(2), ButtonBit(3),
       "is 5 bytes, not 12"},  // short
      // Longer: the first twelve bytes are the configuration.
      {std::string("\x04\0\0\0\x05\0\0\0\x06\0\0\0junk", 16), {4, 5, 6}, ButtonBit(4),
       ButtonBit(5), ButtonBit(6), "longer than 12 bytes"},
      // Out of range: the values stand, the masks keep buttons 1, 2, 3.
      {std::string("\0\0\0\0\x0b\0\0\0\xff\xff\xff\xff", 12), {0, 11, -1}, ButtonBit(1),
       ButtonBit(2), ButtonBit(3), "attack 0, jump 11, weapon change -1"},
      {std::string("\x0a\0\0\0\x0b\0\0\0\x04\0\0\0", 12), {10, 11, 4}, ButtonBit(10), ButtonBit(2),
       ButtonBit(4), "(jump 11)"},
      // Jump on the pause button (an older file) would lock the player out:
      // jump keeps its button until the player assigns another.
      {std::string("\x01\0\0\0\x09\0\0\0\x03\0\0\0", 12), {1, 9, 3}, ButtonBit(1), ButtonBit(2),
       ButtonBit(3), "(jump 9)"},
      {std::string("\x02\0\0\0\x02\0\0\0\x03\0\0\0", 12), {2, 2, 3}, ButtonBit(2), ButtonBit(2),
       ButtonBit(3), "attack and jump the same button 2"},
      {std::string("\x03\0\0\0\x01\0\0\0\x02\0\0\0", 12), {3, 1, 2}, ButtonBit(3), ButtonBit(1),
       ButtonBit(2), ""},
  };
  for (const Case& c : cases) {
    attackMask = ButtonBit(1);
    jumpMask = ButtonBit(2);
    weaponChangeMask = ButtonBit(3);
    std::ofstream(SavePath("config.dat"), std::ios::binary) << c.bytes;
    testing::internal::CaptureStderr();
    LoadKeyConfig();
    std::string said = testing::internal::GetCapturedStderr();
    ApplyKeyConfig();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(keyConfig[i], c.expected[i]) << c.bytes.size();
    EXPECT_EQ(attackMask, c.attack);
    EXPECT_EQ(jumpMask, c.jump);
    EXPECT_EQ(weaponChangeMask, c.change);
    if (c.said[0] == '\0') {
      EXPECT_EQ(said, "") << c.bytes.size();
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
  std::remove(SavePath("config.dat").c_str());
  LoadKeyConfig();
  EXPECT_EQ(keyConfig[0], 1);
}

// A configuration that cannot be written or read is reported: on a full disk
// the new buttons would otherwise quietly revert at the next start.
TEST_F(KeyConfigTest, FailuresAreReported) {
  std::string path = SavePath("config.dat");
  SetConfig(4, 2, 3);
  SaveKeyConfig();
  std::string saved = ConfigBytes();

  std::filesystem::create_directory(TemporaryPathFor(path));  // no temporary can be made
  SetConfig(5, 2, 3);
  testing::internal::CaptureStderr();
  SaveKeyConfig();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot save the key configuration"), std::string::npos) << said;
  EXPECT_EQ(ConfigBytes(), saved);
  std::filesystem::remove(TemporaryPathFor(path));

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);  // a folder where the file should be
  testing::internal::CaptureStderr();
  LoadKeyConfig();
  said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot read"), std::string::npos) << said;
  EXPECT_EQ(keyConfig[0], 1);
  std::filesystem::remove(path);
}

}  // namespace
