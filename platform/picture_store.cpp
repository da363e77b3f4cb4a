// Decoded pictures shared by file and kept after their last use.
#include "platform/picture_store.h"

#include <list>

#include "platform/os.h"

namespace {

// Pictures no load uses any more are kept up to this many bytes, the oldest
// forgotten first: a room's backgrounds.
constexpr size_t kKeptUnusedBytes = 16u << 20;

struct Entry {
  StoredPicture picture;
  std::string path;
  long long fileSize = 0;
  long long fileTime = 0;  // modification time in nanoseconds
  int users = 0;
};

// Most recently released last; entries in use sit anywhere.
std::list<Entry> entries;
size_t unusedBytes = 0;

size_t BytesOf(const Entry& entry) { return entry.picture.runs.Bytes(); }

bool FileStamp(const std::string& path, long long* size, long long* time) {
  return OsFileStamp(path, size, time);
}

void Forget(std::list<Entry>::iterator it) {
  if (it->users == 0) unusedBytes -= BytesOf(*it);
  entries.erase(it);
}

void TrimUnused() {
  for (auto it = entries.begin(); it != entries.end() && unusedBytes > kKeptUnusedBytes;) {
    auto next = std::next(it);
    if (it->users == 0) Forget(it);
    it = next;
  }
}

}  // namespace

StoredPicture* AcquirePicture(const std::string& resolvedPath,
                              bool (*decode)(const std::string&, PictureRuns*)) {
  long long size = 0, time = 0;
  bool stamped = FileStamp(resolvedPath, &size, &time);
  for (auto it = entries.begin(); it != entries.end();) {
    auto next = std::next(it);
    if (it->path == resolvedPath) {
      if (stamped && it->fileSize == size && it->fileTime == time) {
        if (it->users++ == 0) unusedBytes -= BytesOf(*it);
        return &it->picture;
      }
      // The file changed since: this load gets the new pixels.
      if (it->users == 0) Forget(it);
    }
    it = next;
  }
  Entry entry;
  if (!decode(resolvedPath, &entry.picture.runs)) return nullptr;
  entry.picture.id = NewSoftPictureId();
  entry.path = resolvedPath;
  entry.fileSize = size;
  entry.fileTime = time;
  entry.users = 1;
  entries.push_back(std::move(entry));
  return &entries.back().picture;
}

void ReleasePicture(const StoredPicture* picture) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (&it->picture != picture) continue;
    if (--it->users == 0) {
      unusedBytes += BytesOf(*it);
      entries.splice(entries.end(), entries, it);  // most recently released last
      TrimUnused();
    }
    return;
  }
}

const std::vector<RowSpan>& WholePictureRows(StoredPicture* picture) {
  const PictureRuns& runs = picture->runs;
  if (picture->rows.empty() && runs.height > 0) {
    const SoftPicture pixels{nullptr, 0, runs.width, runs.height, picture->id, &runs};
    picture->rows = CellRowSpans(pixels, {0, 0, runs.width, runs.height});
  }
  return picture->rows;
}

void ClearPictureStore() {
  entries.clear();
  unusedBytes = 0;
}
