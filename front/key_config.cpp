// The three configurable buttons and the key-configuration screen.
#include "front/key_config.h"

#include <cstdio>

#include "core/assets.h"
#include "core/input.h"
#include "front/button_names.h"
#include "front/menu_keys.h"
#include "front/title.h"
#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/platform.h"
#include "platform/settings.h"

constexpr int kDefaultKeys[3] = {1, 2, 3};
constexpr int kKeyRows = 5;
constexpr int kResetRow = 3;
constexpr int kSaveRow = 4;

// ---- The screen's layout: clear of the title's banner (x 66-190, y 0-268),
// the rows under it, the heading and the column names beside it ----
constexpr int kDarkenAlpha = 128;
constexpr int kHeadingX = 320;
constexpr int kHeadingY = 130;
constexpr int kColumnsY = 232;
constexpr int kFirstRowY = 280;
constexpr int kRowStep = 38;
constexpr int kNameX = 96;
constexpr int kKeyX = 360;
constexpr int kPadX = 546;
constexpr int kLetterStep = 18;      // as the CONTROLS page: the longest rows fit
constexpr int kHeadingStep = 20;     // as the title's menus
constexpr int kCursorX = 40;
constexpr int kCursorDy = -19;       // the sword beside a row, as the title's menus
constexpr int kTextDy = 6;           // the text font's line against a glyph row

int keyConfig[3] = {1, 2, 3};
int keyConfigCursor;
int keyConfigOnEntry[3];

