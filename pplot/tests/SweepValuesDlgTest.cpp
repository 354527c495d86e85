// The sweep dialog: reading sweep texts, the live checks while a value is
// typed (never a box), and what OK accepts and writes.

#include <gtest/gtest.h>

#include "platform/mfc/Button.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepValuesDlg.h"
#include "pplot/sweep/SweepChecks.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

class SweepValuesDlgTest : public PPlotWindowTest {
 protected:
  ~SweepValuesDlgTest() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }

  // Opens the dialog (modeless, so that the test can type into it).
  void Show(int kind, const char* text) {
    dialog_.SetKind(kind);
    dialog_.SetSweepText(text);
    ASSERT_TRUE(dialog_.Create(CSweepValuesDlg::kTemplateId, nullptr));
  }
  // As the user types the text: the edit tells its dialog.
  void Type(int id, const char* text) {
    CWnd* edit = dialog_.GetDlgItem(id);
    edit->SetWindowText(text);
    dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
  }
  std::string Text(int id) {
    CString text;
    dialog_.GetDlgItem(id)->GetWindowText(text);
    return text.str();
  }
  bool OkEnabled() { return dialog_.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
  std::vector<std::string> ListEntries() {
    std::vector<std::string> entries;
    for (int i = 0; i < dialog_.GetValueList().GetCount(); ++i) {
      CString entry;
      dialog_.GetValueList().GetText(i, entry);
      entries.push_back(entry.str());
    }
    return entries;
  }
  std::vector<double> Points() { return PointValues(dialog_.GetPoints()); }

  CSweepValuesDlg dialog_;
};

TEST_F(SweepValuesDlgTest, ReadsATextWithOrWithoutTheList) {
  CSweepValuesDlg hidden;
  hidden.SetKind(kDiscreteSweep);
  hidden.SetSweepText("Values:1,10,1");
  EXPECT_TRUE(hidden.ParseSweepText(true));
  EXPECT_EQ(PointValues(hidden.GetPoints()), (std::vector<double>{1, 10, 1}));

  CSweepValuesDlg octave;
  octave.SetKind(kDecadeSweep);
  octave.SetSweepText("Start:1,End:100,Points/octave:3");
  EXPECT_TRUE(octave.ParseSweepText(true));
  EXPECT_EQ(octave.GetKind(), kOctaveSweep);
  EXPECT_EQ(PointValues(octave.GetPoints()), (std::vector<double>{1, 100, 3}));

  CSweepValuesDlg empty;
  empty.SetKind(kLinearSweep);
  EXPECT_FALSE(empty.ParseSweepText(true));

  Show(kDiscreteSweep, "Values:1,10,1");
  EXPECT_EQ(ListEntries(), (std::vector<std::string>{"1", "10"}));
}

TEST_F(SweepValuesDlgTest, AnEmptyLinearSweepOpensWithOkAndRefusesAZeroStepAtOk) {
  Show(kLinearSweep, "");
  EXPECT_TRUE(OkEnabled());
  EXPECT_EQ(Text(CSweepValuesDlg::kStepCountEdit), "");
  EXPECT_TRUE(dialog_.GetPendingError().IsEmpty());
  m_interaction.QueueMessageBoxAnswer(IDOK);
  dialog_.SendMessage(WM_COMMAND, IDOK);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Says(Boxes()[0], CatalogText(kZeroStepMessage).str())) << Boxes()[0];
  EXPECT_TRUE(dialog_.GetSweepText().IsEmpty()) << "the dialog stays open without a sweep";
}

TEST_F(SweepValuesDlgTest, TypingNeverShowsABoxAndKeepsWhatIsWrongAsThePendingError) {
  Show(kLinearSweep, "Start:1,End:10,Step:1");
  EXPECT_EQ(Text(CSweepValuesDlg::kStepCountEdit), "Total number of steps:10");
  struct Case {
    int field;
    const char* text;
    std::string pending;
  } cases[] = {
      {CSweepValuesDlg::kStepEdit, "0", CatalogText(kZeroStepMessage).str()},
      {CSweepValuesDlg::kStepEdit, "-1", CatalogText(kStepAwayFromEndMessage).str()},
      {CSweepValuesDlg::kStepEdit, "20", GetStepSizeText(kStepAboveRiseText)},
      {CSweepValuesDlg::kStepEdit, "0.001", CatalogText(kTooManyPointsMessage, 1000).str()},
      {CSweepValuesDlg::kStepEdit, "-", CatalogText(kZeroStepMessage).str()},
      {CSweepValuesDlg::kStepEdit, "3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type(c.field, c.text);
    EXPECT_EQ(dialog_.GetPendingError().str(), c.pending);
    EXPECT_EQ(OkEnabled(), c.pending.empty());
    EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), c.pending);
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Text(CSweepValuesDlg::kStepCountEdit), "Total number of steps:4");
}

