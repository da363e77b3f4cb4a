/*
 * Checks that a save folder packed into one file unpacks to the same bytes, and that a damaged
 * file is refused whole. Each test writes saves through SaveGame, packs them in memory with
 * PackSaves, changes the folder or the packed bytes, then calls UnpackSaves and compares the files
 * left in the folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/save_transfer.h"
#include "front/saves.h"
#include "front/title.h"
#include "front_test_support.h"
#include "headless_fixture.h"
#include "player/player.h"

namespace {

class SaveTransfer : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ClearSaveFolder();
  }

  // A save of slot (0-3) with the given coins, written as the game writes it.
  std::vector<uint8_t> SaveWithCoins(int slot, int coins) {
    // Starting from a new game each time keeps values of an earlier save out of this one. Slots
    // count from 0 but file names from 1, so slot 2 is read back from file3.dat.
    ResetForNewGame();
    selectedSlot = static_cast<uint8_t>(slot);
    player.coins = coins;
    SaveGame();
    return ReadBytes(SaveFile("file" + std::to_string(slot + 1) + ".dat"));
  }

  std::vector<std::string> Names() const {
    return {"file1.dat", "file1.dat.bak", "start1.dat", "time1.dat", "file3.dat",
            "start3.dat",  "time3.dat",     "config.dat", "settings.json"};
  }

  // A missing file gives an empty entry, so comparing two results also shows a listed file that
  // appeared or vanished, unless it is empty.
  std::vector<std::vector<uint8_t>> Contents() {
    std::vector<std::vector<uint8_t>> all;
    for (const std::string& name : Names()) all.push_back(ReadBytes(SaveFile(name)));
    return all;
  }

  void WriteOthers() {
    WriteBytes(SaveFile("config.dat"), std::vector<uint8_t>(12, 1));
    std::string settings = "{\"musicVolume\": 40, \"future\": [1, 2]}";
    WriteBytes(SaveFile("settings.json"), std::vector<uint8_t>(settings.begin(), settings.end()));
  }
};

TEST_F(SaveTransfer, PackedSavesComeBackByteForByte) {
  SaveWithCoins(0, 10);
  SaveWithCoins(0, 11);  // file1.dat.bak now holds the first
  SaveWithCoins(2, 30);
  WriteOthers();
  std::vector<std::vector<uint8_t>> before = Contents();
  std::vector<uint8_t> packed;
  std::string why;
  ASSERT_TRUE(PackSaves(&packed, &why)) << why;

  ClearSaveFolder();
  // ClearSaveFolder leaves settings.json in place, so without this line the comparison would pass
  // even if unpacking never wrote it.
  std::remove(SaveFile("settings.json").c_str());
  std::string message;
  ASSERT_TRUE(UnpackSaves(packed, &message)) << message;
  EXPECT_EQ(Contents(), before);
  EXPECT_FALSE(Exists(SaveFile("file2.dat")));
}

TEST_F(SaveTransfer, ReplacedSaveBecomesTheBackup) {
  std::vector<uint8_t> theirs = SaveWithCoins(0, 70);
  std::vector<uint8_t> packed;
  std::string why;
  ASSERT_TRUE(PackSaves(&packed, &why)) << why;
  // With the folder emptied, the next save has nothing to back up, so file1.dat.bak can only come
  // from UnpackSaves.
  ClearSaveFolder();
  std::vector<uint8_t> mine = SaveWithCoins(0, 5);
  std::string message;
  ASSERT_TRUE(UnpackSaves(packed, &message)) << message;
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), theirs);
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.bak")), mine);
}

// Every damage refuses the whole file and changes nothing in the folder.
TEST_F(SaveTransfer, DamagedFileIsRefusedWhole) {
  SaveWithCoins(0, 10);
  SaveWithCoins(2, 30);
  WriteOthers();
  std::vector<uint8_t> packed;
  std::string why;
  ASSERT_TRUE(PackSaves(&packed, &why)) << why;
  std::string text(packed.begin(), packed.end());
  // Each packed file follows a line with its name and size; this is the offset of the save's first
  // byte, just past that line.
  size_t save = text.find("file3.dat 208\n") + std::string("file3.dat 208\n").size();
  size_t settings = text.find("{\"musicVolume\"");

  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badRoom = text;
  badRoom[save] = static_cast<char>(250);  // currentRoom past the last room
  std::string badSettings = text;
  badSettings[settings] = '[';
  std::string badTime = text;
  badTime[text.find('\n', text.find("time3.dat ")) + 1] = 'x';
  std::string strange = text;
  // The size stays 12 and the contents are untouched, so the name alone is wrong.
  strange.replace(strange.find("config.dat 12"), 13, "../evil.x 12");
  const Case cases[] = {
      {"a save with a room the game never saves", badRoom},
      {"settings that are not a JSON object", badSettings},
      {"a time played that is no number", badTime},
      {"a name the game does not keep", strange},
      {"cut off", text.substr(0, text.size() / 2)},
      {"another program's file", "PK\x03\x04 zip"},
      {"a size that does not match", std::string(text).replace(text.find("file3.dat 208"), 13, "file3.dat 207")},
      {"too large", text + std::string(kMostSavesFileBytes, 'x')},
  };
  // Without this save, an unpack that wrote file1.dat before meeting the damage would put back
  // identical bytes and go unnoticed.
  SaveWithCoins(0, 99);  // the folder now differs from the file
  std::vector<std::vector<uint8_t>> before = Contents();
  for (const Case& c : cases) {
    std::string message;
    EXPECT_FALSE(UnpackSaves(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), &message)) << c.what;
    EXPECT_NE(message.find("nothing was changed"), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(Contents(), before) << c.what;
  }
}

}  // namespace
