// ERASE on the file list. The erased files are renamed, never removed: a
// player who erased the wrong file renames fileN.dat.erased back.
#include "front/erase.h"

#include <cstdio>
#include <filesystem>

#include "core/assets.h"
#include "core/input.h"
#include "front/saves.h"
#include "front/menu_keys.h"
#include "front/title.h"
#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/platform.h"

constexpr const char* kErasedSuffix = ".erased";
constexpr int kMostErasedCopies = 1000;  // .erased, .erased2, ...

// ---- Layout: the prompt above the file list, the question over it ----
constexpr int kLetterStep = 20;
constexpr int kPromptX = 210;           // clear of the title's banner
constexpr int kPromptY = 190;
constexpr int kBoxLeft = 140, kBoxTop = 170, kBoxRight = 500, kBoxBottom = 370;
constexpr int kBoxAlpha = 235;
constexpr int kAskX = 190, kAskY = 190;
constexpr int kNoteX = 160, kNoteY = 236;
constexpr int kNoteFontSize = 14;
constexpr int kChoiceX = 280, kFirstChoiceY = 270, kChoiceStep = 50;
constexpr int kChoiceCursorX = 220, kChoiceCursorDy = -19;

uint8_t eraseStep;
uint8_t eraseConfirmCursor;

static bool Chosen() { return (padPressed & (jumpMask | kPadPause)) != 0; }
// Escape and the back buttons, as everywhere in the menus.
static bool Back() { return escapePressed || (padPressed & MenuBackButtons()) != 0; }

static bool IsUsed(int slot) {
  return summaryRoom[slot] != kEmptySlotRoom && !summaryBlocked[slot];
}

static void Moved(int direction, int rows, uint8_t* cursor) {
  PlaySound(selectSound, PlayOnce, FromStart);
  *cursor = static_cast<uint8_t>((*cursor + rows + direction) % rows);
}

// The cursor on ERASE: UP and DOWN leave it for the files, a choice starts.
static void UpdateOnEraseRow() {
  if (padPressed & kPadDown) {
    Moved(1, kFileRows, &fileCursor);
  } else if (padPressed & kPadUp) {
    Moved(-1, kFileRows, &fileCursor);
  } else if (Chosen()) {
    PlaySound(decideSound, PlayOnce, FromStart);
    eraseStep = EraseChoosing;
    fileCursor = 0;
  } else if (Back()) {
    PlaySound(cancelSound, PlayOnce, FromStart);
    titleState = TitleMainMenu;
  }
}

static void UpdateChoosing() {
  if (padPressed & kPadDown) Moved(1, kSlotRows, &fileCursor);
  if (padPressed & kPadUp) Moved(-1, kSlotRows, &fileCursor);
  if (Chosen()) {
    if (IsUsed(fileCursor)) {
      PlaySound(decideSound, PlayOnce, FromStart);
      eraseStep = EraseConfirming;
      eraseConfirmCursor = 0;  // NO first: erasing takes a second thought
    } else {
      PlaySound(cancelSound, PlayOnce, FromStart);  // nothing to erase there
    }
  } else if (Back()) {
    PlaySound(cancelSound, PlayOnce, FromStart);
    eraseStep = EraseOff;
    fileCursor = kEraseRow;
  }
}

static void UpdateConfirming() {
  if (padPressed & (kPadDown | kPadUp | kPadLeft | kPadRight)) Moved(1, 2, &eraseConfirmCursor);
  if (Chosen() && eraseConfirmCursor == 1) {
    PlaySound(decideSound, PlayOnce, FromStart);
    EraseSlot(fileCursor);
    ReadSlotSummaries();
    eraseStep = EraseOff;
  } else if (Chosen() || Back()) {
    PlaySound(cancelSound, PlayOnce, FromStart);
    eraseStep = EraseChoosing;
  }
}

bool UpdateFileErase() {
  switch (eraseStep) {
    case EraseChoosing: UpdateChoosing(); break;
    case EraseConfirming: UpdateConfirming(); break;
    default:
      if (fileCursor != kEraseRow) return false;
      UpdateOnEraseRow();
      break;
  }
  padPressed = 0;
  escapePressed = false;
  return true;
}

void DrawFileErase(int cursorClock) {
  if (eraseStep == EraseChoosing)
    DrawGlyphWord("ERASE WHICH FILE", kPromptX, kPromptY, kLetterStep);
  if (eraseStep != EraseConfirming) return;
  SetBlendMode(BlendAlpha, kBoxAlpha);
  DrawBoxShape(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  char ask[] = "ERASE FILE1";
  ask[10] = static_cast<char>('1' + fileCursor);
  DrawGlyphWord(ask, kAskX, kAskY, kLetterStep);
  const std::string note = "Its files are kept aside as file" + std::to_string(fileCursor + 1) +
                           ".dat.erased.";
  DrawShadowedText(note.c_str(), kNoteX, kNoteY, kNoteFontSize);
  DrawGlyphWord("NO", kChoiceX, kFirstChoiceY, kLetterStep);
  DrawGlyphWord("YES", kChoiceX, kFirstChoiceY + kChoiceStep, kLetterStep);
  BlitImage(kChoiceCursorX, kFirstChoiceY + kChoiceStep * eraseConfirmCursor + kChoiceCursorDy,
            MenuCursorPicture(cursorClock), 1);
}

// Moves one file aside; a file that is not there is nothing to move.
static bool MoveFileAside(const std::string& path, std::string* why) {
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
    return true;
  std::string kept;
  if (!MoveAsideNumbered(path, kErasedSuffix, kMostErasedCopies, &kept, why)) return false;
  std::fprintf(stderr, "morvane: %s was erased; it is kept as %s\n", path.c_str(), kept.c_str());
  return true;
}

bool EraseSlot(int slot) {
  const std::string n = std::to_string(slot + 1);
  const std::string save = SavePath(("file" + n + ".dat").c_str());
  // The save and its backup first: the slot is empty only once both are gone.
  bool erased = true;
  for (const std::string& path : {save, save + ".bak"}) {
    std::string why;
    if (!MoveFileAside(path, &why)) {
      ShowNotice("FILE" + n + " NOT ERASED", "cannot erase file " + n + ": " + path +
                                                 " cannot be moved aside (" + why + ")");
      erased = false;
      break;
    }
  }
  for (const char* stem : {"start", "time"}) {
    if (!erased) break;
    std::string path = SavePath((stem + n + ".dat").c_str());
    std::string why;
    if (!MoveFileAside(path, &why))
      std::fprintf(stderr, "morvane: file %s was erased, but %s cannot be moved aside (%s)\n",
                   n.c_str(), path.c_str(), why.c_str());
  }
  // The renames hold once the folder has them (in a web page: once the
  // browser's storage has them).
  std::string failure;
  if (!FlushFolderOf(save, &failure)) {
    ShowNotice("ERASE MAY NOT LAST", "file " + n + " was erased, but " + failure +
                                         "; the file may be back at the next start");
    return false;
  }
  return erased;
}
