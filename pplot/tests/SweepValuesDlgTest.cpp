// The sweep dialog: reading sweep texts, the live checks while a value is
// typed (never a box), a discrete value the list holds already, and what OK
// accepts and writes.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/controls/ListBoxExBuddy.h"
#include "model/QXPropertyMap.h"
#include "platform/mfc/Button.h"
#include "platform/testing/GuiApplication.h"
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
  void Show(int kind, const char* text, int partKind = QX_PART_OTHER) {
    dialog_.SetKind(kind);
    dialog_.SetPartKind(partKind);
    dialog_.SetSweepText(text);
    ASSERT_TRUE(dialog_.Create(CSweepValuesDlg::kTemplateId, nullptr));
  }
  // As the user types the text: the edit tells its dialog.
  void Type(int id, const char* text) {
    CWnd* edit = dialog_.GetDlgItem(id);
    edit->SetWindowText(text);
    dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
  }
  // As the user types the text by the keys: the field's text picked,
  // Backspace, then the keys one by one, so that the field itself judges
  // which characters it takes.
  void TypeKeys(int id, const std::string& text) {
    QWidget* field = dialog_.GetDlgItem(id)->GetWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    for (char c : text) QTest::keyClicks(field, QString(QChar(c)));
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
  // A control's place in the dialog's client area.
  CRect Place(int id) {
    CRect place;
    dialog_.GetDlgItem(id)->GetWindowRect(&place);
    dialog_.ScreenToClient(&place);
    return place;
  }

  // A value added to the list as the user adds it: a click on the strip's
  // New button, the value typed into the entry that opens, then Enter.
  void AddValue(const char* text) {
    auto* strip = dynamic_cast<CListBoxExBuddy*>(dialog_.GetDlgItem(CSweepValuesDlg::kListStrip + 1));
    ASSERT_NE(strip, nullptr);
    const CPoint at = strip->GetButtonRect(CListBoxExBuddy::kNewButton).CenterPoint();
    QTest::mouseClick(strip->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    EnterValue(text);
  }
  // An entry edited as the user edits it: a click on it, then F2.
  void EditValue(int index, const char* text) {
    CListBoxEx& list = dialog_.GetValueList();
    CRect item;
    list.GetItemRect(index, &item);
    const CPoint at = item.CenterPoint();
    QTest::mouseClick(list.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::keyClick(list.GetWidget(), Qt::Key_F2);
    EnterValue(text);
  }
  void EnterValue(const char* text) {
    CInPlaceEdit* editor = dialog_.GetValueList().GetEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(dialog_.GetValueList().GetEditingItem(), -1) << "the entry opened for typing";
    QWidget* widget = editor->GetWidget();
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
    corvant::testing::ProcessPending();
  }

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

// A sweep the run would refuse at Start for its part is refused at OK, with
// the values the part cannot take; a parameter takes any value.
TEST_F(SweepValuesDlgTest, OkRefusesValuesThePartCannotTake) {
  struct Case {
    int partKind;
    int kind;
    const char* text;
    const char* refusal;  // null: accepted
    int caret;
  } cases[] = {
      {QX_PART_RESISTOR, kLinearSweep, "Start:-1k,End:1k,Step:1k",
       "A resistor takes only values above 0, and the sweep gives it -1000 and 0.", CSweepValuesDlg::kStartEdit},
      {QX_PART_CAPACITOR, kDiscreteSweep, "Values:1n,0,-2n",
       "A capacitor takes only values above 0, and the sweep gives it 0 and -2e-09.", 0},
      {QX_PART_INDUCTOR, kLinearSweep, "Start:1u,End:-1u,Step:-1u",
       "An inductor takes only values above 0, and the sweep gives it 0 and -1e-06.", CSweepValuesDlg::kStartEdit},
      {QX_PART_RESISTOR, kLinearSweep, "Start:1k,End:3k,Step:1k", nullptr, 0},
      {QX_PART_PARAMETER, kLinearSweep, "Start:-1,End:1,Step:1", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Show(c.kind, c.text, c.partKind);
    m_interaction.ClearShown();
    if (c.refusal) m_interaction.QueueMessageBoxAnswer(IDOK);
    dialog_.SendMessage(WM_COMMAND, IDOK);
    if (c.refusal) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0], c.refusal);
      EXPECT_TRUE(Points().empty()) << "the dialog stays open without a sweep";
      if (c.caret) EXPECT_EQ(CWnd::GetFocus(), dialog_.GetDlgItem(c.caret));
    } else {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_FALSE(Points().empty());
    }
    dialog_.DestroyWindow();
  }
}

// A hint longer than the room under the step count grows the dialog: all of
// its lines show above OK and Cancel; a short one gives the room back.
TEST_F(SweepValuesDlgTest, ALongHintShowsWholeAboveOkAndCancel) {
  Show(kLinearSweep, "Start:1,End:10,Step:1");
  const CRect hint = Place(CSweepValuesDlg::kPendingErrorText);
  const CRect ok = Place(IDOK);
  CRect client;
  dialog_.GetClientRect(&client);
  Type(CSweepValuesDlg::kStepEdit, "20");
  ASSERT_EQ(Text(CSweepValuesDlg::kPendingErrorText), GetStepSizeText(kStepAboveRiseText));
  const CRect grown = Place(CSweepValuesDlg::kPendingErrorText);
  EXPECT_GT(grown.Height(), hint.Height()) << "the text takes more lines than the template gives";
  EXPECT_LE(grown.bottom, Place(IDOK).top);
  EXPECT_EQ(Place(IDOK).top - grown.bottom, ok.top - hint.bottom) << "OK moves down with it";
  EXPECT_EQ(Place(IDCANCEL).top, Place(IDOK).top);
  CRect larger;
  dialog_.GetClientRect(&larger);
  EXPECT_EQ(larger.Height() - client.Height(), grown.Height() - hint.Height());

  Type(CSweepValuesDlg::kStepEdit, "3");
  EXPECT_EQ(Place(CSweepValuesDlg::kPendingErrorText), hint);
  EXPECT_EQ(Place(IDOK), ok);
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

// A value the list holds already, written another way ("10k" beside
// "10000"), is not taken twice, and the hint says which value went for
// which entry: an added one goes, an edited one keeps its own value. A
// sweep text that holds a value twice opens with it once, said alike.
TEST_F(SweepValuesDlgTest, AValueTheListHoldsAlreadyIsRefusedByName) {
  Show(kDiscreteSweep, "Values:10000");
  AddValue("4.7k");
  EXPECT_EQ(ListEntries(), (std::vector<std::string>{"10000", "4.7k"}));
  EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), "");

  AddValue("10k");
  EXPECT_EQ(ListEntries(), (std::vector<std::string>{"10000", "4.7k"}));
  EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), "10k is not taken: the list holds that value already as 10000.");
  EditValue(1, "1e4");
  EXPECT_EQ(ListEntries(), (std::vector<std::string>{"10000", "4.7k"})) << "the edited entry keeps its value";
  EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), "1e4 is not taken: the list holds that value already as 10000.");
  AddValue("22k");
  EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), "") << "the next change says nothing of it";
  EXPECT_TRUE(OkEnabled());
  EXPECT_TRUE(Boxes().empty());
  dialog_.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(dialog_.GetSweepText(), "Values:10000,4.7k,22k");

  CSweepValuesDlg opened;
  opened.SetKind(kDiscreteSweep);
  opened.SetSweepText("Values:10k,2k,10000");
  ASSERT_TRUE(opened.Create(CSweepValuesDlg::kTemplateId, nullptr));
  EXPECT_EQ(opened.GetValueList().GetCount(), 2);
  CString hint;
  opened.GetDlgItem(CSweepValuesDlg::kPendingErrorText)->GetWindowText(hint);
  EXPECT_EQ(hint.str(), "10000 is not taken: the list holds that value already as 10k.");
  opened.DestroyWindow();
}

