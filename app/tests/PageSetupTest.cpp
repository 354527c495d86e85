// The page setup: the printer set-up the application keeps, the open
// profile's page (its orientation and the shared margins), which the
// profile keeps once it changes, and printers that are gone or never were.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/commands/PageSetup.h"
#include "app/tests/AppTestSupport.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/ModalRun.h"
#include "server/datamodel/PageSetupData.h"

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

  // The page the profile keeps, as the server has it: orientation and margins.
  std::vector<int> KeptPage() {
    auto lock = m_fake.Lock();
    const CPageSetupData& page = m_fake.Data().profile.pageSetup;
    std::vector<int> values(5);
    page.orientation(values[0]);
    page.leftMargin(values[1]);
    page.topMargin(values[2]);
    page.rightMargin(values[3]);
    page.bottomMargin(values[4]);
    return values;
  }
  CCorvantDoc* OpenProfile() {
    CCorvantDoc* document = Open(WriteFile("amp.qxp", "saved"));
    EXPECT_NE(document, nullptr);
    return document;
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
// chosen there is the profile's from then on, with the margins given: the
// profile keeps them, and is modified.
TEST_F(PageSetupTest, TheProfilesOrientationOpensTheDialogAndTakesTheOneChosen) {
  CCorvantDoc* document = OpenProfile();
  ASSERT_NE(document, nullptr);
  document->GetPrintInfo().SetPaperOrientation(2);
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    CWnd& dialog = DialogOf(run);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kLandscapeId), static_cast<UINT>(BST_CHECKED));
    dialog.CheckDlgButton(kLandscapeId, BST_UNCHECKED);
    dialog.CheckDlgButton(CQXPageSetupDlg::kPortraitId, BST_CHECKED);
    dialog.SetDlgItemText(CQXPageSetupDlg::kBottomId, "750");
  });
  RunPageSetup(m_setup, document, nullptr);
  EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), 1);
  EXPECT_EQ(m_setup.orientation, 1);
  EXPECT_EQ(Margins(), (CRect{500, 1000, 500, 750}));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(KeptPage(), (std::vector<int>{1, 500, 1000, 500, 750}));
}

// Cancel, and OK on the page the profile has, change nothing: the profile
// is not modified and keeps no page.
TEST_F(PageSetupTest, CancelOrThePageAsItWasLeavesTheProfileAsItWas) {
  CCorvantDoc* document = OpenProfile();
  ASSERT_NE(document, nullptr);
  document->GetPrintInfo().SetPaperOrientation(2);
  m_interaction.QueueDialogAnswer(IDCANCEL, [](platform::ModalDialog& run) {
    DialogOf(run).SetDlgItemText(CQXPageSetupDlg::kLeftId, "1");
  });
  m_interaction.QueueDialogAnswer(IDOK);
  for (int i = 0; i < 2; ++i) {
    RunPageSetup(m_setup, document, nullptr);
    EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), 2);
    EXPECT_EQ(Margins(), kDefaultMargins);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(m_fake.CallsOf("Server.SetPageSetup").empty());
  }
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

// A desktop without any printer, or without a default one, sets the page
// all the same, for the preview and for printing to a file: the dialog
// names no printer, and a printer of the set-up that went is dropped.
TEST_F(PageSetupTest, WithoutAPrinterThePageIsSetAllTheSame) {
  const PrinterList desktops[] = {{}, {{"office"}, ""}};
  CCorvantDoc* document = OpenProfile();
  ASSERT_NE(document, nullptr);
  int margin = 200;
  for (const PrinterList& printers : desktops) {
    SCOPED_TRACE(printers.names.empty() ? "no printer" : "no default printer");
    m_printers = printers;
    m_setup = {"gone", 1};
    margin += 50;
    m_interaction.QueueDialogAnswer(IDOK, [margin](platform::ModalDialog& run) {
      CWnd& dialog = DialogOf(run);
      EXPECT_EQ(TextOf(dialog, CQXPageSetupDlg::kPrinterId), "None (preview and print to file)");
      dialog.CheckDlgButton(CQXPageSetupDlg::kPortraitId, BST_UNCHECKED);
      dialog.CheckDlgButton(kLandscapeId, BST_CHECKED);
      TypeInto(dialog, CQXPageSetupDlg::kLeftId, std::to_string(margin));
    });
    RunPageSetup(m_setup, document, nullptr);
    EXPECT_TRUE(m_interaction.MessageBoxes().empty());
    EXPECT_EQ(m_setup.printer, "");
    EXPECT_EQ(m_setup.orientation, 2);
    EXPECT_EQ(document->GetPrintInfo().GetPaperOrientation(), 2);
    EXPECT_EQ(Margins(), (CRect{margin, 1000, 500, 1000}));
    EXPECT_EQ(KeptPage(), (std::vector<int>{2, margin, 1000, 500, 1000}));
  }
}

}  // namespace
}  // namespace corvant::app
