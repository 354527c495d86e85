/*
 * Tests how suppressible catalog messages behave in the "do not show" dialog. It covers how a
 * ticked check box stores the pressed button in the application's profile, how a stored answer
 * then stands in for the dialog, what the message log records, and how the dialog looks: text,
 * buttons, icons, layout and custom labels. Each queued answer on the recording interaction
 * service presses one control id in the next modal dialog. A check box press ticks the box and
 * leaves the dialog open, so one dialog may take two answers. Inspect attaches a check that runs
 * on the open dialog before its press.
 */
#include "messages/SuppressibleMessage.h"

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "messages/DnsDialogLayout.h"
#include "messages/DoNotShowStore.h"
#include "messages/XMRDnsDialog.h"
#include "messages/tests/MessageTestSupport.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::messages::testing {
namespace {

using corvant::testing::TempDir;

class SuppressibleMessageTest : public MessageTest {
 protected:
  // The GUI application must exist before the base fixture resets the error manager, because this
  // fixture's tests press widgets.
  void SetUp() override {
    // Buttons and check boxes are widgets: pressing them needs the GUI.
    corvant::testing::EnsureGuiApplication();
    MessageTest::SetUp();
    // Run after the base SetUp. Each test gets its own empty configuration folder, so answers
    // stored by one test are not seen by the next. The base fixture's environment_ restores the
    // variable afterwards.
    platform::SetEnv("XDG_CONFIG_HOME", profileFolder_.Path().string());
    // Sends the message log to a per-test file that LogLines reads back. A test that raises a
    // message three times expects three lines.
    platform::SetEnv("KELVO_LOG_XMR_MESSAGES", (logFolder_ / "xmr.log").string());
  }

  // Runs check on the open dialog before the first queued press.
  void Inspect(const std::function<void(CXMRDnsDialog&)>& check, int press) {
    // The press is queued together with the check, so the check sees the dialog fully built but
    // not yet answered. An ASSERT failure inside the lambda returns only from the lambda and skips
    // the check.
    interaction_.QueueDialogAnswer(press, [check](platform::ModalDialog& modal) {
      CWnd* window = mfc::ModalWindow(modal);
      ASSERT_NE(window, nullptr);
      check(*static_cast<CXMRDnsDialog*>(window));
    });
  }

  // Returns the raw stored text for the prefix and number. It is "" when nothing was stored, "0"
  // when a dialog was answered with the box clear, and the button id when the box was ticked.
  static std::string Stored(unsigned long number) {
    return ReadDoNotShowValue(DoNotShowKey(kCorvantCatalog, number));
  }
  static std::string ItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
  }
  // Shown in the dialog (which itself is not on a screen while a test answers it).
  static bool Visible(CWnd& dialog, int id) { return (dialog.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

  std::vector<std::string> LogLines() { return ReadLines(logFolder_ / "xmr.log"); }

  TempDir profileFolder_;
  TempDir logFolder_;
  // The application object whose profile receives the answers, as the profile test reads back with
  // GetProfileString.
  CWinApp app_{"corvant_tests"};
};

TEST_F(SuppressibleMessageTest, ATickedBoxStoresThePressedButtonWhichAnswersEveryLaterRaise) {
  // The first answer ticks the check box; the second presses button 7 and closes the same dialog.
  interaction_.QueueDialogAnswer(kDnsCheckBoxId);
  interaction_.QueueDialogAnswer(7);
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2035, MB_YESNO, 0, 0, 1), 7);
  EXPECT_EQ(Stored(2035), "7");
  EXPECT_EQ(GetDoNotShowAnswer(kCorvantCatalog, 2035), 7);
  // Both presses went to a single dialog, which used the "do not show" template.
  ASSERT_EQ(interaction_.Dialogs().size(), 1u);
  EXPECT_EQ(interaction_.Dialogs()[0].templateId, kDnsDialogId);

  // With an answer stored, the raise returns it without a dialog. This holds even with another
  // button set and an extra substitution argument.
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2035, MB_YESNO, 0, 0, 1), 7);
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2035, MB_OK, 0, 0, 1, "ignored"), 7);
  EXPECT_EQ(interaction_.Dialogs().size(), 1u) << "no dialog once answered";
  // Three raises give three log lines, although only one of them showed a dialog.
  EXPECT_EQ(LogLines().size(), 3u) << "the text is logged whether or not it is shown";
}

