// Menu words and numbers drawn letter by letter from the glyph strips.
#include "core/assets.h"
#include "front/title.h"

constexpr int kFirstDigitCell = 33;

int GlyphCell(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return kFirstDigitCell + (c - '0');
  return -1;
}

void DrawGlyphs(const ImageHandle* font, const char* text, int x, int y, int step) {
  for (; *text != '\0'; ++text, x += step) {
    int cell = GlyphCell(*text);
    if (cell >= 0) BlitImage(x, y, font[cell], 1);
  }
}

void DrawGlyphWord(const char* word, int x, int y, int step) { DrawGlyphs(fontm, word, x, y, step); }
