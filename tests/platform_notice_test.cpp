// Notices: one line of glyphs each, laid out over the frame, for about three
// seconds from the frame that first shows them.
#include <gtest/gtest.h>

#include <string>

#include "platform/glyph_cells.h"
#include "platform/notice.h"

namespace {

class Notices : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNotices();
    for (int i = 0; i < kGlyphCells; ++i) glyphs[i] = 100 + i;  // handle = 100 + cell
  }
  void TearDown() override { ClearNotices(); }
  // The characters of the line at `row` (0 = top) as their cells say.
  std::string Shown(const NoticeLayout& layout, int row) {
    std::string text;
    for (const NoticeGlyph& g : layout.glyphs) {
      if (g.y != layout.bandTop + 2 + 36 * row) continue;
      int cell = g.cell - 100;
      for (char c = ' '; c <= 'Z'; ++c)
        if (GlyphCell(c) == cell) text += c;
    }
    return text;
  }
  ImageHandle glyphs[kGlyphCells];
};

TEST_F(Notices, WaitForTheGlyphsThenShowOneLineEachInCapitals) {
  ShowNotice("Saved screenshot0001.png", "");
  NoticeLayout layout;
  AdvanceNotices(1000);
  EXPECT_FALSE(LayOutNotices(&layout));  // no glyphs yet: nothing shown, no clock
  SetNoticeGlyphs(glyphs);
  AdvanceNotices(5000);
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 0), "SAVEDSCREENSHOT0001.PNG");  // the space draws nothing
  EXPECT_EQ(layout.bandBottom, 480);
  EXPECT_LT(layout.bandTop, layout.glyphs.front().y);
  // Centred, 20 pixels a letter.
  int first = layout.glyphs.front().x, last = layout.glyphs.back().x;
  EXPECT_EQ(last - first, 20 * 23);
  EXPECT_NEAR(first + (last + 22 - first) / 2, 320, 2);

  AdvanceNotices(5000 + kNoticeMillis - 5);
  EXPECT_TRUE(LayOutNotices(&layout));
  AdvanceNotices(5000 + kNoticeMillis);
  EXPECT_FALSE(LayOutNotices(&layout));
}

TEST_F(Notices, TheNewestStandsAtTheBottomAndTheOldestGivesWay) {
  SetNoticeGlyphs(glyphs);
  ShowNotice("ONE", "");
  AdvanceNotices(0);
  for (const char* line : {"TWO", "THREE", "FOUR"}) ShowNotice(line, "");
  AdvanceNotices(100);
  NoticeLayout layout;
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 0), "TWO");
  EXPECT_EQ(Shown(layout, 2), "FOUR");
  // Each keeps its own time: all three from 100 on; a line shown again
  // starts afresh at the bottom, once.
  ShowNotice("TWO", "");
  AdvanceNotices(200);
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 0), "THREE");
  EXPECT_EQ(Shown(layout, 2), "TWO");
  AdvanceNotices(100 + kNoticeMillis);
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 0), "TWO");
  EXPECT_EQ(layout.bandTop, 480 - 4 - 36);
  AdvanceNotices(200 + kNoticeMillis);
  EXPECT_FALSE(LayOutNotices(&layout));
}

// The screenshot's notice names the folder too, shortened from the front to
// what a line can show.
TEST(NoticeFolder, ShortenedFromTheFrontToFit) {
  const struct {
    const char* folder;
    size_t most;
    const char* shown;
  } cases[] = {
      {"/home/ann/games/morvane/savedata", 38, "/home/ann/games/morvane/savedata"},
      {"/home/ann/games/morvane/savedata/", 38, "/home/ann/games/morvane/savedata"},
      {"/home/ann/.local/share/quilmor/morvane/savedata", 38, ".../share/quilmor/morvane/savedata"},
      {"C:\\Users\\Ann\\AppData\\Roaming\\quilmor\\morvane", 30, ".../Roaming/quilmor/morvane"},
      {"/a/verylongfoldernamewithoutanybreak", 12, "...tanybreak"},
      {"/", 38, "/"},
  };
  for (const auto& c : cases) {
    std::string got = FolderForNotice(c.folder, c.most);
    EXPECT_EQ(got, c.shown) << c.folder;
    EXPECT_LE(got.size(), c.most) << c.folder;
  }
}

// A line given a longer time (a hint) outlasts the shorter ones after it.
TEST_F(Notices, ALineStandsForItsOwnTime) {
  SetNoticeGlyphs(glyphs);
  ShowNotice("LONG", "", 2 * kNoticeMillis);
  ShowNotice("SHORT", "");
  AdvanceNotices(0);
  NoticeLayout layout;
  AdvanceNotices(kNoticeMillis);
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 0), "LONG");
  EXPECT_EQ(layout.bandTop, 480 - 4 - 36) << "the short line has gone";
  AdvanceNotices(2 * kNoticeMillis);
  EXPECT_FALSE(LayOutNotices(&layout));
}

// A brief line (GAME SAVED) goes at its own time, before an older long one.
TEST_F(Notices, ABriefLineGoesBeforeAnOlderLongOne) {
  SetNoticeGlyphs(glyphs);
  ShowNotice("SETTINGS", "");
  ShowNotice("GAME SAVED", "", 1500);
  AdvanceNotices(0);
  NoticeLayout layout;
  AdvanceNotices(1499);
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 1), "GAMESAVED");
  AdvanceNotices(1500);
  ASSERT_TRUE(LayOutNotices(&layout));
  EXPECT_EQ(Shown(layout, 0), "SETTINGS");
  EXPECT_EQ(layout.bandTop, 480 - 4 - 36);
  AdvanceNotices(kNoticeMillis);
  EXPECT_FALSE(LayOutNotices(&layout));
}

TEST_F(Notices, ALongLineClosesUpAndIsCutToTheFrame) {
  SetNoticeGlyphs(glyphs);
  ShowNotice(std::string(36, 'A'), "");
  ShowNotice(std::string(80, 'B'), "");
  AdvanceNotices(0);
  NoticeLayout layout;
  ASSERT_TRUE(LayOutNotices(&layout));
  std::string closed = Shown(layout, 0), cut = Shown(layout, 1);
  EXPECT_EQ(closed, std::string(36, 'A'));
  EXPECT_GT(cut.size(), 36u);
  EXPECT_LT(cut.size(), 80u);
  for (const NoticeGlyph& g : layout.glyphs) {
    EXPECT_GE(g.x, 0);
    EXPECT_LE(g.x + 22, 640);
  }
}

TEST_F(Notices, TheFullMessageGoesToStderr) {
  testing::internal::CaptureStderr();
  ShowNotice("GAME NOT SAVED", "cannot save the game: /x/file1.dat was not written (disk full)");
  ShowNotice("ONLY ON SCREEN", "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "morvane: cannot save the game: /x/file1.dat was not written (disk full)\n");
}

}  // namespace
