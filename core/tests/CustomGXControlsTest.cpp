/*
 * Checks that the custom check box and progress bar turn theming off while the grid library draws
 * them and leave every theme flag on afterwards. It also checks that their class records name them
 * and lead to the library's controls. Subclasses note the theme properties at a call the library
 * makes during drawing, and a template helper runs one draw and checks that note.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/cells/CellControlIds.h"
#include "core/cells/CustomGXCheckBox.h"
#include "core/cells/CustomGXProgressCtrl.h"
#include "platform/grid/GridTheme.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/RecordingDC.h"

using corvant::grid::testing::RecordingGrid;

namespace {

// The flags expected after a draw, whatever they were before; the helper starts from
// STAP_ALLOW_CONTROLS alone, so a draw that only restored the starting flags would not match.
const DWORD kAllThemed = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT;

// Both note the theme switch while the library's drawing asks them something.
class ThemeNotingCheckBox : public CCustomGXCheckBox {
 public:
  explicit ThemeNotingCheckBox(CGXGridCore* grid) : CCustomGXCheckBox(grid, TRUE, IDB_LOCKBOX, IDB_LOCKBOX) {}
  // Notes the theme properties current at the call, then hands on to the control's own behaviour.
  int GetState(ROWCOL row, ROWCOL col, const CGXStyle& style) override {
    seen.push_back(RWGetThemeAppProperties());
    return CCustomGXCheckBox::GetState(row, col, style);
  }
  std::vector<DWORD> seen;
};

class ThemeNotingProgress : public CCustomGXProgressCtrl {
 public:
  explicit ThemeNotingProgress(CGXGridCore* grid) : CCustomGXProgressCtrl(grid) {}
  void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, BOOL erase) override {
    seen.push_back(RWGetThemeAppProperties());
    CCustomGXProgressCtrl::DrawBackground(dc, rect, style, erase);
  }
  std::vector<DWORD> seen;
};

template <class Control>
void ExpectDrawnUnthemed(Control& control, const CGXStyle& style) {
  RWSetThemeAppProperties(STAP_ALLOW_CONTROLS);
  CRecordingDC dc;
  control.Draw(&dc, CRect(0, 0, 80, 20), 1, 1, style, nullptr);
  // Exactly one query was made during drawing, and it saw theming fully off, value 0.
  EXPECT_EQ(control.seen, std::vector<DWORD>{0u}) << "nothing themed while the library draws";
  EXPECT_EQ(RWGetThemeAppProperties(), kAllThemed) << "everything themed afterwards";
  EXPECT_FALSE(dc.Ops().empty());
}

TEST(CustomGXControls, DrawWithTheThemeSwitchedOffThenAllThemed) {
  RecordingGrid grid(1, 1);
  {
    SCOPED_TRACE("check box");
    ThemeNotingCheckBox box(&grid);
    ExpectDrawnUnthemed(box, CGXStyle().SetValue("1"));
  }
  {
    SCOPED_TRACE("progress bar");
    ThemeNotingProgress bar(&grid);
    ExpectDrawnUnthemed(bar, CGXStyle().SetValue("40"));
  }
}

struct RecordCase {
  const CGXControlClass* record;
  const CGXControlClass* baseRecord;
  const CGXControlClass* libraryBase;
  const char* name;
};

// Each record must carry the class name, have the library control's record as its base, and derive
// from the generic control. IsKindOf on instances follows the same chain, so the check box is not
// a custom progress control while the custom bar is a library progress control.
TEST(CustomGXControls, RecordsNameTheClassesAndLeadToTheLibraryBases) {
  const RecordCase cases[] = {
      {CCustomGXCheckBox::GetControlClass(), CCustomGXCheckBox::_GetControlBaseClass(), CGXCheckBox::GetControlClass(),
       "CCustomGXCheckBox"},
      {CCustomGXProgressCtrl::GetControlClass(), CCustomGXProgressCtrl::_GetControlBaseClass(),
       CGXProgressCtrl::GetControlClass(), "CCustomGXProgressCtrl"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.record->m_lpszClassName, c.name);
    EXPECT_EQ(c.baseRecord, c.libraryBase);
    EXPECT_TRUE(c.record->IsDerivedFrom(CGXControl::GetControlClass()));
  }
  RecordingGrid grid(1, 1);
  CCustomGXCheckBox box(&grid, TRUE, IDB_LOCKBOX, IDB_LOCKBOX);
  CCustomGXProgressCtrl bar(&grid);
  EXPECT_TRUE(box.IsKindOf(CCustomGXCheckBox::GetControlClass()));
  EXPECT_FALSE(box.IsKindOf(CCustomGXProgressCtrl::GetControlClass()));
  EXPECT_TRUE(bar.IsKindOf(CGXProgressCtrl::GetControlClass()));
}

}  // namespace
