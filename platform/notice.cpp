// Notices on screen and on the terminal.
#include "platform/notice.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/glyph_cells.h"

namespace {

// ---- Layout on the 640 x 480 frame ----
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kLineHeight = 36;     // one line of 32 x 32 glyphs with room around it
constexpr int kGlyphTop = 2;        // the glyph's cell within its line
constexpr int kBottomMargin = 4;
constexpr int kGlyphWidth = 22;     // the inked width of a glyph in its 32-pixel cell
constexpr int kLetterStep = 20;     // as the title's menus
constexpr int kTightestStep = 15;   // a long line closes up to this, then is cut
constexpr int kSideMargin = 8;
static_assert(kNoticeLineCharacters ==
                  (kFrameWidth - 2 * kSideMargin - kGlyphWidth) / kTightestStep + 1,
              "the characters a closed-up line shows");

struct Notice {
  std::string line;
  int shownAt = -1;  // NowMillis when first presented; -1 = not yet
  int millis = kNoticeMillis;  // how long it stands
};

std::deque<Notice> notices;  // oldest first
const ImageHandle* glyphStrip = nullptr;

char ShownChar(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return GlyphCell(c) >= 0 ? c : ' ';
}

}  // namespace

void ShowNotice(const std::string& screenLine, const std::string& fullMessage, int millis) {
  if (!fullMessage.empty()) std::fprintf(stderr, "morvane: %s\n", fullMessage.c_str());
  std::string line;
  for (char c : screenLine) line += ShownChar(c);
  if (line.empty()) return;
  // The same line again (a slot read twice, say) starts afresh, not twice.
  for (auto it = notices.begin(); it != notices.end(); ++it)
    if (it->line == line) {
      notices.erase(it);
      break;
    }
  notices.push_back({line, -1, millis < 0 ? kNoticeMillis : millis});
  while (notices.size() > static_cast<size_t>(kMostNotices)) notices.pop_front();
}

std::string FolderForNotice(const std::string& folder, size_t most) {
  std::string shown = folder;
  std::replace(shown.begin(), shown.end(), '\\', '/');
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  if (shown.size() <= most) return shown;
  const std::string cut = "...";
  if (most <= cut.size()) return cut.substr(0, most);
  std::string tail = shown.substr(shown.size() - (most - cut.size()));
  // Start the tail at a whole folder name when one begins in it.
  size_t slash = tail.find('/');
  if (slash != std::string::npos && slash + 1 < tail.size()) tail = tail.substr(slash);
  return cut + tail;
}

void SetNoticeGlyphs(const ImageHandle* glyphs) { glyphStrip = glyphs; }

void ClearNotices() {
  notices.clear();
  glyphStrip = nullptr;
}

void LineBufferOutput() {
#ifdef _WIN32
  // Windows buffers a "line-buffered" stream fully: there every write goes
  // out at once instead.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#else
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
#endif
}

void AdvanceNotices(int nowMillis) {
  if (!glyphStrip) return;  // nothing can be shown yet: no clock runs
  for (Notice& notice : notices)
    if (notice.shownAt < 0) notice.shownAt = nowMillis;
  // Each line goes when its time is up, a longer one outlasting those after it.
  for (auto it = notices.begin(); it != notices.end();)
    it = nowMillis - it->shownAt >= it->millis ? notices.erase(it) : it + 1;
}

bool AnyNoticeInForce() { return glyphStrip && !notices.empty(); }

bool LayOutNotices(NoticeLayout* out) {
  out->glyphs.clear();
  if (!glyphStrip || notices.empty()) return false;
  int lines = static_cast<int>(notices.size());
  out->bandBottom = kFrameHeight;
  out->bandTop = kFrameHeight - kBottomMargin - kLineHeight * lines;
  int usable = kFrameWidth - 2 * kSideMargin - kGlyphWidth;
  for (int i = 0; i < lines; ++i) {
    const std::string& line = notices[static_cast<size_t>(i)].line;
    int count = static_cast<int>(line.size());
    if (count == 0) continue;
    int step = kLetterStep;
    if (count > 1 && step * (count - 1) > usable) step = std::max(kTightestStep, usable / (count - 1));
    int shown = std::min(count, usable / step + 1);
    int width = step * (shown - 1) + kGlyphWidth;
    int x = (kFrameWidth - width) / 2;
    int y = out->bandTop + kLineHeight * i + kGlyphTop;  // newest at the bottom
    for (int k = 0; k < shown; ++k, x += step) {
      int cell = GlyphCell(line[static_cast<size_t>(k)]);
      if (cell >= 0 && glyphStrip[cell] >= 0) out->glyphs.push_back({glyphStrip[cell], x, y});
    }
  }
  return true;
}
