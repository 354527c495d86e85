/*
 * Tests CDialog as built on Qt. The fixture registers a settings template as a preferred DIALOG
 * resource. A ScriptedInteraction supplies queued answers to each modal dialog and message box and
 * records what was shown. DoModal builds the window from the template and exchanges members with
 * controls through DDX on init and on OK. Failed validation prompts and keeps the dialog open.
 * Buttons, notifications, Enter, Escape and F1 reach the message maps. Batch mode cancels without
 * showing, and a modeless dialog may destroy itself from its own button's click.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/mfc/ComboBox.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DialogUnits.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/ModalRun.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/CommCtrl.h"
#include "platform/win32/InputState.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::platform::ModalDialog;
using corvant::testing::ScriptedInteraction;

// The id under which the fixture registers kSettingsTemplate. No template is registered under
// 31999.
constexpr UINT kSettingsDialog = 31100;

// The three radio buttons form one group, opened by WS_GROUP on 1004 and closed by WS_GROUP on the
// combo box.
const char* kSettingsTemplate =
    "caption \"Settings\"\n"
    "size 200 150\n"
    "font 8 \"MS Sans Serif\"\n"
    "style DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU\n"
    "control 1001 EDIT \"\" 10 10 100 12 ES_AUTOHSCROLL WS_TABSTOP\n"
    "control 1002 EDIT \"\" 10 26 100 12 WS_TABSTOP\n"
    "control 1003 BUTTON \"Check\" 10 42 100 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
    "control 1004 BUTTON \"A\" 10 56 30 10 BS_AUTORADIOBUTTON WS_GROUP\n"
    "control 1005 BUTTON \"B\" 45 56 30 10 BS_AUTORADIOBUTTON\n"
    "control 1006 BUTTON \"C\" 80 56 30 10 BS_AUTORADIOBUTTON\n"
    "control 1007 COMBOBOX \"\" 10 70 100 60 CBS_DROPDOWNLIST WS_GROUP WS_TABSTOP\n"
    "control 1008 EDIT \"\" 10 86 100 12 WS_TABSTOP\n"
    "control 1009 BUTTON \"Reset\" 120 10 50 14 BS_PUSHBUTTON\n"
    "control 1 BUTTON \"OK\" 120 100 50 14 BS_DEFPUSHBUTTON WS_TABSTOP\n"
    "control 2 BUTTON \"Cancel\" 120 120 50 14 BS_PUSHBUTTON WS_TABSTOP\n";

// A dialog with a member of each kind the exchange knows.
class CSettingsDialog : public CDialog {
  DECLARE_DYNAMIC(CSettingsDialog)

 public:
  CSettingsDialog() : CDialog(kSettingsDialog) {}

  CString m_name = "initial";
  int m_count = 3;
  int m_check = BST_CHECKED;
  // A zero-based index into the radio group, so 1 selects B.
  int m_radio = 1;
  CString m_colour = "Green";
  double m_ratio = 0.25;
  int m_resets = 0;
  int m_changes = 0;
  // When nonzero, OnInitDialog ends the dialog with this value as its result.
  int m_endInInit = 0;

 protected:
  // On init, the members fill the controls. On OK, the controls fill the members, and the int and
  // double fields prompt when their text does not parse.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, m_name);
    DDX_Text(pDX, 1002, m_count);
    DDX_Check(pDX, 1003, m_check);
    DDX_Radio(pDX, 1004, m_radio);
    DDX_CBString(pDX, 1007, m_colour);
    DDX_Text(pDX, 1008, m_ratio);
  }
  BOOL OnInitDialog() override {
    auto* colours = static_cast<CComboBox*>(GetDlgItem(1007));
    // The strings are added before the base OnInitDialog runs the exchange, so DDX_CBString can
    // select "Green" among them.
    for (const char* colour : {"Red", "Green", "Blue"}) colours->AddString(colour);
    const BOOL result = CDialog::OnInitDialog();
    if (m_endInInit) EndDialog(m_endInInit);
    return result;
  }
  void OnReset() { ++m_resets; }
  void OnNameChange() { ++m_changes; }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CSettingsDialog, CDialog)

BEGIN_MESSAGE_MAP(CSettingsDialog, CDialog)
  ON_BN_CLICKED(1009, OnReset)
  ON_EN_CHANGE(1001, OnNameChange)
END_MESSAGE_MAP()

CSettingsDialog& DialogOf(ModalDialog& run) {
  // ModalWindow gives the window of the running modal. A wrong type records a failure here, but
  // the pointer is still dereferenced.
  auto* dialog = DYNAMIC_DOWNCAST(CSettingsDialog, corvant::mfc::ModalWindow(run));
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

std::string TextOf(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.str();
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { corvant::testing::TestApplication(); }

  // Declared first, so the template stays registered from before dialog_ exists until after it is
  // destroyed.
  corvant::testing::PreferredResources resources_{{"DIALOG", "31100", kSettingsTemplate}};
  ScriptedInteraction ui_;
  CSettingsDialog dialog_;
};

TEST_F(DialogTest, OkReturnsTheAnswerWithTheControlsValuesInTheMembers) {
  // Queued answers are taken in order while the dialog is open. The callback runs first, and then
  // the answer acts as a press of that button id.
  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) {
    CSettingsDialog& dialog = DialogOf(run);
    // OnInitDialog put the members into the controls.
    EXPECT_EQ(TextOf(dialog, 1001), "initial");
    EXPECT_EQ(TextOf(dialog, 1002), "3");
    EXPECT_EQ(dialog.IsDlgButtonChecked(1003), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1005), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(TextOf(dialog, 1007), "Green");
    EXPECT_EQ(TextOf(dialog, 1008), "0.25");
    // The user's changes.
    dialog.SetDlgItemText(1001, "Ada");
    // Surrounding spaces and a plus sign are accepted, so this is saved as 42.
    dialog.SetDlgItemText(1002, " +42 ");
    // The click unchecks the checkbox, and clicking C moves the radio index to 2.
    dialog.SendDlgItemMessage(1003, BM_CLICK);
    dialog.SendDlgItemMessage(1006, BM_CLICK);
    // Index 2 is "Blue", the third string added in OnInitDialog.
    dialog.SendDlgItemMessage(1007, CB_SETCURSEL, 2);
    // Exponent notation is accepted, so this is saved as 0.001.
    dialog.SetDlgItemText(1008, "1e-3");
  });
  EXPECT_EQ(dialog_.DoModal(), IDOK);
  EXPECT_EQ(dialog_.m_name, "Ada");
  EXPECT_EQ(dialog_.m_count, 42);
  EXPECT_EQ(dialog_.m_check, BST_UNCHECKED);
  EXPECT_EQ(dialog_.m_radio, 2);
  EXPECT_EQ(dialog_.m_colour, "Blue");
  EXPECT_DOUBLE_EQ(dialog_.m_ratio, 0.001);
  EXPECT_EQ(dialog_.m_hWnd, nullptr) << "DoModal destroys the window";
  // Each dialog shown is recorded with its template id and caption.
  ASSERT_EQ(ui_.Dialogs().size(), 1u);
  EXPECT_EQ(ui_.Dialogs()[0].templateId, kSettingsDialog);
  EXPECT_EQ(ui_.Dialogs()[0].caption, "Settings");
}

TEST_F(DialogTest, CancelLeavesTheMembersAlone) {
  // Cancel skips the saving exchange, so the edited text never reaches m_name.
  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) { DialogOf(run).SetDlgItemText(1001, "changed"); });
  EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog_.m_name, "initial");
}

// "4x" fails the integer check on the first OK. The message box is answered, and the still-open
// dialog takes the second queued answer.
TEST_F(DialogTest, AValueThatFailsItsCheckKeepsTheDialogOpen) {
  std::vector<std::string> seen;
  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) { DialogOf(run).SetDlgItemText(1002, "4x"); });
  ui_.QueueMessageBoxAnswer(IDOK);
  ui_.QueueDialogAnswer(IDOK, [&seen](ModalDialog& run) {
    CSettingsDialog& dialog = DialogOf(run);
    seen.push_back(run.IsEnded() ? "ended" : "open");
    // The failed field has the focus with its text selected.
    CEdit* count = static_cast<CEdit*>(dialog.GetDlgItem(1002));
    EXPECT_EQ(CWnd::GetFocus(), count);
    // The selection runs from 0 to 2, covering all of "4x".
    EXPECT_EQ(count->GetSel(), MAKELONG(0, 2));
    dialog.SetDlgItemText(1002, "7");
  });
  EXPECT_EQ(dialog_.DoModal(), IDOK);
  EXPECT_EQ(seen, std::vector<std::string>{"open"});
  EXPECT_EQ(dialog_.m_count, 7);
  ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
  EXPECT_EQ(ui_.MessageBoxes()[0].text, "Please enter an integer.");
  EXPECT_EQ(ui_.MessageBoxes()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(DialogTest, NumbersOutOfRangeOrMalformedFail) {
  struct Case {
    int id;
    const char* text;
    const char* prompt;
  } cases[] = {
      {1002, "", "Please enter an integer."},    {1002, "99999999999", "Please enter an integer."},
      {1002, "1.5", "Please enter an integer."}, {1008, "1,5", "Please enter a number."},
      {1008, "abc", "Please enter a number."},
  };
  for (const Case& c : cases) {
    // Clears the recorded dialogs and boxes, so each case sees exactly its own message box.
    ui_.ClearShown();
    ui_.QueueDialogAnswer(IDOK, [&c](ModalDialog& run) { DialogOf(run).SetDlgItemText(c.id, c.text); });
    ui_.QueueMessageBoxAnswer(IDOK);
    ui_.QueueDialogAnswer(IDCANCEL);
    EXPECT_EQ(dialog_.DoModal(), IDCANCEL) << c.text;
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u) << c.text;
    EXPECT_EQ(ui_.MessageBoxes()[0].text, c.prompt) << c.text;
    EXPECT_EQ(dialog_.m_count, 3);
  }
}

TEST_F(DialogTest, ADialogLeftOpenFailsTheTestAndEndsCancelled) {
  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) { DialogOf(run).SetDlgItemText(1002, "none"); });
  ui_.QueueMessageBoxAnswer(IDOK);
  INT_PTR result = 0;
  // With the box answered and nothing left in the queue, the open dialog is reported as a nonfatal
  // failure, then ended with IDCANCEL and destroyed.
  EXPECT_NONFATAL_FAILURE(result = dialog_.DoModal(), "is open and no answer is queued");
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dialog_.m_hWnd, nullptr);
}

TEST_F(DialogTest, ButtonsAndNotificationsReachTheMessageMap) {
  ui_.QueueDialogAnswer(1009);  // Reset: handled, the dialog stays open
  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) {
    CSettingsDialog& dialog = DialogOf(run);
    EXPECT_EQ(dialog.m_resets, 1);
    const int before = dialog.m_changes;
    dialog.SetDlgItemText(1001, "typed");
    // SetDlgItemText raises EN_CHANGE on 1001, which reaches OnNameChange once.
    EXPECT_EQ(dialog.m_changes, before + 1);
  });
  EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) {
    CSettingsDialog& dialog = DialogOf(run);
    dialog.SetDlgItemText(1001, "entered");
    MSG enter;
    enter.hwnd = dialog.GetDlgItem(1001)->m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    // Enter presses the default OK button, which ends the dialog before the queued IDCANCEL is
    // applied. DoModal therefore returns IDOK with the name saved.
    EXPECT_TRUE(dialog.PreTranslateMessage(&enter));
  });
  EXPECT_EQ(dialog_.DoModal(), IDOK);
  EXPECT_EQ(dialog_.m_name, "entered");

  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) {
    CSettingsDialog& dialog = DialogOf(run);
    MSG escape;
    escape.hwnd = dialog.GetDlgItem(1002)->m_hWnd;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    // Escape cancels the dialog even though IDOK is queued.
    EXPECT_TRUE(dialog.PreTranslateMessage(&escape));
  });
  EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
}

// A dialog with its own Help command.
class CHelpedDialog : public CSettingsDialog {
 public:
  void OnHelp() { ++m_helps; }
  int m_helps = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpedDialog, CSettingsDialog)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// The application's Help command, which shows the help of the focus.
class CHelpApp : public CWinApp {
 public:
  void OnHelp() { ++m_helps; }
  int m_helps = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

MSG F1In(CWnd& dialog, int control) {
  // Builds an F1 key-down addressed to the given control. The other fields are zeroed.
  MSG f1{};
  f1.hwnd = dialog.GetDlgItem(control)->m_hWnd;
  f1.message = WM_KEYDOWN;
  f1.wParam = VK_F1;
  return f1;
}

TEST_F(DialogTest, F1IsTheDialogsHelpCommandOrElseTheApplications) {
  CHelpApp app;
  CHelpedDialog helped;
  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) {
    MSG f1 = F1In(*corvant::mfc::ModalWindow(run), 1001);
    // The dialog maps ID_HELP itself, so its handler takes F1 and the application's handler does
    // not.
    EXPECT_TRUE(corvant::mfc::ModalWindow(run)->PreTranslateMessage(&f1));
  });
  helped.DoModal();
  EXPECT_EQ(helped.m_helps, 1);
  EXPECT_EQ(app.m_helps, 0);

  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) {
    MSG f1 = F1In(DialogOf(run), 1002);
    // CSettingsDialog has no ID_HELP entry, so F1 reaches the application's handler.
    EXPECT_TRUE(DialogOf(run).PreTranslateMessage(&f1));
  });
  dialog_.DoModal();
  EXPECT_EQ(app.m_helps, 1);
}

TEST_F(DialogTest, ADisabledButtonCannotBePressed) {
  // Pressing a disabled OK has no effect, so the dialog is still open for the next answer.
  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) { DialogOf(run).GetDlgItem(IDOK)->EnableWindow(FALSE); });
  ui_.QueueDialogAnswer(IDCANCEL, [](ModalDialog& run) { EXPECT_FALSE(run.IsEnded()); });
  EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, EndingInOnInitDialogNeedsNoAnswer) {
  // The dialog ends during initialisation, so no queued answer is used.
  dialog_.m_endInInit = 7;
  EXPECT_EQ(dialog_.DoModal(), 7);
}

TEST_F(DialogTest, BatchModeCancelsWithoutShowing) {
  corvant::platform::BatchInteraction batch;
  // Installs batch mode and keeps the previous service, which is restored right after DoModal.
  corvant::platform::InteractionService* previous = corvant::platform::SetInteractionService(&batch);
  const INT_PTR result = dialog_.DoModal();
  corvant::platform::SetInteractionService(previous);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dialog_.m_name, "initial");
  EXPECT_EQ(dialog_.m_hWnd, nullptr);
}

// A modeless dialog whose Reset button destroys it.
class CSelfEndingDialog : public CDialog {
 public:
  CSelfEndingDialog() : CDialog(kSettingsDialog) {}

 protected:
  void OnReset() { DestroyWindow(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfEndingDialog, CDialog)
  ON_BN_CLICKED(1009, OnReset)
END_MESSAGE_MAP()

TEST_F(DialogTest, AButtonThatDestroysItsDialogOutlivesItsOwnClick) {
  CSelfEndingDialog dialog;
  ASSERT_TRUE(dialog.Create(kSettingsDialog));
  dialog.ShowWindow(SW_SHOW);
  // The QPointer becomes null once the widget is deleted, which makes it possible to see when
  // deletion happens.
  QPointer<QWidget> button = dialog.GetDlgItem(1009)->GetWidget();
  ASSERT_FALSE(button.isNull());
  const QPoint at = button->rect().center();
  // Synthesises a left press and release at the button's centre, which makes a full click.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
  }
  EXPECT_EQ(dialog.m_hWnd, nullptr) << "the click ended the dialog";
  EXPECT_FALSE(button.isNull()) << "while Qt was still inside the button's release";
  // The window is gone at once, but deleting the widget waits until pending events are processed.
  corvant::testing::ProcessPending();
  EXPECT_TRUE(button.isNull());
}

TEST_F(DialogTest, AMissingTemplateFailsDoModal) {
  CDialog missing(31999);
  // An unregistered template makes DoModal return -1 before any dialog is shown or recorded.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(ui_.Dialogs().empty());
}

TEST_F(DialogTest, ATemplateBuildsTheWindowAndItsControls) {
  ASSERT_TRUE(dialog_.Create(kSettingsDialog));
  // Dialog units count in the base units of the template's font.
  corvant::mfc::DialogTemplate settings;
  ASSERT_TRUE(corvant::mfc::LoadDialogTemplate(kSettingsDialog, settings));
  const corvant::mfc::DialogBaseUnits base = corvant::mfc::TemplateBaseUnits(settings);
  CRect client;
  dialog_.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(corvant::mfc::DialogUnitsToPixelsX(200, base),
                                 corvant::mfc::DialogUnitsToPixelsY(150, base)));  // 200 x 150 dialog units
  CRect name;
  dialog_.GetDlgItem(1001)->GetWindowRect(&name);
  dialog_.ScreenToClient(&name);
  const auto edit = std::find_if(settings.controls.begin(), settings.controls.end(),
                                 [](const corvant::mfc::DialogControlTemplate& c) { return c.id == 1001; });
  ASSERT_NE(edit, settings.controls.end());
  EXPECT_EQ(name, CRect(corvant::mfc::DialogUnitsToPixels(edit->rect, base)));
  EXPECT_TRUE(dialog_.GetDlgItem(1001)->IsKindOf(RUNTIME_CLASS(CEdit)));
  EXPECT_TRUE(dialog_.GetDlgItem(1007)->IsKindOf(RUNTIME_CLASS(CComboBox)));
  CString caption;
  dialog_.GetWindowText(caption);
  EXPECT_EQ(caption, "Settings");
  // The low word holds the id of the BS_DEFPUSHBUTTON control, which is OK.
  EXPECT_EQ(LOWORD(dialog_.GetDefID()), IDOK);
  CRect units(0, 0, 8, 8);
  dialog_.MapDialogRect(&units);
  // X units are quarters of base.cx and y units are eighths of base.cy, so 8 by 8 units map to 2 ×
  // cx by cy.
  EXPECT_EQ(units, CRect(0, 0, 2 * base.cx, base.cy));
  dialog_.DestroyWindow();
}

// A control object bound to the dialog's control receives its messages.
class CBoundDialog : public CDialog {
  DECLARE_DYNAMIC(CBoundDialog)

 public:
  CBoundDialog() : CDialog(kSettingsDialog) {}
  CEdit m_name;
  CString m_text = "bound";

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // Binds m_name to control 1001 before the text exchange, and DDV_MaxChars limits the field to
    // 5 characters.
    DDX_Control(pDX, 1001, m_name);
    DDX_Text(pDX, 1001, m_text);
    DDV_MaxChars(pDX, m_text, 5);
  }
};

IMPLEMENT_DYNAMIC(CBoundDialog, CDialog)

TEST_F(DialogTest, DdxControlBindsAMemberAndMaxCharsLimitsTheField) {
  CBoundDialog dialog;
  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) {
    auto* bound = DYNAMIC_DOWNCAST(CBoundDialog, corvant::mfc::ModalWindow(run));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetDlgItem(1001), &bound->m_name);
    EXPECT_EQ(bound->m_name.GetLimitText(), 5u);
    CString text;
    bound->m_name.GetWindowText(text);
    EXPECT_EQ(text, "bound");
    bound->m_name.SetSel(0, -1);
    // The limit of 5 truncates "toolong" to "toolo".
    bound->m_name.ReplaceSel("toolong");
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_text, "toolo") << "the field takes five characters";
  // DoModal leaves the bound member detached, so a second run can bind it again.
  EXPECT_EQ(dialog.m_name.m_hWnd, nullptr);

  ui_.QueueDialogAnswer(IDOK, [](ModalDialog& run) {
    DYNAMIC_DOWNCAST(CBoundDialog, corvant::mfc::ModalWindow(run))->m_name.SetWindowText("abc");
  });
  EXPECT_EQ(dialog.DoModal(), IDOK) << "a second run binds the member again";
  EXPECT_EQ(dialog.m_text, "abc");
}

}  // namespace