TEST_F(SuppressibleMessageTest, AClearBoxStoresZeroAndTheDialogComesAgain) {
  // Without a check box press the dialog stores "0", and GetDoNotShowAnswer reads that as no
  // answer. The second raise therefore shows a dialog again.
  interaction_.QueueDialogAnswer(6);
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2006, MB_OK, 0, 0, 1), 6);
  EXPECT_EQ(Stored(2006), "0");
  interaction_.QueueDialogAnswer(6);
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2006, MB_OK, 0, 0, 1), 6);
  EXPECT_EQ(interaction_.Dialogs().size(), 2u);
  EXPECT_EQ(GetDoNotShowAnswer(kCorvantCatalog, 2006), 0);
}

TEST_F(SuppressibleMessageTest, PressingWithTheBoxClearClearsAnEarlierAnswer) {
  // An earlier answer "6" is stored first. The dialog is then built directly, so DoModal's return
  // is the pressed id itself.
  WriteDoNotShowValue(DoNotShowKey(kCorvantCatalog, 2069), "6");
  CXMRDnsDialog dialog("Delete?", kCorvantCatalog, 2069, MB_YESNOCANCEL, MB_ICONQUESTION, 0, 1);
  interaction_.QueueDialogAnswer(3);
  EXPECT_EQ(dialog.DoModal(), 3);
  // A press with the box clear overwrites the stored "6" with "0".
  EXPECT_EQ(Stored(2069), "0");
}

TEST_F(SuppressibleMessageTest, EscapeCancelsWithoutStoringAnything) {
  // The box is ticked, but the dialog is closed with IDCANCEL (Escape). Nothing is stored, not
  // even "0", so Stored reads "".
  interaction_.QueueDialogAnswer(kDnsCheckBoxId);
  interaction_.QueueDialogAnswer(IDCANCEL);
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2070, MB_YESNO, 0, 0, 1), IDCANCEL);
  EXPECT_EQ(Stored(2070), "");
}

TEST_F(SuppressibleMessageTest, AStoredTextThatIsNoNumberAnswersZeroWithoutADialog) {
  // Any stored text other than "0" suppresses the dialog. Text that is not a number, such as
  // "yes", then answers 0.
  WriteDoNotShowValue(DoNotShowKey(kCorvantCatalog, 2071), "yes");
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2071, MB_YESNOCANCEL, 0, 0, 1), 0);
  EXPECT_TRUE(interaction_.Dialogs().empty());
}

TEST_F(SuppressibleMessageTest, AnswersGoToTheApplicationsProfile) {
  interaction_.QueueDialogAnswer(kDnsCheckBoxId);
  interaction_.QueueDialogAnswer(6);
  ShowSuppressibleCatalogMessage(kCorvantCatalog, 2073, MB_OK, 0, 0, 1);
  // The profile key is the message's identifier, prefix text and number, in the same form as
  // "ZKTVRQX-2072" in the dialog text below.
  EXPECT_EQ(app_.GetProfileString(kDoNotShowSection, "ZKTVRQX-2073"), "6");
}

TEST_F(SuppressibleMessageTest, NoMessageNoDialog) {
  // A number with no catalog message gives -1 and shows nothing, with or without a substitution
  // argument.
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2001, MB_OK, 0, 0, 1), -1);
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2001, MB_OK, 0, 0, 1, 5), -1);
  EXPECT_TRUE(interaction_.Dialogs().empty());
}

