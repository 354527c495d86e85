/*
 * Drives the Tcl shell pane through its input line, as a keyboard would, and checks what its
 * output shows: prompt and echo, results and errors, what scripts write, history, commands spread
 * over several lines, the read-only input while a command runs, docking, and the pane's end with
 * its frame. The fixture makes the interpreter first, then a shown frame that accepts docking,
 * then the pane. It closes the frame before releasing the interpreter.
 */
#include <gtest/gtest.h>
#include <tcl.h>

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "platform/tclhost/ZkTclInterp.h"
#include "platform/tclhost/ZkTclShellInterface.h"
#include "platform/tclhost/ZkTclShellWindow.h"
#include "platform/testing/FrameTest.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

// A main window with the shell pane, over a fresh shared interpreter.
class ShellTest : public FrameTest<> {
 protected:
  ShellTest() {
    ZkTclInterp::GetInstance()->Init(nullptr);
    MakeFrame();
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->MoveWindow(0, 0, 900, 600);
    m_pFrame->ShowWindow(SW_SHOW);
    // The prompt given here begins each echoed line in the output.
    m_pShell = CZkTclShellInterface::createTCLShellWindow(m_pFrame, "TevraQX>");
  }
  ~ShellTest() override {
    // The frame goes first, taking the pane with it while the interpreter is still there.
    CloseFrame();
    ZkTclInterp::ReleaseInstance();
  }

  // Types the text into the input line and presses a key, as the keyboard would.
  void Type(const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
      // A key code of 0 carrying the character as the event's text inserts it the way a typed
      // printable key does.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(m_pShell->GetInputLine(), &press);
    }
  }
  void Press(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(m_pShell->GetInputLine(), &press);
  }
  void Enter(const std::string& text) {
    Type(text);
    Press(Qt::Key_Return);
  }
  std::string Input() const { return m_pShell->GetInputLine()->text().toStdString(); }
  std::string Output() const { return m_pShell->GetOutputText(); }

  ScriptedInteraction m_interaction;
  CZkTclShellWindow* m_pShell = nullptr;
};