// A value typed into a field that the number rule cannot read stays as
// typed, is named as the pending error (OK refusing it in a box) and is
// never swept as another number: "40%" is not 40, "abc" and "0,3" not 0.
// "-0.5" and "800m" are numbers, which the sweep's own checks judge.
TEST_F(SweepValuesDlgTest, AFieldValueTheRuleCannotReadIsNamedAndNeverSwept) {
  struct Case {
    int kind;
    int field;
    const char* typed;
    bool named;
  };
  const Case cases[] = {
      {kLinearSweep, CSweepValuesDlg::kStartEdit, "40%", true},
      {kLinearSweep, CSweepValuesDlg::kEndEdit, "abc", true},
      {kLinearSweep, CSweepValuesDlg::kStepEdit, "0,3", true},
      {kLinearSweep, CSweepValuesDlg::kStepEdit, "40%", true},
      {kLinearSweep, CSweepValuesDlg::kStartEdit, "-0.5", false},
      {kLinearSweep, CSweepValuesDlg::kStepEdit, "800m", false},
      {kDecadeSweep, CSweepValuesDlg::kLogStartEdit, "abc", true},
      {kDecadeSweep, CSweepValuesDlg::kLogEndEdit, "40%", true},
      {kDecadeSweep, CSweepValuesDlg::kLogStartEdit, "0,3", true},
      {kDecadeSweep, CSweepValuesDlg::kLogStartEdit, "800m", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    m_interaction.ClearShown();
    const char* opening = c.kind == kLinearSweep ? "Start:1,End:10,Step:1" : "Start:1,End:100,Points/decade:2";
    Show(c.kind, opening);
    Type(c.field, c.typed);
    // Leaving the field keeps what was typed.
    dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(c.field, EN_KILLFOCUS),
                        reinterpret_cast<LPARAM>(dialog_.GetDlgItem(c.field)->GetSafeHwnd()));
    EXPECT_EQ(Text(c.field), c.typed);
    // The refusal names the field before the text.
    const char* label = c.field == CSweepValuesDlg::kStartEdit || c.field == CSweepValuesDlg::kLogStartEdit ? "Start Value"
                        : c.field == CSweepValuesDlg::kStepEdit                                             ? "Step Value"
                                                                                                            : "End Value";
    const std::string named = std::string(label) + ": " + c.typed + " is not a number";
    EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText).find(named) == 0, c.named)
        << Text(CSweepValuesDlg::kPendingErrorText);
    if (!c.named) continue;
    EXPECT_FALSE(OkEnabled());
    m_interaction.QueueMessageBoxAnswer(IDOK);
    dialog_.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].find(named), 0u) << Boxes()[0];
    EXPECT_EQ(dialog_.GetSweepText(), opening) << "no other sweep is taken";
  }
}

