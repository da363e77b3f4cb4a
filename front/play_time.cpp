// The time played, counted in real time during play and written with each
// save.
#include "front/play_time.h"

#include <cstdio>

#include "core/session.h"
#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/platform.h"

// Keeps a running count of milliseconds played and turns it into a small decimal text file per
// slot and back. StartPlayTime sets the count from a slot's file or to zero, CountPlayTime adds
// the gap between successive calls, and SavePlayTime writes the whole seconds. The slotPlaySeconds
// array is a separate copy for display, filled by ReadSlotPlayTimes and untouched by counting or
// saving.
constexpr int kMillisPerSecond = 1000;
constexpr int kLongestCountedFrame = 100;  // ms; a longer gap was no play
constexpr int64_t kMostSeconds = 100000LL * 3600;  // a hundred thousand hours

int64_t slotPlaySeconds[4] = {kUnknownPlayTime, kUnknownPlayTime, kUnknownPlayTime,
                              kUnknownPlayTime};
int64_t playMillis;
int playTimeCountedAt = -1;

static std::string TimePath(int slot) {
  std::string name = "time" + std::to_string(slot + 1) + ".dat";
  return SavePath(name.c_str());
}

int64_t ParsePlayTime(const std::string& text) {
  if (text.size() < 2 || text.back() != '\n') return kUnknownPlayTime;
  int64_t seconds = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return kUnknownPlayTime;
    seconds = seconds * 10 + (c - '0');
    // Checked after every digit, so the next step starts from at most 360,000,000 and a long run
    // of digits cannot overflow.
    if (seconds > kMostSeconds) return kUnknownPlayTime;
  }
  return seconds;
}

std::string PlayTimeText(int64_t seconds) {
  char text[32];
  // 3723 seconds gives h = 1, m = 62 % 60 = 2 and s = 3, shown as "1:02:03".
  long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  return text;
}

// A file that cannot be read, or is not a time, shows no time; nothing is
// said on screen, since the save itself is whole.
static int64_t ReadPlayTime(int slot) {
  // The spare byte lets a file that is too long show itself by its size.
  uint8_t bytes[kTimeFileLongest + 1];
  size_t size = 0;
  std::string reason;
  const std::string path = TimePath(slot);
  switch (ReadSmallFile(path, bytes, sizeof bytes, &size, &reason)) {
    case ReadOutcome::Missing: return kUnknownPlayTime;
    case ReadOutcome::Unreadable:
      std::fprintf(stderr, "morvane: cannot read %s (%s); no time played is shown\n", path.c_str(),
                   reason.c_str());
      return kUnknownPlayTime;
    case ReadOutcome::Read: break;
  }
  int64_t seconds = size > static_cast<size_t>(kTimeFileLongest)
                        ? kUnknownPlayTime
                        : ParsePlayTime(std::string(bytes, bytes + size));
  if (seconds == kUnknownPlayTime)
    std::fprintf(stderr, "morvane: %s is no time played; none is shown\n", path.c_str());
  return seconds;
}

void ReadSlotPlayTimes() {
  for (int slot = 0; slot < 4; ++slot) slotPlaySeconds[slot] = ReadPlayTime(slot);
}

void StartPlayTime(bool continued, int slot) {
  int64_t seconds = continued && slot >= 0 && slot < 4 ? ReadPlayTime(slot) : 0;
  playMillis = seconds == kUnknownPlayTime ? 0 : seconds * kMillisPerSecond;
  playTimeCountedAt = -1;
}

void CountPlayTime() {
  if (gameState == Paused) {  // the pause menu is no play
    // Forgetting the last frame keeps even a short pause out of the count: the first frame after
    // it only sets a new start.
    playTimeCountedAt = -1;
    return;
  }
  int now = NowMillis();
  if (playTimeCountedAt >= 0) {
    int gap = now - playTimeCountedAt;
    // A gap of 16 ms is added whole; one of 250 ms is dropped whole, not cut to 100.
    if (gap > 0 && gap <= kLongestCountedFrame) playMillis += gap;
  }
  playTimeCountedAt = now;
}

bool SavePlayTime(int slot) {
  const std::string path = TimePath(slot);
  // The division drops the unfinished second, so 61,999 ms is written as "61\n"; playMillis itself
  // keeps the rest.
  const std::string text = std::to_string(playMillis / kMillisPerSecond) + "\n";
  std::string failure;
  bool landed = WriteFileAtomically(path, text.data(), text.size(), &failure);
  if (!landed) {
    size_t colon = failure.rfind(": ");
    ShowNotice("TIME PLAYED NOT SAVED: " +
                   (colon == std::string::npos ? failure : failure.substr(colon + 2)),
               "the game was saved, but its time played " + path + " was not written (" +
                   failure + ")");
  } else if (!failure.empty()) {
    std::fprintf(stderr, "morvane: %s was written, but %s\n", path.c_str(), failure.c_str());
  }
  return landed;
}
