// The page setup: the printer set-up the application keeps, the open
// profile's orientation, the shared margins, and printers that are gone.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/commands/PageSetup.h"
#include "app/tests/AppTestSupport.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/ModalRun.h"

namespace corvant::app {
namespace {

constexpr int kLandscapeId = 1057;
const CRect kDefaultMargins{500, 1000, 500, 1000};

std::string TextOf(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.str();
}

// A text typed into a field as a person types it: the field's text picked,
// Backspace, then the keys one by one.
void TypeInto(CWnd& dialog, int id, const std::string& text) {
  QWidget* field = dialog.GetDlgItem(id)->GetWidget();
  ASSERT_NE(field, nullptr);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  for (char c : text) QTest::keyClicks(field, QString(QChar(c)));
}

// The main window's output stands behind the program's boxes.
class PageSetupTest : public testing::AppTest {
 protected:
  PageSetupTest() {
    SetPrinterSource([this] { return m_printers; });
    CQXPrintInfo::SetMargins(kDefaultMargins);
  }
  ~PageSetupTest() override {
    SetPrinterSource(nullptr);
    CQXPrintInfo::SetMargins(kDefaultMargins);
  }
  static CWnd& DialogOf(platform::ModalDialog& run) {
    CWnd* dialog = mfc::ModalWindow(run);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  static CRect Margins() {
    CRect margins;
    CQXPrintInfo::GetMargins(margins);
    return margins;
  }

  PrinterList m_printers{{"office", "lab"}, "office"};
  PrinterSetup m_setup;
};

TEST_F(PageSetupTest, WithoutAProfileTheDefaultPrinterIsKeptAndTheMarginsStay) {
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    CWnd& dialog = DialogOf(run);
    EXPECT_EQ(TextOf(dialog, CQXPageSetupDlg::kPrinterId), "office");
    EXPECT_EQ(TextOf(dialog, CQXPageSetupDlg::kLeftId), "500");
    EXPECT_EQ(TextOf(dialog, CQXPageSetupDlg::kTopId), "1000");
    dialog.SetDlgItemText(CQXPageSetupDlg::kLeftId, "250");
  });
  RunPageSetup(m_setup, nullptr, nullptr);
  EXPECT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_setup.printer, "office");
  EXPECT_EQ(m_setup.orientation, 1);
  EXPECT_EQ(Margins(), kDefaultMargins);
}

// A profile printed in landscape opens the dialog in landscape; portrait
// chosen there is the profile's from then on, with the margins given.
TEST_F(PageSetupTest, TheProfilesOrientationOpensTheDialogAndTakesTheOneChosen) {
  CQXPrintInfo printInfo;
  printInfo.SetPaperOrientation(2);
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    CWnd& dialog = DialogOf(run);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kLandscapeId), static_cast<UINT>(BST_CHECKED));
    dialog.CheckDlgButton(kLandscapeId, BST_UNCHECKED);
    dialog.CheckDlgButton(CQXPageSetupDlg::kPortraitId, BST_CHECKED);
    dialog.SetDlgItemText(CQXPageSetupDlg::kBottomId, "750");
  });
  RunPageSetup(m_setup, &printInfo, nullptr);
  EXPECT_EQ(printInfo.GetPaperOrientation(), 1);
  EXPECT_EQ(m_setup.orientation, 1);
  EXPECT_EQ(Margins(), (CRect{500, 1000, 500, 750}));
}

TEST_F(PageSetupTest, CancelLeavesTheProfileAndTheMarginsAsTheyWere) {
  CQXPrintInfo printInfo;
  printInfo.SetPaperOrientation(2);
  m_interaction.QueueDialogAnswer(IDCANCEL, [](platform::ModalDialog& run) {
    DialogOf(run).SetDlgItemText(CQXPageSetupDlg::kLeftId, "1");
  });
  RunPageSetup(m_setup, &printInfo, nullptr);
  EXPECT_EQ(printInfo.GetPaperOrientation(), 2);
  EXPECT_EQ(Margins(), kDefaultMargins);
}

// A margin typed by the keys that is no whole number of thousandths of an
// inch stays as typed ("0,3" is not stripped to 3) and OK refuses it in a
// box naming the margin, the text and what a margin takes, in the same
// words whatever is wrong with it; the dialog stays open on it and Cancel
// keeps the margins as they were.
TEST_F(PageSetupTest, AMarginThatIsNoWholeNumberIsRefusedByNameAndNotTaken) {
  struct Case {
    int field;
    const char* typed;
    std::string refusal;
  };
  const std::string takes = " is not a whole number from 0 to 100000, so it was not taken: type a whole number from 0 "
                            "to 100000, with no decimal point, comma, unit or percent sign.";
  const Case cases[] = {
      {CQXPageSetupDlg::kLeftId, "0,3", "Left margin: 0,3" + takes},
      {CQXPageSetupDlg::kTopId, "40%", "Top margin: 40%" + takes},
      {CQXPageSetupDlg::kRightId, "2.5", "Right margin: 2.5" + takes},
      {CQXPageSetupDlg::kBottomId, "-5", "Bottom margin: -5" + takes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    std::string shown;
    m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& run) {
      CWnd& dialog = DialogOf(run);
      TypeInto(dialog, c.field, c.typed);
      shown = TextOf(dialog, c.field);
    });
    // The dialog stays open on the refused margin, until Cancel.
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
      EXPECT_EQ(TextOf(DialogOf(run), c.field), c.typed) << "the refused text is still there to mend";
    });
    RunPageSetup(m_setup, nullptr, nullptr);
    EXPECT_EQ(shown, c.typed) << "the field keeps every character typed";
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_interaction.MessageBoxes()[0].text, c.refusal);
    EXPECT_EQ(Margins(), kDefaultMargins);
  }
}

TEST_F(PageSetupTest, APrinterThatWentIsDroppedAndTheDialogStartsOverWithTheDefault) {
  m_setup = {"gone", 2};
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    EXPECT_EQ(TextOf(DialogOf(run), CQXPageSetupDlg::kPrinterId), "office");
  });
  RunPageSetup(m_setup, nullptr, nullptr);
  EXPECT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_setup.printer, "office");
}

TEST_F(PageSetupTest, WithoutAnyPrinterTheProgramSaysSoOnceAndShowsNoDialog) {
  m_printers = {};
  m_setup = {"gone", 1};
  m_interaction.QueueMessageBoxAnswer(IDOK);
  RunPageSetup(m_setup, nullptr, nullptr);
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("No printer is available"), std::string::npos);
  EXPECT_TRUE(m_setup.IsEmpty());
}

}  // namespace
}  // namespace corvant::app
