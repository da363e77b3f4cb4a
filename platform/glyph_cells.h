// Where each character sits in the game's glyph strips (fontm, fontb): A-Z
// in cells 0-25, a few marks in 26-32, the digits in 33-42.
#pragma once

constexpr int kGlyphCells = 43;
constexpr int kFirstDigitCell = 33;

// The marks, in cells 26 on; the minus stands in cell 32.
constexpr char kGlyphMarks[] = ".:/_,+";
constexpr int kFirstMarkCell = 26;
constexpr int kMinusCell = 32;

// The glyph cell of a character, -1 for none (a space, or one the strips lack).
constexpr int GlyphCell(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return kFirstDigitCell + (c - '0');
  if (c == '-') return kMinusCell;
  for (int i = 0; kGlyphMarks[i] != '\0'; ++i)
    if (kGlyphMarks[i] == c) return kFirstMarkCell + i;
  return -1;
}
