/*
 * Tests the print layout object. It checks header, footer and title heights in thousandths of an
 * inch, where their text and rules land on a recording printer context at 600 dpi, and how margins
 * become device distances. Fonts are created per fixture, and text size comes from
 * ScaledTextMetrics, so every position is an exact number. The margins are static and shared by
 * every instance. With a main frame open, the margins and paper orientation are loaded from and
 * saved to the workspace store, and MarginsGuard puts the default margins back after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/frame/ZWWorkspaceManager.h"
#include "core/print/QXPrintInfo.h"
#include "core/tests/MainFrameFixture.h"
#include "core/tests/ScaledTextMetrics.h"
#include "platform/mfc/RecordingDC.h"

namespace {

using corvant::mfc::DrawOp;

// Builds a string array in the given order, the form that SetHeader and SetFooter take.
CStringArray Lines(std::initializer_list<const char*> texts) {
  CStringArray lines;
  for (const char* text : texts) lines.Add(text);
  return lines;
}

// The shared margins are the whole program's: every test leaves them as the
// program starts with them.
class MarginsGuard {
 public:
  // Restores the defaults even when an assertion ends a test early, because the destructor runs on
  // any exit.
  ~MarginsGuard() { CQXPrintInfo::SetMargins(CRect(500, 1000, 500, 1000)); }
};

// A letter page at 600 dots per inch, a quarter inch unprintable all round
// (4800 x 6300 printable pixels), measured with text as high as its font.
class PrintInfoOnPage : public ::testing::Test {
 protected:
  // The fonts come from the recording context, so their pixel sizes follow its 600 dpi.
  PrintInfoOnPage() { info.CreateFonts(&dc); }

  std::vector<const DrawOp*> TextOps() const {
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : dc.Ops()) {
      if (op.kind == DrawOp::Kind::Text) texts.push_back(&op);
    }
    return texts;
  }
  std::vector<const DrawOp*> Rules() const {
    std::vector<const DrawOp*> lines;
    for (const DrawOp& op : dc.Ops()) {
      if (op.kind == DrawOp::Kind::Polyline) lines.push_back(&op);
    }
    return lines;
  }
  // Half the font's pixel height a character.
  static int Width(const std::string& text, int fontHeight) { return static_cast<int>(text.size()) * (fontHeight / 2); }

  MarginsGuard guard;
  corvant::core::testing::ScaledTextMetrics metrics;
  CRecordingDC dc{corvant::mfc::PrinterCaps(600), TRUE};
  CQXPrintInfo info;
};

// 7, 6.5 and 9 points at 600 dots per inch.
constexpr int kHeaderFont = 58;
constexpr int kFooterFont = 54;
constexpr int kTitleFont = 75;

TEST_F(PrintInfoOnPage, HeightsCountTheTallestListInThousandthsOfAnInch) {
  // An empty block measures 700. Each line of the longest list adds its font height in
  // thousandths: 3 × 58 × 1000 / 600 = 290, which gives 990.
  EXPECT_EQ(info.GetHeaderHeight(&dc), 700);
  EXPECT_EQ(info.GetFooterHeight(&dc), 700);
  info.SetHeader(Lines({"a", "b"}), Lines({}), Lines({"c", "d", "e"}));
  info.SetFooter(Lines({"f"}), Lines({}), Lines({}));
  EXPECT_EQ(info.GetHeaderHeight(&dc), 3 * kHeaderFont * 1000 / 600 + 700);
  EXPECT_EQ(info.GetFooterHeight(&dc), kFooterFont * 1000 / 600 + 700);
  // The title adds 200 to one line of its font: 75 × 1000 / 600 = 125, which gives 325.
  EXPECT_EQ(info.GetTitleHeight(&dc), kTitleFont * 1000 / 600 + 200);
  EXPECT_EQ(info.GetLineHeight(&dc, nullptr), dc.GetTextExtent("A").cy);
}

TEST_F(PrintInfoOnPage, ThePageContentStartsBelowTheHeaderAndEndsAboveTheFooter) {
  CRect content;
  info.GetContentMargins(&dc, content);
  // Top and bottom take the larger of the margin and the block height, and 1000 beats the empty
  // block's 700.
  EXPECT_EQ(content, CRect(500, 1000, 500, 1000));
  // Five header lines and half-inch margins: the blocks are taller.
  CQXPrintInfo::SetMargins(CRect(400, 500, 600, 500));
  info.SetHeader(Lines({"a", "b", "c", "d", "e"}), Lines({}), Lines({}));
  info.GetContentMargins(&dc, content);
  // Here 5 × 58 × 1000 / 600 + 700 = 1183, which exceeds the 500 top margin. The empty footer's
  // 700 exceeds the 500 bottom margin, and the sides stay as set.
  EXPECT_EQ(content, CRect(400, 5 * kHeaderFont * 1000 / 600 + 700, 600, 700));
}

TEST_F(PrintInfoOnPage, TheHeaderRunsDownFromItsOffsetWithARuleUnderTheLongestList) {
  info.SetHeader(Lines({"Optimizer", "Left"}), Lines({"Mid"}), Lines({"r1", "r2", "r3"}));
  // The context's font must be the same after drawing as it was before.
  CFont* before = dc.GetCurrentFont();
  info.DrawHeader(&dc, nullptr);
  EXPECT_EQ(dc.GetCurrentFont(), before);

  // The offset and the side margins, less the unprintable strip of 150.
  const int top = 150;
  const int left = 150;
  const int right = 4800 - 150;
  struct Expected {
    std::string text;
    CPoint at;
  };
  // Left lines align to the left edge, centre lines centre on the middle of the printable width,
  // and right lines end at the right edge. Each list steps down one font height per line.
  const std::vector<Expected> expected = {
      {"Optimizer", CPoint(left, top)},
      {"Left", CPoint(left, top + kHeaderFont)},
      {"Mid", CPoint(left + (right - left) / 2 - Width("Mid", kHeaderFont) / 2, top)},
      {"r1", CPoint(right - Width("r1", kHeaderFont), top)},
      {"r2", CPoint(right - Width("r2", kHeaderFont), top + kHeaderFont)},
      {"r3", CPoint(right - Width("r3", kHeaderFont), top + 2 * kHeaderFont)},
  };
  const auto texts = TextOps();
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i]->text, expected[i].text);
    EXPECT_EQ(texts[i]->origin, expected[i].at) << expected[i].text;
    EXPECT_EQ(texts[i]->state.font.lfHeight, -kHeaderFont);
  }
  const auto rules = Rules();
  ASSERT_EQ(rules.size(), 1u);
  // The rule sits one pixel below the longest list, three lines here: 150 + 174 + 1 = 325.
  const int ruleY = top + 3 * kHeaderFont + 1;
  EXPECT_EQ(rules[0]->points, (std::vector<CPoint>{CPoint(left, ruleY), CPoint(right, ruleY)}));
}

TEST_F(PrintInfoOnPage, TheFooterEndsAtItsOffsetWithARuleOverIt) {
  info.SetFooter(Lines({"c:\\profiles\\amp.qxp", "01/02/24 10:00:00"}), Lines({}), Lines({"Page 1 of 1"}));
  info.DrawFooter(&dc, nullptr);
  const int bottom = 150;
  // The two footer lines end at the bottom offset, so the first line's top is 6300 − (108 + 150) =
  // 6042, and the rule lies one pixel above it.
  const int y = 6300 - (2 * kFooterFont + bottom);
  const auto texts = TextOps();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->origin, CPoint(150, y));
  EXPECT_EQ(texts[1]->origin, CPoint(150, y + kFooterFont));
  EXPECT_EQ(texts[2]->origin, CPoint(4650 - Width("Page 1 of 1", kFooterFont), y));
  const auto rules = Rules();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->points, (std::vector<CPoint>{CPoint(150, y - 1), CPoint(4650, y - 1)}));
}

TEST_F(PrintInfoOnPage, EmptyBlocksDrawNoRule) {
  // Empty blocks record nothing at all, neither text nor rule.
  info.DrawHeader(&dc, nullptr);
  info.DrawFooter(&dc, nullptr);
  EXPECT_TRUE(dc.Ops().empty());
}

TEST_F(PrintInfoOnPage, TheTitleIsCentredBelowTheTopMarginOrTheHeader) {
  // First drawn under the top margin alone, which is 1000 → 600 − 150 = 450 pixels. Then ten
  // header lines (1666 thousandths, more than the margin) push the title below the header instead.
  info.DrawTitle(&dc, nullptr, "Error Graph");
  info.SetHeader(Lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), Lines({}), Lines({}));
  const int headerHeight = info.GetHeaderHeight(&dc);
  ASSERT_GT(headerHeight, 1000);
  info.DrawTitle(&dc, nullptr, "Error Graph");
  const auto texts = TextOps();
  ASSERT_EQ(texts.size(), 2u);
  const int x = 150 + (4650 - 150) / 2 - Width("Error Graph", kTitleFont) / 2;
  EXPECT_EQ(texts[0]->origin, CPoint(x, 1000 * 600 / 1000 - 150));
  EXPECT_EQ(texts[1]->origin, CPoint(x, headerHeight * 600 / 1000 - 150));
  EXPECT_EQ(texts[0]->state.font.lfWeight, FW_BOLD);
}

TEST_F(PrintInfoOnPage, WithoutItsFontsNothingIsDrawn) {
  info.SetHeader(Lines({"a"}), Lines({}), Lines({}));
  info.SetFooter(Lines({"b"}), Lines({}), Lines({}));
  // With the fonts deleted, every draw call returns without output; CreateFonts brings the fonts
  // back.
  info.DeleteFonts(&dc);
  EXPECT_FALSE(info.HasFonts());
  info.DrawHeader(&dc, nullptr);
  info.DrawFooter(&dc, nullptr);
  info.DrawTitle(&dc, nullptr, "c");
  EXPECT_TRUE(dc.Ops().empty());
  info.CreateFonts(&dc);
  EXPECT_TRUE(info.HasFonts());
}

TEST_F(PrintInfoOnPage, MarginsBecomeDistancesFromThePrintableArea) {
  struct Case {
    const char* name;
    CRect margins;
    CRect logical;
  };
  // Each margin converts from thousandths of an inch to pixels at 600 dpi, less the 150-pixel
  // strip, and never goes below zero: 500 → 300 − 150 = 150, 1000 → 600 − 150 = 450, and INT_MAX →
  // 1288490188 − 150.
  const Case cases[] = {
      {"the defaults", CRect(500, 1000, 500, 1000), CRect(150, 450, 150, 450)},
      {"inside the unprintable strip", CRect(100, 250, 0, 200), CRect(0, 0, 0, 0)},
      {"negative", CRect(-500, -1, -2, -3), CRect(0, 0, 0, 0)},
      {"beyond any page", CRect(INT_MAX, INT_MAX, 0, 0), CRect(1288490038, 1288490038, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect margins = c.margins;
    info.MarginsToLogical(&dc, &margins);
    EXPECT_EQ(margins, c.logical);
  }
  // A context that is not a printer has no unprintable strip.
  CRecordingDC screen;
  // The screen context converts at 96 dpi: 500 → 48 and 1000 → 96.
  CRect margins(500, 1000, 500, 1000);
  info.MarginsToLogical(&screen, &margins);
  EXPECT_EQ(margins, CRect(48, 96, 48, 96));
}

TEST(PrintInfo, LinesAreCopiedInAndOut) {
  MarginsGuard guard;
  CQXPrintInfo info;
  // GetHeader replaces the caller's arrays, so the old entry in left is gone and left holds just
  // "a".
  info.SetHeader(Lines({"a"}), Lines({"b", "c"}), Lines({}));
  CStringArray left = Lines({"old"});
  CStringArray centre;
  CStringArray right;
  info.GetHeader(left, centre, right);
  EXPECT_EQ(left.GetSize(), 1);
  EXPECT_EQ(centre.GetAt(1), CString("c"));
  info.ClearHeader();
  info.GetHeader(left, centre, right);
  EXPECT_EQ(left.GetSize() + centre.GetSize() + right.GetSize(), 0);
  info.SetFooter(Lines({}), Lines({}), Lines({"p"}));
  info.GetFooter(left, centre, right);
  EXPECT_EQ(right.GetAt(0), CString("p"));
  info.ClearFooter();
  info.GetFooter(left, centre, right);
  EXPECT_EQ(right.GetSize(), 0);
}

TEST(PrintInfo, TheMarginsAreSharedByEveryPrintout) {
  MarginsGuard guard;
  CQXPrintInfo first;
  CQXPrintInfo second;
  CRect margins;
  first.GetMargins(margins);
  EXPECT_EQ(margins, CRect(500, 1000, 500, 1000));
  // SetMargins called through one instance changes what every other instance reads.
  first.SetMargins(CRect(250, 750, 300, 800));
  second.GetMargins(margins);
  EXPECT_EQ(margins, CRect(250, 750, 300, 800));
}

class PrintInfoSettings : public corvant::core::testing::MainFrameTest {
 protected:
  MarginsGuard guard;
};

TEST_F(PrintInfoSettings, TheMarginsAndOrientationLiveInTheWorkspaceStore) {
  // A new info starts at orientation 0. The margins and orientation set here are in the store
  // under kSection once the info is gone.
  OpenFrame();
  {
    CQXPrintInfo info;
    EXPECT_EQ(info.GetPaperOrientation(), 0);
    CQXPrintInfo::SetMargins(CRect(250, 750, 300, 800));
    info.SetPaperOrientation(2);
  }
  CZWWorkspaceManager* store = m_pFrame->GetWorkspaceManager();
  int value = 0;
  ASSERT_TRUE(store->GetProfileInt(CQXPrintInfo::kSection, "TopMargin", &value, 0));
  EXPECT_EQ(value, 750);
  ASSERT_TRUE(store->GetProfileInt(CQXPrintInfo::kSection, "PaperOrientation", &value, 0));
  EXPECT_EQ(value, 2);

  // The next document reloads the shared margins.
  CQXPrintInfo::SetMargins(CRect(1, 2, 3, 4));
  store->WriteProfileInt(CQXPrintInfo::kSection, "LeftMargin", 333);
  CQXPrintInfo next;
  CRect margins;
  CQXPrintInfo::GetMargins(margins);
  EXPECT_EQ(margins, CRect(333, 750, 300, 800));
  EXPECT_EQ(next.GetPaperOrientation(), 2);
}

TEST_F(PrintInfoSettings, MissingKeysKeepTheCurrentValues) {
  OpenFrame();
  // With nothing stored in this workspace, building an info leaves the margins as set here and the
  // orientation at 0.
  CQXPrintInfo::SetMargins(CRect(10, 20, 30, 40));
  CQXPrintInfo info;
  CRect margins;
  CQXPrintInfo::GetMargins(margins);
  EXPECT_EQ(margins, CRect(10, 20, 30, 40));
  EXPECT_EQ(info.GetPaperOrientation(), 0);
}

}  // namespace