TEST_F(SuppressibleMessageTest, TheDialogShowsTheSubstitutedTextTheSetsButtonsAndTheTypesIcon) {
  Inspect(
      [](CXMRDnsDialog& dialog) {
        EXPECT_EQ(ItemText(dialog, kDnsMessageId),
                  "QUESTION(ZKTVRQX-2072):  The derate file a.drt has unsaved changes. Do you want to save them?");
        // In this dialog the ids are 6 for Yes, 7 for No and 3 for Cancel. Cancel is therefore
        // distinct from IDCANCEL, which the Escape test uses.
        EXPECT_EQ(ItemText(dialog, 6), "Yes");
        EXPECT_EQ(ItemText(dialog, 7), "No");
        EXPECT_EQ(ItemText(dialog, 3), "Cancel");
        EXPECT_TRUE(Visible(dialog, 3));
        EXPECT_TRUE(Visible(dialog, kDnsQuestionIconId));
        EXPECT_FALSE(Visible(dialog, kDnsWarningIconId));
        EXPECT_FALSE(Visible(dialog, kDnsErrorIconId));
        EXPECT_TRUE(Visible(dialog, kDnsCheckBoxId));
        CRect yes, no, box;
        dialog.GetDlgItem(6)->GetWindowRect(&yes);
        dialog.GetDlgItem(7)->GetWindowRect(&no);
        dialog.GetDlgItem(kDnsCheckBoxId)->GetWindowRect(&box);
        // Buttons sit in a row 8 units apart, and the check box sits 4 units below their bottom
        // edge.
        EXPECT_EQ(no.left, yes.right + 8) << "laid out as a row";
        EXPECT_EQ(box.top, yes.bottom + 4) << "the check box below the buttons";
        CString caption;
        CString appTitle;
        dialog.GetWindowText(caption);
        // The caption is the application title from the string resources, not the message's own
        // text.
        appTitle.LoadString(AFX_IDS_APP_TITLE);
        EXPECT_EQ(caption, appTitle);
      },
      3);
  // "a.drt" is substituted into the message text, and pressing Cancel (3) returns 3.
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, 2072, MB_YESNOCANCEL, 0, 0, 1, CString("a.drt")), 3);
}

// One icon case: message number, icon style passed to the raise, and which icon id should be the
// only one visible.
struct IconCase {
  unsigned long number;
  int iconStyle;
  int shownIcon;
};

class DnsIconChoiceTest : public SuppressibleMessageTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(DnsIconChoiceTest, StyleZeroTakesTheMessagesTypeAnyOtherIsUsed) {
  const IconCase& c = GetParam();
  Inspect(
      [&c](CXMRDnsDialog& dialog) {
        for (int icon : {kDnsWarningIconId, kDnsErrorIconId, kDnsQuestionIconId}) {
          EXPECT_EQ(Visible(dialog, icon), icon == c.shownIcon) << icon;
        }
        // These raises pass MB_OK and 0 as the last argument. Only one button shows, and the check
        // box is hidden as well.
        EXPECT_FALSE(Visible(dialog, 7)) << "button set 0 shows one button";
        EXPECT_FALSE(Visible(dialog, kDnsCheckBoxId));
      },
      6);
  // The fourth argument carries the case's icon style. Style 0 leaves the icon to the message's
  // own type.
  EXPECT_EQ(ShowSuppressibleCatalogMessage(kCorvantCatalog, c.number, MB_OK, c.iconStyle, 0, 0), 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, DnsIconChoiceTest,
                         ::testing::Values(IconCase{2006, 0, kDnsErrorIconId}, IconCase{2035, 0, kDnsQuestionIconId},
                                           IconCase{2005, 0, kDnsWarningIconId},
                                           IconCase{2106, 0, kDnsWarningIconId},
                                           IconCase{2006, MB_ICONQUESTION, kDnsQuestionIconId}));

TEST_F(SuppressibleMessageTest, CustomCaptionsReplaceTheShownButtonsCaptionsButNotTheirAnswers) {
  // Labels for button 6, button 7 and a third button. The YES/NO set below shows only the first
  // two, and Cancel stays hidden.
  DnsButtonLabels labels{"Keep", "Discard", "Later"};
  Inspect(
      [](CXMRDnsDialog& dialog) {
        EXPECT_EQ(ItemText(dialog, 6), "Keep");
        EXPECT_EQ(ItemText(dialog, 7), "Discard");
        EXPECT_FALSE(Visible(dialog, 3));
      },
      7);
  // Pressing "Discard" still returns 7, the id of the button it relabels.
  EXPECT_EQ(ShowSuppressibleCatalogMessageLabeled(kCorvantCatalog, 2145, MB_YESNO, 0, 0, 1, &labels, "p.qxp"), 7);
  interaction_.QueueDialogAnswer(6);
  // The same labels work on an MB_OK message, and its single button still answers 6.
  EXPECT_EQ(ShowSuppressibleCatalogMessageLabeled(kCorvantCatalog, 2006, MB_OK, 0, 0, 1, &labels), 6);
}

}  // namespace
}  // namespace corvant::messages::testing
