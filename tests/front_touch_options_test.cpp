// OPTIONS' TOUCH CONTROLS page: each row changes its setting at once, within
// its range, and leaving OPTIONS writes them to settings.json.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/input.h"
#include "front/options.h"
#include "front/touch_options.h"
#include "headless_fixture.h"
#include "platform/settings.h"

namespace {

// The test puts these bits in jumpMask and attackMask, so its presses don't depend on what those
// masks held before.
constexpr PadBits kJump = ButtonBit(2);
constexpr PadBits kAttack = ButtonBit(1);

class TouchOptions : public HeadlessTest {
 protected:
  // Runs one update with exactly this word as the new presses, so calling it twice with the same
  // word counts as two presses. The result turns true on the press that leaves OPTIONS.
  bool Press(PadBits word) {
    padPressed = word;
    return UpdateOptions();
  }
};

TEST_F(TouchOptions, RowsChangeTheTouchSettingsAndBackWritesThem) {
  attackMask = kAttack;
  jumpMask = kJump;
  ChangeSettings(Settings{});
  BeginOptions();
  while (optionsCursor != RowTouch) Press(kPadDown);
  Press(kJump);
  ASSERT_TRUE(touchOptionsShown);
  // Each step starts from the state the one before left, so their order matters. All four settings
  // are checked every time, which also catches a press that changes the wrong row.
  const struct {
    const char* what;
    PadBits pressed;
    int size, opacity;
    bool stick, leftHanded;
  } steps[] = {
      {"larger", kPadRight, 125, 60, false, false},
      {"larger still", kPadRight, 150, 60, false, false},
      {"largest", kPadRight, 175, 60, false, false},
      {"no larger than the largest", kPadRight, 175, 60, false, false},
      {"down to OPACITY", kPadDown, 175, 60, false, false},
      {"fainter", kPadLeft, 175, 50, false, false},
      {"down to MOVE WITH", kPadDown, 175, 50, false, false},
      {"a stick", kJump, 175, 50, true, false},
      {"down to HAND", kPadDown, 175, 50, true, false},
      {"left-handed", kPadRight, 175, 50, true, true},
  };
  for (const auto& step : steps) {
    EXPECT_FALSE(Press(step.pressed)) << step.what;
    EXPECT_EQ(activeSettings.touchSize, step.size) << step.what;
    EXPECT_EQ(activeSettings.touchOpacity, step.opacity) << step.what;
    EXPECT_EQ(activeSettings.touchStick, step.stick) << step.what;
    EXPECT_EQ(activeSettings.touchLeftHanded, step.leftHanded) << step.what;
  }
  // The count keeps a cursor that never reaches OPACITY from hanging the test.
  for (int i = 0; i < 10 && touchOptionsCursor != TouchRowOpacity; ++i) Press(kPadUp);
  // One press took opacity from 60 to 50, so twenty more would pass zero without the lower limit.
  for (int i = 0; i < 20; ++i) Press(kPadLeft);
  EXPECT_EQ(activeSettings.touchOpacity, kTouchFaintest) << "never fainter than the faintest";
  // The attack button leaves the page for OPTIONS, and OPTIONS for the title.
  EXPECT_FALSE(Press(kAttack));
  EXPECT_FALSE(touchOptionsShown);
  EXPECT_TRUE(Press(kAttack));
  std::ifstream file(SavePath(kSettingsFile));
  std::stringstream text;
  text << file.rdbuf();
  // With exceptions off, missing or malformed text gives a non-object, and the assertion below
  // shows what was read.
  nlohmann::json written = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(written.is_object()) << text.str();
  EXPECT_EQ(written["touchSize"], 175);
  EXPECT_EQ(written["touchOpacity"], kTouchFaintest);
  EXPECT_EQ(written["touchStick"], true);
  EXPECT_EQ(written["touchLeftHanded"], true);
  // The settings are global, so the defaults go back for later tests.
  ChangeSettings(Settings{});
}

}  // namespace
