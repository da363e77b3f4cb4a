// Notices: what a player must know and cannot see on a terminal (a save that
// failed, a damaged settings file, a screenshot written) shows on screen as
// one line of the game's glyphs for about three seconds. The line is drawn
// over the frame as it is handed to the display, never into the back buffer:
// the game's state, replays and the frames tests read stay as they were.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int kNoticeMillis = 3000;  // how long a line stays

// Shows screenLine (capitals, digits and . : / _ , + -; lower case is shown
// in capitals, anything else as a space) from the next frame presented. The
// full message, when not empty, goes to stderr as one line. A line already
// shown starts its time afresh instead of standing twice. It stands for
// millis (kNoticeMillis unless told).
void ShowNotice(const std::string& screenLine, const std::string& fullMessage, int millis = -1);
// A folder as a notice can show it in at most `most` characters: the
// separators as '/', and when too long its end (the more telling part) after
// "...". Never ends in a separator.
std::string FolderForNotice(const std::string& folder, size_t most);
// The most characters a notice line shows, closed up as far as it goes.
constexpr size_t kNoticeLineCharacters = 41;

// The glyph strip notices are drawn with (kGlyphCells handles, the menus'
// 32 x 32 strip), given once it is loaded; until then notices wait.
void SetNoticeGlyphs(const ImageHandle* glyphs);
// Drops every notice (a new run in the same process).
void ClearNotices();

// stdout and stderr pass on every line as it is written, so that a
// launcher's log gets each one at once.
void LineBufferOutput();

// ---- For the platform's presentation ----

constexpr int kMostNotices = 3;      // lines shown at once; an older one gives way

struct NoticeGlyph {
  ImageHandle cell;
  int x, y;  // top-left on the 640 x 480 frame
};
struct NoticeLayout {
  int bandTop = 0, bandBottom = 0;  // the darkened band behind the lines
  std::vector<NoticeGlyph> glyphs;
};
// At every presented frame: starts the clock of lines shown for the first
// time and drops the lines whose time is up.
void AdvanceNotices(int nowMillis);
// Whether any line is in force (and can be drawn).
bool AnyNoticeInForce();
// The lines in force, laid out on the frame; false when there are none.
bool LayOutNotices(NoticeLayout* out);
// The darkening of the band: its opacity over the frame.
constexpr int kNoticeBandAlpha = 176;
