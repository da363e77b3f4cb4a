// The character pictures, one writer per creature.
#pragma once

#include "assetgen.h"

// Declares the sheet writers that WriteCharacterPictures calls one after another with the same
// read-only context; the boss writer, for one, draws its cells in memory and then hands them over
// as a single sheet.
void WritePlayerPicture(const AssetContext& context);
void WriteHallfPictures(const AssetContext& context);
void WriteZallfPictures(const AssetContext& context);
void WriteWiallfPictures(const AssetContext& context);
void WriteBossPicture(const AssetContext& context);
void WriteFallfPictures(const AssetContext& context);
void WriteWallfPictures(const AssetContext& context);
void WriteSallfPictures(const AssetContext& context);
void WriteKallfPictures(const AssetContext& context);
void WriteRallfPictures(const AssetContext& context);
void WriteHazardPictures(const AssetContext& context);