static void PutInt32(unsigned char* out, int value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

static int GetInt32(const unsigned char* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int>(bits);
}

// Button 9 pauses; an action on it could never jump or attack on the ground,
// so no action takes it (a file that gives it one is treated as damaged).
static bool ActionMayTake(int button) { return button >= 1 && button <= 10 && button != 9; }

static const char* const kActionNames[3] = {"attack", "jump", "weapon change"};

// Says once what is odd in a configuration just read: buttons no action may
// take (those actions keep the buttons they had), or two actions on one.
static void ReportOddButtons(const std::string& path) {
  std::string odd;
  for (int i = 0; i < 3; ++i) {
    if (ActionMayTake(keyConfig[i])) continue;
    odd += std::string(odd.empty() ? "" : ", ") + kActionNames[i] + " " + std::to_string(keyConfig[i]);
  }
  if (!odd.empty()) {
    ReportProblem("%s gives buttons that are not 1 to 10 or are the pause button 9 (%s); those "
                  "actions keep the buttons they had until the player assigns others",
                  path.c_str(), odd.c_str());
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (keyConfig[i] == keyConfig[j] && ActionMayTake(keyConfig[i]))
        ReportProblem("%s gives %s and %s the same button %d", path.c_str(), kActionNames[i],
                      kActionNames[j], keyConfig[i]);
}

// A missing or short file gives the reset values; otherwise the three ints
// are taken as they stand. A file that cannot be read, has the wrong size or
// gives odd buttons is reported.
void LoadKeyConfig() {
  for (int i = 0; i < 3; ++i) keyConfig[i] = kDefaultKeys[i];
  std::string path = SavePath("config.dat");
  uint8_t bytes[kKeyConfigSize + 1];  // one more, to tell a longer file
  size_t got = 0;
  std::string reason;
  ReadOutcome outcome = ReadSmallFile(path, bytes, sizeof bytes, &got, &reason);
  if (outcome == ReadOutcome::Unreadable)
    ReportProblem("cannot read %s (%s); the default buttons are used", path.c_str(), reason.c_str());
  if (outcome != ReadOutcome::Read) return;
  if (got < static_cast<size_t>(kKeyConfigSize)) {
    ReportProblem("%s is %zu bytes, not %d; the default buttons are used", path.c_str(), got,
                  kKeyConfigSize);
    return;
  }
  if (got > static_cast<size_t>(kKeyConfigSize))
    ReportProblem("%s is longer than %d bytes; its first %d are used", path.c_str(), kKeyConfigSize,
                  kKeyConfigSize);
  for (int i = 0; i < 3; ++i) keyConfig[i] = GetInt32(bytes + 4 * i);
  ReportOddButtons(path);
}

// Written atomically, so a crash mid-write never leaves a broken
// configuration; a failure is reported, since the buttons then hold only
// until the game ends.
void SaveKeyConfig() {
  unsigned char bytes[kKeyConfigSize];
  for (int i = 0; i < 3; ++i) PutInt32(bytes + 4 * i, keyConfig[i]);
  std::string path = SavePath("config.dat");
  std::string failure;
  if (!WriteFileAtomically(path, bytes, sizeof bytes, &failure)) {
    ShowNotice("KEYS NOT SAVED: HELD UNTIL THE GAME ENDS",
               "cannot save the key configuration: " + path + " was not written (" + failure +
                   "); the new buttons hold until the game ends");
  } else if (!failure.empty()) {
    std::fprintf(stderr, "morvane: the key configuration was saved in %s, but %s\n", path.c_str(),
                 failure.c_str());
  }
}

void ApplyKeyConfig() {
  PadBits* masks[3] = {&attackMask, &jumpMask, &weaponChangeMask};
  for (int i = 0; i < 3; ++i) {
    if (ActionMayTake(keyConfig[i])) *masks[i] = ButtonBit(keyConfig[i]);
  }
}

static const char* const kRowNames[kKeyRows] = {"ATTACK", "JUMP", "WEAPON CHANGE", "RESET",
                                                "SAVE AND EXIT"};
// The game's Japanese texts, in the text font.
static const char* const kJapaneseRowNames[kKeyRows] = {
    "キャンセル、ショット", "決定、ジャンプ", "ショットチェンジ", "初期化", "保存して終了"};

void DrawKeyConfig() {
  const bool japanese = activeSettings.language == kLanguageJapanese;
  const uint32_t white = MakeColor(255, 255, 255);
  SetBlendMode(BlendAlpha, kDarkenAlpha);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  // Words in the game's glyphs, or in Japanese in the text font.
  auto word = [&](const char* text, int x, int y, int step) {
    if (japanese) DrawTextFormatted(x, y + kTextDy, white, "%s", text);
    else DrawGlyphs(fontm, text, x, y, step);
  };
  word("KEY CONFIG", kHeadingX, kHeadingY, kHeadingStep);
  word(japanese ? "キー" : "KEY", kKeyX, kColumnsY, kLetterStep);
  word(japanese ? "パッド" : "PAD", kPadX, kColumnsY, kLetterStep);
  for (int row = 0; row < kKeyRows; ++row) {
    int y = kFirstRowY + kRowStep * row;
    word(japanese ? kJapaneseRowNames[row] : kRowNames[row], kNameX, y, kLetterStep);
    // The assigned button's key and pad button (nothing for a damaged row).
    if (row < kResetRow && ActionMayTake(keyConfig[row])) {
      word(KeyName(keyConfig[row]), kKeyX, y, kLetterStep);
      word(PadName(keyConfig[row]), kPadX, y, kLetterStep);
    }
  }
  BlitImage(kCursorX, kFirstRowY + kRowStep * keyConfigCursor + kCursorDy,
            MenuCursorPicture(cursorClock), 1);
}

void BeginKeyConfig() {
  keyConfigCursor = 0;
  for (int i = 0; i < 3; ++i) keyConfigOnEntry[i] = keyConfig[i];
}

// Escape, or the pad's B where it assigns nothing, leaves without saving.
static bool LeftUnsaved() {
  bool back = keyConfigCursor >= kResetRow && (padPressed & kPadBack & ~jumpMask);
  if (!escapePressed && !back) return false;
  PlaySound(cancelSound, PlayOnce, FromStart);
  padPressed = 0;
  escapePressed = false;
  for (int i = 0; i < 3; ++i) keyConfig[i] = keyConfigOnEntry[i];
  return true;
}

bool UpdateKeyConfig() {
  bool leave = LeftUnsaved();
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    keyConfigCursor = keyConfigCursor == kKeyRows - 1 ? 0 : keyConfigCursor + 1;
  }
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    keyConfigCursor = keyConfigCursor == 0 ? kKeyRows - 1 : keyConfigCursor - 1;
  }
  // Enter and Start choose here too, as in every menu (they are no action's).
  if (keyConfigCursor == kResetRow && (padPressed & MenuChooseButtons())) {
    PlaySound(decideSound, PlayOnce, FromStart);
    for (int i = 0; i < 3; ++i) keyConfig[i] = kDefaultKeys[i];
  }
  if (keyConfigCursor == kSaveRow && (padPressed & MenuChooseButtons())) {
    PlaySound(decideSound, PlayOnce, FromStart);
    padPressed = 0;
    SaveKeyConfig();
    ApplyKeyConfig();
    leave = true;
  }
  if (keyConfigCursor < kResetRow) {
    for (int n = 1; n <= 10; ++n) {
      if (!(padPressed & ButtonBit(n))) continue;
      if (!ActionMayTake(n)) {
        PlaySound(cancelSound, PlayOnce, FromStart);
        continue;
      }
      PlaySound(decideSound, PlayOnce, FromStart);
      // Pressing another action's button swaps the two.
      for (int& assigned : keyConfig) {
        if (assigned == n) assigned = keyConfig[keyConfigCursor];
      }
      keyConfig[keyConfigCursor] = n;
    }
  }
  return leave;
}
