// The character pictures, one writer per sheet family.
#pragma once

#include "assetgen.h"

void WritePlayerPicture(const AssetContext& context);
void WriteWalkerPictures(const AssetContext& context);
void WriteFlyerPictures(const AssetContext& context);
void WriteBossPictures(const AssetContext& context);
void WriteHazardPictures(const AssetContext& context);