TEST_F(ShellTest, ThePaneIsAWindowOfTheFrameDockedAtTheBottom) {
  ASSERT_NE(m_pShell, nullptr);
  EXPECT_EQ(CZkTclShellInterface::getTclWindow(), m_pShell);
  // Only one shell window exists at a time, so a second create returns null.
  EXPECT_EQ(CZkTclShellInterface::createTCLShellWindow(m_pFrame, "again>"), nullptr) << "one shell window";
  EXPECT_EQ(m_pShell->GetPrompt(), "TevraQX>");
  EXPECT_EQ(m_pShell->GetDockingFrame(), m_pFrame);
  EXPECT_EQ(m_pFrame->GetControlBar(m_pShell->GetDlgCtrlID()), m_pShell);
  CString title;
  m_pShell->GetWindowText(title);
  EXPECT_EQ(title, "Tcl Shell");
  auto* dock = qobject_cast<QDockWidget*>(m_pShell->GetWidget());
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(m_pFrame->GetMainWindow()->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
  EXPECT_TRUE(m_pShell->IsWindowVisible());
}

TEST_F(ShellTest, AnEnteredLineRunsWithItsResultAfterItsPrompt) {
  Enter("set a 5");
  Enter("expr {$a * 2}");
  // Each entered command is echoed after the prompt and a space, followed by its result on a line
  // of its own.
  EXPECT_EQ(Output(), "TevraQX> set a 5\n5\nTevraQX> expr {$a * 2}\n10\n");
  EXPECT_EQ(Input(), "");
  Enter("");
  Enter("set empty {}");
  // An empty line echoes only the prompt, and an empty result adds no line.
  EXPECT_EQ(Output(), "TevraQX> set a 5\n5\nTevraQX> expr {$a * 2}\n10\nTevraQX> \nTevraQX> set empty {}\n");
}

TEST_F(ShellTest, AScriptErrorIsShownAndTheShellGoesOn) {
  Enter("nosuch");
  Enter("error {went wrong}");
  Enter("set after 1");
  EXPECT_EQ(Output(),
            "TevraQX> nosuch\ninvalid command name \"nosuch\"\n"
            "TevraQX> error {went wrong}\nwent wrong\nTevraQX> set after 1\n1\n");
  EXPECT_TRUE(m_pShell->IsWindowVisible());
  EXPECT_FALSE(m_pShell->GetInputLine()->isReadOnly());
}

TEST_F(ShellTest, WhatAScriptWritesShowsInThePane) {
  Enter("puts hello; puts -nonewline partial; puts stderr bad; set r done");
  // puts -nonewline leaves "partial" open, so the stderr text follows on the same line; both
  // streams go to the one pane.
  EXPECT_EQ(Output(),
            "TevraQX> puts hello; puts -nonewline partial; puts stderr bad; set r done\n"
            "hello\npartialbad\ndone\n");
  // CommandDisplay adds a newline when the text has none at its end and adds none when it has one.
  m_pShell->CommandDisplay("from the program");
  m_pShell->CommandDisplay("two\nlines\n");
  EXPECT_EQ(Output(),
            "TevraQX> puts hello; puts -nonewline partial; puts stderr bad; set r done\n"
            "hello\npartialbad\ndone\nfrom the program\ntwo\nlines\n");
}

TEST_F(ShellTest, UpAndDownWalkTheHistory) {
  Enter("set x 1");
  Enter("set y 2");
  Type("set z");
  // Up puts aside the half-typed "set z" and shows the newest command; Down past the newest brings
  // it back.
  Press(Qt::Key_Up);
  EXPECT_EQ(Input(), "set y 2");
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  EXPECT_EQ(Input(), "set x 1");
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(Input(), "set z");
  Press(Qt::Key_Up);
  // Return runs the recalled command like a typed one.
  Press(Qt::Key_Return);
  EXPECT_NE(Output().find("TevraQX> set y 2\n2\n"), std::string::npos) << Output();
}

TEST_F(ShellTest, ACommandLeftOpenWaitsForItsNextLines) {
  Enter("proc twice {v} {");
  Enter("  expr {$v * 2}");
  Enter("}");
  Enter("twice 21");
  // Lines of an open command are echoed after "> " and run together once the brace is closed.
  EXPECT_EQ(Output(), "TevraQX> proc twice {v} {\n>   expr {$v * 2}\n> }\nTevraQX> twice 21\n42\n");
}

// While a command runs the input line takes nothing.
int CheckReadOnly(void*, Tcl_Interp* interp, int, Tcl_Obj* const*) {
  // Reports, while it runs as a command, whether the shell's input line is read-only.
  CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow();
  Tcl_SetObjResult(interp, Tcl_NewBooleanObj(shell && shell->GetInputLine()->isReadOnly()));
  return TCL_OK;
}

TEST_F(ShellTest, NoSecondCommandStartsWhileOneRuns) {
  Tcl_CreateObjCommand(ZkTclInterp::GetInstance()->GetInterp(), "inputIsReadOnly", &CheckReadOnly, nullptr, nullptr);
  Enter("inputIsReadOnly");
  EXPECT_EQ(Output(), "TevraQX> inputIsReadOnly\n1\n");
  // Once the command is done, the input line takes text again.
  EXPECT_FALSE(m_pShell->GetInputLine()->isReadOnly());
}

TEST_F(ShellTest, ThePaneDocksBesideAnotherPaneOfItsSide) {
  SECControlBar output;
  ASSERT_TRUE(output.Create(m_pFrame, "Output Window", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0, 3857));
  m_pFrame->DockControlBar(&output, AFX_IDW_DOCKBAR_BOTTOM);
  // DockBeside puts the shell to the right of the other bar on the same row; processEvents lets
  // the layout settle before the geometries are compared.
  ASSERT_TRUE(m_pShell->DockBeside(&output));
  QApplication::processEvents();
  auto* shellDock = qobject_cast<QDockWidget*>(m_pShell->GetWidget());
  auto* outputDock = qobject_cast<QDockWidget*>(output.GetWidget());
  EXPECT_EQ(m_pFrame->GetMainWindow()->dockWidgetArea(shellDock), Qt::BottomDockWidgetArea);
  EXPECT_LT(outputDock->geometry().right(), shellDock->geometry().left()) << "side by side, the shell to the right";
  EXPECT_EQ(outputDock->geometry().top(), shellDock->geometry().top());
  // Null and the pane itself are refused.
  EXPECT_FALSE(m_pShell->DockBeside(nullptr));
  EXPECT_FALSE(m_pShell->DockBeside(m_pShell));
  output.DestroyWindow();
}

TEST_F(ShellTest, ThePaneGoesWithItsFrame) {
  CloseFrame();
  // Closing the frame clears the shell window; puts then writes to the process's own output and
  // Evaluate still succeeds.
  EXPECT_EQ(CZkTclShellInterface::getTclWindow(), nullptr);
  // What scripts write goes back to the process's own output.
  std::string result;
  EXPECT_EQ(ZkTclInterp::GetInstance()->Evaluate("puts -nonewline {}; set ok 1", &result), TCL_OK);
}

}  // namespace
}  // namespace corvant::testing