TEST_F(SweepValuesDlgTest, ALogarithmicRangeThroughZeroIsRefusedWhileTyped) {
  Show(kDecadeSweep, "Start:1,End:100,Points/decade:2");
  EXPECT_EQ(Text(CSweepValuesDlg::kStepCountEdit), "Total number of steps:5");
  Type(CSweepValuesDlg::kLogStartEdit, "-1");
  EXPECT_EQ(dialog_.GetPendingError(), CatalogText(kNegativeStartMessage));
  Type(CSweepValuesDlg::kLogStartEdit, "0");
  EXPECT_EQ(dialog_.GetPendingError(), CatalogText(kZeroStartMessage));
  EXPECT_FALSE(OkEnabled());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SweepValuesDlgTest, OkWritesTheSweepOfTheChosenKind) {
  Show(kDiscreteSweep, "Values:1k,2k");
  EXPECT_EQ(ListEntries(), (std::vector<std::string>{"1000", "2000"}));
  dialog_.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(dialog_.GetSweepText(), "Values:1000,2000");
  EXPECT_EQ(Points(), (std::vector<double>{1000, 2000}));
  dialog_.DestroyWindow();

  Show(kOctaveSweep, "Start:1,End:16,Points/octave:2");
  EXPECT_EQ(dialog_.IsDlgButtonChecked(CSweepValuesDlg::kOctaveRadio), static_cast<UINT>(BST_CHECKED));
  dialog_.CheckDlgButton(CSweepValuesDlg::kOctaveRadio, BST_UNCHECKED);
  dialog_.CheckDlgButton(CSweepValuesDlg::kDecadeRadio, BST_CHECKED);
  dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(CSweepValuesDlg::kDecadeRadio, BN_CLICKED),
                      reinterpret_cast<LPARAM>(dialog_.GetDlgItem(CSweepValuesDlg::kDecadeRadio)->m_hWnd));
  dialog_.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(dialog_.GetSweepText(), "Start:1,End:16,Points/decade:2");
  EXPECT_EQ(dialog_.GetKind(), kDecadeSweep);
}

TEST_F(SweepValuesDlgTest, SwitchingToDiscreteEmptiesTheListAndDisablesOk) {
  Show(kLinearSweep, "Start:1,End:10,Step:1");
  CComboBox* combo = static_cast<CComboBox*>(dialog_.GetDlgItem(CSweepValuesDlg::kKindCombo));
  combo->SetCurSel(kDiscreteSweep);
  dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(CSweepValuesDlg::kKindCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->m_hWnd));
  EXPECT_EQ(dialog_.GetValueList().GetCount(), 0);
  EXPECT_FALSE(OkEnabled());
  EXPECT_EQ(dialog_.GetPendingError(), CatalogText(kEmptyListMessage)) << Text(CSweepValuesDlg::kPendingErrorText);
  dialog_.GetValueList().AddString("4.7k");
  dialog_.SendMessage(CListBoxEx::kChangeMessage);
  EXPECT_TRUE(OkEnabled());
  EXPECT_EQ(Text(CSweepValuesDlg::kStepCountEdit), "Total number of steps:1");
}

TEST_F(SweepValuesDlgTest, AcceptedSweepsCountAsTheEngineRunsThem) {
  struct Case {
    int kind;
    const char* text;
    std::size_t count;
  } cases[] = {
      {kDiscreteSweep, "Values:5k,10k,20k,40k", 4},
      {kLinearSweep, "Start:10,End:1,Step:-1", 10},
      {kDecadeSweep, "Start:1,End:5,Points/decade:2", 3},
      {kOctaveSweep, "Start:1,End:16,Points/octave:1", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CountTextPoints(c.kind, c.text), c.count);
  }
}

}  // namespace
}  // namespace corvant::pplot::testing
