// What every picture writer gets: where to write and where the content is.
#pragma once

#include <string>

#include "canvas.h"

struct AssetContext {
  std::string outDir;      // the game folder: bmap/ and bmp/ go here
  std::string contentDir;  // hand-written level content (content/panels/...)
  std::string previewDir;  // when set, a PNG contact sheet per picture goes here
};

// Writes "bmap\name.bmp" style paths under outDir (and a preview when asked).
bool WritePicture(const AssetContext& context, const std::string& gamePath, const Canvas& picture,
                  int cellW = 0, int cellH = 0);

// Counts a file that could not be written: assetgen then fails.
void ReportWriteFailure();

// The player, the enemies, the bosses, haritt and yajiallt.
void WriteCharacterPictures(const AssetContext& context);
// Fonts, interface, items, effects, logo, title, backgrounds, panels, water.
void WriteWorldPictures(const AssetContext& context);
