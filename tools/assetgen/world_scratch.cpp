/*
 * Provides an empty WriteTitlePictures, so a call to it writes no pictures.
 */
#include "world_common.h"

void WriteTitlePictures(const AssetContext&) {}