// The points per decade or octave follow the number rule of the other
// fields: typed by the keys, "0,3" stays as typed rather than losing its
// comma to become 3, and a text that is no whole number of points from 1 to
// the sweep limit is named as the pending error, with what the field takes,
// refused by OK in a box, the sweep kept as it was. A count past the limit
// also says where the limit is changed.
TEST_F(SweepValuesDlgTest, PointsThatAreNoWholeNumberStayAsTypedAndAreRefusedByName) {
  constexpr const char* kOpening = "Start:1,End:100,Points/decade:2";
  const std::string range = "from 1 to " + std::to_string(dialog_.GetLimit());
  const auto refusal = [&](const std::string& typed) {
    return "Number of points/ Decade or Octave: " + typed + " is not a whole number " + range +
           ", so it was not taken: type a whole number " + range +
           ", with no decimal point, comma, unit or percent sign.";
  };
  const std::string beyond = std::to_string(dialog_.GetLimit() + 1);
  struct Case {
    std::string typed;
    std::string refusal;
  };
  const Case cases[] = {
      {"0,3", refusal("0,3")},
      {"40%", refusal("40%")},
      {"abc", refusal("abc")},
      {"3x", refusal("3x")},
      {"2.5", refusal("2.5")},
      {"-1", refusal("-1")},
      {"0", refusal("0")},
      {beyond, refusal(beyond) + " " + CatalogText(kTooManyPointsMessage, dialog_.GetLimit()).str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    m_interaction.ClearShown();
    Show(kDecadeSweep, kOpening);
    TypeKeys(CSweepValuesDlg::kPointsEdit, c.typed);
    EXPECT_EQ(Text(CSweepValuesDlg::kPointsEdit), c.typed) << "the field keeps every character typed";
    EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), c.refusal);
    EXPECT_FALSE(OkEnabled());
    EXPECT_TRUE(Boxes().empty()) << "typing shows no box";
    m_interaction.QueueMessageBoxAnswer(IDOK);
    dialog_.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], c.refusal);
    EXPECT_EQ(dialog_.GetSweepText(), kOpening) << "the old points are kept";
    EXPECT_EQ(Text(CSweepValuesDlg::kPointsEdit), c.typed);
  }
  // A whole number typed over the refused text is taken.
  TypeKeys(CSweepValuesDlg::kPointsEdit, "5");
  EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText), "");
  EXPECT_EQ(Text(CSweepValuesDlg::kStepCountEdit), "Total number of steps:11");
  dialog_.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(dialog_.GetSweepText(), "Start:1,End:100,Points/decade:5");
}

// A discrete value the number rule cannot read is not listed, and an entry
// edited into one keeps its value, where "abc" took the entry away and
// "40%" was listed as 40; the hint names the text.
TEST_F(SweepValuesDlgTest, AListValueTheRuleCannotReadIsRefusedByName) {
  Show(kDiscreteSweep, "Values:680,1000,1500");
  for (const char* typed : {"40%", "abc", "0,3"}) {
    SCOPED_TRACE(typed);
    EditValue(1, typed);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"680", "1000", "1500"})) << "the edited entry keeps its value";
    EXPECT_EQ(Text(CSweepValuesDlg::kPendingErrorText).find(std::string("Discrete Points: ") + typed + " is not a number"),
              0u);
    AddValue(typed);
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"680", "1000", "1500"})) << "an added one is not listed";
  }
  AddValue("800m");
  AddValue("-0.5");
  EXPECT_EQ(ListEntries(), (std::vector<std::string>{"680", "1000", "1500", "800m", "-0.5"}));
  EXPECT_TRUE(Boxes().empty());
  dialog_.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(Points(), (std::vector<double>{680, 1000, 1500, 0.8, -0.5}));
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

// A sweep switched to Logarithmic has no points yet: the field shows none
// and the hint asks for the values, rather than refusing a 0 nobody typed.
TEST_F(SweepValuesDlgTest, SwitchingToLogarithmicAsksForThePoints) {
  Show(kDiscreteSweep, "Values:680,1000,1500");
  CComboBox* combo = static_cast<CComboBox*>(dialog_.GetDlgItem(CSweepValuesDlg::kKindCombo));
  combo->SetCurSel(kDecadeSweep);
  dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(CSweepValuesDlg::kKindCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->m_hWnd));
  EXPECT_EQ(Text(CSweepValuesDlg::kPointsEdit), "");
  EXPECT_FALSE(OkEnabled());
  EXPECT_EQ(dialog_.GetPendingError(), CatalogText(kLogFieldsMissingMessage))
      << Text(CSweepValuesDlg::kPendingErrorText);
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
