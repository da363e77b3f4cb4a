// What every menu draws alike: words and numbers letter by letter from the
// glyph strips, and the spinning sword beside the chosen row.
#include "core/assets.h"
#include "front/title.h"
#include "platform/glyph_cells.h"
#include "player/weapons.h"

void DrawGlyphs(const ImageHandle* font, const char* text, int x, int y, int step) {
  for (; *text != '\0'; ++text, x += step) {
    int cell = GlyphCell(*text);
    if (cell >= 0) BlitImage(x, y, font[cell], 1);
  }
}

void DrawGlyphWord(const char* word, int x, int y, int step) { DrawGlyphs(fontm, word, x, y, step); }

void DrawShadowedText(const char* text, int x, int y, int size) {
  const int before = FontSize();
  SetFontSize(size);
  DrawTextFormatted(x + 1, y + 1, MakeColor(0, 0, 0), "%s", text);
  DrawTextFormatted(x, y, MakeColor(255, 255, 255), "%s", text);
  SetFontSize(before);
}

// ---- Menu cursor: the sword cells 20-39, six frames each ----
constexpr int kCursorFrames = 6;
constexpr int kFirstCursorCell = 20;
constexpr int kCursorCells = 20;

ImageHandle MenuCursorPicture(int clock) {
  return swordCells[kFirstCursorCell + (clock / kCursorFrames) % kCursorCells];
}
