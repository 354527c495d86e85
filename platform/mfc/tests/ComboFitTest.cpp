// A dialog's drop-downs widen to their choices once the dialog has filled
// them, into the free room at their right and no further.

#include <gtest/gtest.h>

#include <QComboBox>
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
    "control 1004 COMBOBOX \"\" 10 90 40 60 CBS_DROPDOWNLIST WS_TABSTOP\n";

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
    return CDialog::OnInitDialog();
  }
};

QRect Geometry(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetWidget()->geometry(); }

TEST(ComboFit, ADropDownWidensToItsChoicesIntoTheRoomAtItsRight) {
  corvant::testing::TestApplication();
  corvant::testing::PreferredResources resources{{"DIALOG", "31150", kChoicesTemplate}};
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
  dialog.DestroyWindow();
}

}  // namespace
