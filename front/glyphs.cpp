// Menu words and numbers drawn letter by letter from the glyph strips.
#include "core/assets.h"
#include "front/title.h"
#include "platform/glyph_cells.h"

void DrawGlyphs(const ImageHandle* font, const char* text, int x, int y, int step) {
  for (; *text != '\0'; ++text, x += step) {
    int cell = GlyphCell(*text);
    if (cell >= 0) BlitImage(x, y, font[cell], 1);
  }
}

void DrawGlyphWord(const char* word, int x, int y, int step) { DrawGlyphs(fontm, word, x, y, step); }
