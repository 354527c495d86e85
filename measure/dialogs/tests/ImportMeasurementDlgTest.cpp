// The import dialog: the stored measurements of each simulation profile of
// the profile's kind, a placeholder where there are none, sorting by either
// column, and the chosen measurements handed back in the list's order with
// "M" made "Meg".

#include "measure/dialogs/ImportMeasurementDlg.h"

#include <string>
#include <vector>

#include "measure/dialogs/tests/MeasurementDialogFixture.h"
#include "platform/win32/ModalDialog.h"

namespace corvant::measure::testing {
namespace {

// Each test builds profiles whose paths come from the fixture's PathOf, and runs the dialog
// modally with a queued answer, so the checks run while the dialog is open.
class ImportMeasurementDlgTest : public MeasurementDialogTest {
 protected:
  // A profile of the program's kind (0 transient, 1 AC, 2 DC, others none).
  CQXProfile Profile(const char* name, int kind) {
    CQXProfile profile;
    profile.SetProfileName(name);
    profile.SetProfilePath(PathOf(name).c_str());
    profile.SetKind(kind);
    return profile;
  }
  static CListCtrl& List(CImportMeasurementDlg& dialog) {
    return *dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CImportMeasurementDlg::kList));
  }
  static std::vector<std::string> Rows(CImportMeasurementDlg& dialog) {
    std::vector<std::string> rows;
    CListCtrl& list = List(dialog);
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.push_back((list.GetItemText(i, 0) + " | " + list.GetItemText(i, 1)).str());
    return rows;
  }
  static void ClickColumn(CImportMeasurementDlg& dialog, int column) {
    NMLISTVIEW notification;
    // The test sends the LVN_COLUMNCLICK notification that a header click would send, as WM_NOTIFY
    // to the dialog, so the dialog's own sort handler runs.
    notification.hdr.hwndFrom = List(dialog).GetSafeHwnd();
    notification.hdr.idFrom = CImportMeasurementDlg::kList;
    notification.hdr.code = LVN_COLUMNCLICK;
    notification.iSubItem = column;
    dialog.SendMessage(WM_NOTIFY, CImportMeasurementDlg::kList, reinterpret_cast<LPARAM>(&notification));
  }
  static void Select(CImportMeasurementDlg& dialog, std::initializer_list<int> items) {
    // Only the selected state bit is set, and earlier selections stay, so several rows can be
    // chosen together.
    for (int item : items) List(dialog).SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
  }
  INT_PTR Run(CImportMeasurementDlg& dialog, int button, const std::function<void()>& action) {
    // The action runs while the dialog is shown, before the queued button closes it, and DoModal
    // returns that button.
    m_interaction.QueueDialogAnswer(button, [&](corvant::platform::ModalDialog&) { action(); });
    return dialog.DoModal();
  }
};

TEST_F(ImportMeasurementDlgTest, EachProfileListsItsKindsMeasurementsOrSaysItHasNone) {
  // Of the five profiles, noise.sim (kind 4) is left out, and dc1.sim and tran2.sim each show one
  // placeholder row.
  CImportMeasurementDlg dialog({Profile("tran1.sim", 0), Profile("ac1.sim", 1), Profile("dc1.sim", 2),
                                Profile("noise.sim", 4), Profile("tran2.sim", 0)},
                               nullptr);
  Run(dialog, IDCANCEL, [&] {
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{
                                "tran1.sim | Risetime(V(out))", "tran1.sim | max(v(out))*2M",
                                "ac1.sim | Bandwidth(V(out),3)",
                                "dc1.sim | < No measurements found for this profile >",
                                "tran2.sim | < No measurements found for this profile >"}))
        << "a profile of another kind is left out; a missing file has the placeholder";
    EXPECT_EQ(List(dialog).GetExtendedStyle() & LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  });
}

TEST_F(ImportMeasurementDlgTest, HeaderClicksSortCaseSensitivelyAlternatingOnTheSameColumn) {
  // The four measurements differ only in letter case, so their order shows whether the sort
  // compares case-sensitively.
  WriteFile("mixed.vtl", "[MEASUREMENTS]\nTR 1 b(v(x))\nTR 1 A(v(x))\nTR 1 a(v(x))\nTR 1 B(v(x))\n");
  CImportMeasurementDlg dialog({Profile("mixed.sim", 0), Profile("ac1.sim", 1)}, nullptr);
  CString profile;
  CString measurement;
  Run(dialog, IDOK, [&] {
    ClickColumn(dialog, 0);
    // The first click sorts ascending by profile, and "ac1.sim" comes before "mixed.sim".
    EXPECT_EQ(Rows(dialog).front(), "ac1.sim | Bandwidth(V(out),3)");
    ClickColumn(dialog, 0);
    EXPECT_EQ(Rows(dialog).front().substr(0, 9), "mixed.sim") << "a second click sorts descending";
    ClickColumn(dialog, 1);
    // In character order capitals come first, and '(' sorts before 'a', so "B(v(x))" precedes
    // "Bandwidth(V(out),3)", which precedes "a(v(x))".
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"mixed.sim | A(v(x))", "mixed.sim | B(v(x))",
                                                      "ac1.sim | Bandwidth(V(out),3)", "mixed.sim | a(v(x))",
                                                      "mixed.sim | b(v(x))"}))
        << "another column sorts ascending, upper case before lower case";
    // The rows are selected in the order 4, 0, 2, but they come back in the list's order 0, 2, 4.
    Select(dialog, {4, 0, 2});
  });
  EXPECT_EQ(dialog.GetMeasurementCount(), 3);
  std::vector<std::string> chosen;
  for (int i = 0; dialog.GetMeasurement(i, profile, measurement); ++i) chosen.push_back(measurement.str());
  EXPECT_EQ(chosen, (std::vector<std::string>{"A(v(x))", "Bandwidth(V(out),3)", "b(v(x))"}))
      << "in the list's order";
  CString untouched = "keep";
  // Indexes -1 and 3 lie outside the three chosen measurements: both calls return false and leave
  // the out arguments as they were.
  EXPECT_FALSE(dialog.GetMeasurement(3, untouched, untouched));
  EXPECT_FALSE(dialog.GetMeasurement(-1, untouched, untouched));
  EXPECT_EQ(untouched, "keep");
}

TEST_F(ImportMeasurementDlgTest, PlaceholdersAreNeverChosenAndACapitalMBecomesMegWithANote) {
  CImportMeasurementDlg dialog({Profile("tran1.sim", 0), Profile("dc1.sim", 2)}, nullptr);
  // The output is emptied first, so Output()[0] can only be the note this run writes.
  ClearOutput();
  // Row 1 is tran1's "max(v(out))*2M" and row 2 is dc1's placeholder, so only one measurement is
  // counted.
  Run(dialog, IDOK, [&] { Select(dialog, {1, 2}); });
  ASSERT_EQ(dialog.GetMeasurementCount(), 1);
  CString profile;
  CString measurement;
  ASSERT_TRUE(dialog.GetMeasurement(0, profile, measurement));
  EXPECT_EQ(profile, "tran1.sim");
  // The trailing "2M" is handed back as "2Meg".
  EXPECT_EQ(measurement, "max(v(out))*2Meg");
  ASSERT_FALSE(Output().empty());
  EXPECT_NE(Output()[0].text.find("automatically converted to 'Meg'"), std::string::npos) << Output()[0].text;
}

}  // namespace
}  // namespace corvant::measure::testing
