// Decoded pictures, shared by every load of the same file
// and kept a while after the last load is freed, so that a room entered
// again (or restarted after a death) does not read and convert its pictures
// again, and the same black panel loaded for many slots is held once.
// Platform-internal.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/soft_blit.h"

struct StoredPicture {
  PictureRuns runs;                // the opaque runs of its rows
  uint32_t id = 0;                 // SoftPicture::id of these pixels
  std::vector<RowSpan> rows;       // spans of the whole picture's rows, made
                                   // when a load first draws it whole
};

// The picture of the file at `resolvedPath`, decoded by `decode` when it is
// not stored (or the file changed since). Null when it cannot be decoded.
StoredPicture* AcquirePicture(const std::string& resolvedPath,
                              bool (*decode)(const std::string&, PictureRuns*));

// One load of the picture is freed; it stays stored while room remains.
void ReleasePicture(const StoredPicture* picture);

// The spans of the picture's rows, made on first need.
const std::vector<RowSpan>& WholePictureRows(StoredPicture* picture);

// Forgets every stored picture (at shutdown).
void ClearPictureStore();
