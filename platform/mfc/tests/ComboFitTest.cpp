// A dialog's drop-downs widen to their choices once the dialog has filled
// them, into the free room at their right and no further.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "platform/mfc/ComboBox.h"
#include "platform/mfc/ComboFit.h"
#include "platform/mfc/Dialog.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/ScriptedInteraction.h"

namespace {

constexpr UINT kChoicesDialog = 31150;

// Each drop-down but the last has a neighbour that bounds it: a label far to
// its right, a label right beside it, the group box it stands in.
const char* kChoicesTemplate =
    "caption \"Choices\"\n"
    "size 240 120\n"
    "font 8 \"MS Sans Serif\"\n"
    "style DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU\n"
    "control 1001 COMBOBOX \"\" 10 10 40 60 CBS_DROPDOWNLIST WS_TABSTOP\n"
    "control 2001 STATIC \"Far\" 200 10 30 8 SS_LEFT\n"
    "control 1002 COMBOBOX \"\" 10 30 40 60 CBS_DROPDOWNLIST WS_TABSTOP\n"
    "control 2002 STATIC \"Near\" 52 30 30 8 SS_LEFT\n"
    "control 2003 BUTTON \"Group\" 5 50 90 30 BS_GROUPBOX\n"
    "control 1003 COMBOBOX \"\" 10 62 40 60 CBS_DROPDOWN WS_TABSTOP\n"
    "control 1004 COMBOBOX \"\" 10 90 40 60 CBS_DROPDOWNLIST WS_TABSTOP\n"
    "control 1005 COMBOBOX \"\" 10 104 40 60 CBS_DROPDOWNLIST WS_TABSTOP\n"
    "control 2005 STATIC \"Placeholder\" 52 100 150 18 SS_LEFT NOT WS_VISIBLE\n";

// The dialog placed on the placeholder: its label stands well inside it.
constexpr UINT kPlacedDialog = 31151;
const char* kPlacedTemplate =
    "size 150 18\n"
    "font 8 \"MS Sans Serif\"\n"
    "style DS_CONTROL WS_CHILD\n"
    "control 3001 STATIC \"Inside\" 60 4 40 8 SS_LEFT\n";

class CPlacedDialog : public CDialog {
 public:
  CPlacedDialog() : CDialog(kPlacedDialog) {}
  BOOL Make(CWnd* parent, const RECT& rect) { return CreateFromTemplate(parent, &rect); }
};

class CChoicesDialog : public CDialog {
 public:
  CChoicesDialog() : CDialog(kChoicesDialog) {}
  BOOL Make() { return CreateFromTemplate(nullptr, nullptr); }

 protected:
  BOOL OnInitDialog() override {
    for (int id : {1001, 1002, 1003}) {
      auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
      combo->AddString("Short");
      combo->AddString("Weight Reference and Simulation");
      combo->SetCurSel(1);
    }
    static_cast<CComboBox*>(GetDlgItem(1004))->AddString("A");
    static_cast<CComboBox*>(GetDlgItem(1005))->AddString("Weight Reference and Simulation");
    CRect place;
    GetDlgItem(2005)->GetWindowRect(&place);
    ScreenToClient(&place);
    m_placed.Make(this, place);
    m_placed.ShowWindow(SW_SHOW);
    return CDialog::OnInitDialog();
  }

 private:
  CPlacedDialog m_placed;
};

QRect Geometry(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetWidget()->geometry(); }

TEST(ComboFit, ADropDownWidensToItsChoicesIntoTheRoomAtItsRight) {
  corvant::testing::TestApplication();
  corvant::testing::PreferredResources resources{{"DIALOG", "31150", kChoicesTemplate},
                                                 {"DIALOG", "31151", kPlacedTemplate}};
  corvant::testing::ScriptedInteraction interaction;
  CChoicesDialog dialog;
  ASSERT_TRUE(dialog.Make());
  const auto* far = qobject_cast<QComboBox*>(dialog.GetDlgItem(1001)->GetWidget());
  ASSERT_NE(far, nullptr);
  const int needed = corvant::mfc::ChoicesWidth(*far);
  EXPECT_GT(needed, dialog.GetDlgItem(1004)->GetWidget()->width()) << "the choice does not fit the template's width";

  struct Case {
    int combo;
    int bound;  // the control that bounds it; 0: nothing but the room it needs
    bool widened;
  };
  const Case cases[] = {{1001, 2001, true}, {1002, 2002, false}, {1003, 2003, true}, {1004, 0, false}};
  const int templateWidth = Geometry(dialog, 1004).width();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.combo);
    const QRect box = Geometry(dialog, test.combo);
    EXPECT_EQ(box.width() > templateWidth, test.widened) << box.width();
    EXPECT_LE(box.width(), needed);
    if (!test.bound) continue;
    const QRect bound = Geometry(dialog, test.bound);
    if (bound.left() > box.left()) {
      EXPECT_LT(box.right(), bound.left()) << "it stops before its neighbour";
    } else {
      EXPECT_LT(box.right(), bound.right()) << "it stays inside its group";
    }
  }
  EXPECT_EQ(Geometry(dialog, 1001).width(), needed) << "with room enough the widest choice fits whole";
  // The placed dialog's margin is room; its label is not, nor is the
  // placeholder it covers.
  const QRect placed = Geometry(dialog, 1005);
  EXPECT_GT(placed.right(), Geometry(dialog, 2005).left());
  const QLabel* inside = nullptr;
  for (const QLabel* label : dialog.GetWidget()->findChildren<QLabel*>()) {
    if (label->text() == "Inside") inside = label;
  }
  ASSERT_NE(inside, nullptr);
  EXPECT_LT(placed.right(), inside->mapTo(dialog.GetWidget(), QPoint(0, 0)).x());
  dialog.DestroyWindow();
}

}  // namespace
