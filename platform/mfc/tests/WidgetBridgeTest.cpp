/*
 * Checks how MFC-style windows map onto Qt widgets: which windows get a widget, how widgets nest,
 * and how Qt mouse, key, resize, paint, context-menu, wheel, focus, close and destroy events reach
 * message-map handlers. CInputWindow logs each handled message as a short string in log. A test
 * sends Qt events straight to the widget with QApplication::sendEvent and compares the log. Flags
 * on the window decide whether handlers call Default or the base OnClose, and so whether Qt's own
 * handling follows. Children are built under frame_, a top-level window created in SetUp and
 * destroyed in TearDown; pending events are processed afterwards so deferred widget deletion
 * finishes before the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/mfc/ComboBox.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/InputState.h"

namespace corvant::testing {
namespace {

class CInputWindow : public CWnd {
 public:
  afx_msg void OnLButtonDown(UINT flags, CPoint point) {
    // flags is the MK_ mask, so a left press with Control logs 9, that is MK_LBUTTON 1 plus
    // MK_CONTROL 8.
    log.push_back("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg void OnLButtonDblClk(UINT, CPoint) { log.push_back("double"); }
  afx_msg void OnSize(UINT, int cx, int cy) { log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  afx_msg void OnKeyDown(UINT key, UINT, UINT) {
    log.push_back("key " + std::to_string(key));
    // Default hands the key on to the widget's own handling; without it the widget never sees the
    // key, as the editor test checks.
    if (passKeys) Default();
  }
  afx_msg void OnChar(UINT ch, UINT, UINT) {
    log.push_back(std::string("char ") + static_cast<char>(ch));
    if (passKeys) Default();
  }
  afx_msg void OnPaint() {
    CRect rect;
    // GetUpdateRect is expected to be true here, inside a paint, and false when called outside
    // OnPaint.
    painted = GetUpdateRect(&rect);
    // The painter on the widget is active only if OnPaint runs inside Qt's paint event.
    QPainter painter(GetWidget());
    painterActive = painter.isActive();
  }
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point) {
    // Logs 1 when the window passed is this one, followed by the point, which the test expects in
    // screen coordinates.
    log.push_back("menu " + std::to_string(wnd == this) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  afx_msg void OnSetFocus(CWnd*) { log.push_back("focus"); }
  afx_msg void OnKillFocus(CWnd*) { log.push_back("unfocus"); }
  afx_msg BOOL OnMouseWheel(UINT, short delta, CPoint) {
    log.push_back("wheel " + std::to_string(delta));
    return TRUE;
  }
  afx_msg void OnClose() {
    log.push_back("close");
    // Only the base OnClose destroys the window; when it is skipped the close is refused and the
    // widget stays.
    if (allowClose) CWnd::OnClose();
  }

  std::vector<std::string> log;
  // When set, key handlers call Default so the widget also processes the key.
  bool passKeys = false;
  // When set, OnClose goes on to the base handler and the window is destroyed.
  bool allowClose = false;
  bool painted = false;
  bool painterActive = false;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputWindow, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_PAINT()
  ON_WM_CONTEXTMENU()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSEWHEEL()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

// A window whose widget is an editor of Qt's, as controls are.
class CEditorWindow : public CInputWindow {
 protected:
  // The editor is built on the parent the bridge passes in, so it nests like any other child
  // widget.
  QWidget* CreateWidget(const CREATESTRUCT&, QWidget* parent) override { return new QLineEdit(parent); }
};

// A frame that takes every Escape before its children see it.
class CFilteringFrame : public CWnd {
 public:
  // Returning TRUE for an Escape key-down ends it before the child's handlers, so neither
  // OnKeyDown nor OnChar logs it; all other messages pass.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      ++taken;
      return TRUE;
    }
    return FALSE;
  }
  int taken = 0;
};

class WidgetBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // Created without WS_VISIBLE, so the frame stays hidden until a test shows it.
    ASSERT_TRUE(frame_.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    frame_.DestroyWindow();
    // Lets deferred deletions of destroyed windows' widgets run before the next test.
    ProcessPending();
  }

  // A release carries no held buttons, while a press or double click carries the left button.
  void Click(QWidget* widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &event);
  }
  static void Key(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
  }

  CFilteringFrame frame_;
};

TEST_F(WidgetBridge, VisibleWindowsOwnWidgetsNestedLikeTheirWindows) {
  ASSERT_NE(frame_.GetWidget(), nullptr);
  EXPECT_TRUE(frame_.GetWidget()->isWindow());
  EXPECT_EQ(frame_.GetWidget()->windowTitle(), "Frame");
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 20, 110, 70), &frame_, 1));
  ASSERT_NE(child.GetWidget(), nullptr);
  EXPECT_EQ(child.GetWidget()->parentWidget(), frame_.GetWidget());
  // CRect(10, 20, 110, 70) is left, top, right, bottom, so the widget sits at 10,20 with size 100
  // by 50.
  EXPECT_EQ(child.GetWidget()->geometry(), QRect(10, 20, 100, 50));
  // WS_VISIBLE on a child of a hidden frame is not enough; IsWindowVisible also needs the frame
  // shown.
  EXPECT_FALSE(child.IsWindowVisible());
  frame_.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.GetWidget()->isVisible());
  EXPECT_TRUE(child.IsWindowVisible());

  CWnd hidden;
  // A style of 0 with no parent gives no widget, and neither does a message-only window under
  // HWND_MESSAGE.
  ASSERT_TRUE(hidden.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(hidden.GetWidget(), nullptr);
  CWnd messageOnly;
  ASSERT_TRUE(messageOnly.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  EXPECT_EQ(messageOnly.GetWidget(), nullptr);
}

TEST_F(WidgetBridge, MouseEventsBecomeButtonMessagesInClientCoordinates) {
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 20, 110, 70), &frame_, 1));
  frame_.ShowWindow(SW_SHOW);
  child.log.clear();
  Click(child.GetWidget(), QEvent::MouseButtonPress, QPoint(7, 9), Qt::ControlModifier);
  Click(child.GetWidget(), QEvent::MouseButtonDblClick, QPoint(7, 9));
  // The press logs flags 9 and the point 7,9 unchanged, because widget and client coordinates
  // coincide; the double click logs only "double".
  EXPECT_EQ(child.log, (std::vector<std::string>{"down 9 7,9", "double"}));
}

TEST_F(WidgetBridge, ResizingTheWidgetReachesOnSizeOnce) {
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 50), &frame_, 1));
  frame_.ShowWindow(SW_SHOW);
  child.log.clear();
  child.GetWidget()->resize(120, 60);
  // Sending a resize event of the same size again must not log a second OnSize; MoveWindow to
  // 30x40 does.
  QResizeEvent again(QSize(120, 60), QSize(100, 50));
  QApplication::sendEvent(child.GetWidget(), &again);
  child.MoveWindow(0, 0, 30, 40);
  EXPECT_EQ(child.log, (std::vector<std::string>{"size 120x60", "size 30x40"}));
}

TEST_F(WidgetBridge, KeysBecomeKeyDownAndCharAndPreTranslateSeesThemFirst) {
  // A CWinThread is attached and frame_ made its main window for the key test, both put back at
  // the end; the thread is detached only if this call attached it.
  CWinThread thread;
  bool attached = thread.AttachToCurrentThread();
  CWinThread* current = AfxGetThread();
  CWnd* previousMain = current->m_pMainWnd;
  current->m_pMainWnd = &frame_;
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 50), &frame_, 1));
  child.log.clear();
  Key(child.GetWidget(), Qt::Key_A, "a");
  Key(child.GetWidget(), Qt::Key_Escape, "\x1b");
  // The Delete key comes with the DEL character from the X server, yet
  // makes no character.
  Key(child.GetWidget(), Qt::Key_Delete, "\x7f");
  // A gives virtual key 65 and its character; the frame takes Escape, so nothing is logged; Delete
  // gives VK_DELETE 46 and no char.
  EXPECT_EQ(child.log, (std::vector<std::string>{"key 65", "char a", "key 46"}));
  EXPECT_EQ(frame_.taken, 1);
  current->m_pMainWnd = previousMain;
  if (attached) thread.DetachFromCurrentThread();
}

TEST_F(WidgetBridge, TheWidgetHandlesAnEventOnlyWhenTheHandlerAsksForTheDefault) {
  CEditorWindow editor;
  ASSERT_TRUE(editor.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 20), &frame_, 1));
  frame_.ShowWindow(SW_SHOW);
  auto* line = static_cast<QLineEdit*>(editor.GetWidget());
  Key(line, Qt::Key_X, "x");
  // The handler logged the key without calling Default, so the line edit stays empty.
  EXPECT_EQ(line->text(), "");
  editor.passKeys = true;
  Key(line, Qt::Key_Y, "y");
  EXPECT_EQ(line->text(), "y");
}

TEST_F(WidgetBridge, PaintingDispatchesOnPaintWhileAPainterMayDraw) {
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 50), &frame_, 1));
  frame_.ShowWindow(SW_SHOW);
  // grab renders the widget, which dispatches a paint through OnPaint; that paint records both
  // flags.
  child.GetWidget()->grab();
  EXPECT_TRUE(child.painted);
  EXPECT_TRUE(child.painterActive);
  CRect outside;
  EXPECT_FALSE(child.GetUpdateRect(&outside));
}

TEST_F(WidgetBridge, ARightClickAsksForTheContextMenuAtItsScreenPoint) {
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 20, 110, 70), &frame_, 1));
  frame_.ShowWindow(SW_SHOW);
  child.log.clear();
  QWidget* widget = child.GetWidget();
  QPoint at(5, 6);
  // A right-button release is what raises WM_CONTEXTMENU here; the logged point is the widget
  // point 5,6 mapped to global coordinates.
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
  QPoint global = widget->mapToGlobal(at);
  EXPECT_EQ(child.log, (std::vector<std::string>{"menu 1 " + std::to_string(global.x()) + "," + std::to_string(global.y())}));
}

TEST_F(WidgetBridge, WheelEventsReachTheWindowUnderTheMouse) {
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &frame_, 2));
  frame_.ShowWindow(SW_SHOW);
  child.log.clear();
  QPointF at(5, 5);
  // The vertical angle delta of -120 reaches OnMouseWheel unchanged.
  QWheelEvent wheel(at, child.GetWidget()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(child.GetWidget(), &wheel);
  EXPECT_EQ(child.log, (std::vector<std::string>{"wheel -120"}));
}

TEST_F(WidgetBridge, SetFocusMovesTheFocusWithKillAndSetFocusMessages) {
  CInputWindow first;
  ASSERT_TRUE(first.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &frame_, 1));
  CInputWindow second;
  ASSERT_TRUE(second.Create(nullptr, "", WS_VISIBLE, CRect(50, 0, 100, 50), &frame_, 2));
  frame_.ShowWindow(SW_SHOW);
  first.SetFocus();
  first.log.clear();
  second.log.clear();
  // SetFocus returns the window that had the focus; ProcessPending lets the change complete before
  // each window's single message is checked.
  EXPECT_EQ(second.SetFocus(), &first);
  ProcessPending();
  EXPECT_EQ(CWnd::GetFocus(), &second);
  EXPECT_EQ(first.log, (std::vector<std::string>{"unfocus"}));
  EXPECT_EQ(second.log, (std::vector<std::string>{"focus"}));
}

// A view that activates on a click unless told to swallow the click.
class CActivatingView : public CInputWindow {
 public:
  // Logs the hit-test code, the message and whether topLevel is this view's top-level parent; the
  // returned answer decides whether the click goes on.
  afx_msg int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) {
    log.push_back("activate " + std::to_string(hitTest) + " " + std::to_string(message) + " " +
                  std::to_string(topLevel == GetTopLevelParent()));
    return answer;
  }
  int answer = MA_ACTIVATE;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CActivatingView, CInputWindow)
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

TEST_F(WidgetBridge, AClickAsksForActivationFirstAndCanBeEaten) {
  CActivatingView view;
  ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &frame_, 1));
  view.log.clear();
  Click(view.GetWidget(), QEvent::MouseButtonPress, QPoint(1, 2));
  view.answer = MA_ACTIVATEANDEAT;
  Click(view.GetWidget(), QEvent::MouseButtonPress, QPoint(1, 2));
  // 1 is HTCLIENT for a press in the client area; the second press, answered with
  // MA_ACTIVATEANDEAT, logs activation but no "down".
  std::string activate = "activate 1 " + std::to_string(WM_LBUTTONDOWN) + " 1";
  EXPECT_EQ(view.log, (std::vector<std::string>{activate, "down 1 1,2", activate}));
}

TEST_F(WidgetBridge, APlacementKeepsTheNormalRectangleOfAMaximizedWindow) {
  frame_.MoveWindow(10, 20, 200, 100);
  frame_.ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(frame_.IsZoomed());
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(frame_.GetWindowPlacement(&placement));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // rcNormalPosition keeps the rectangle from before maximizing, 10,20 to 210,120 for width 200
  // and height 100, while showCmd reports maximized.
  EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(10, 20, 210, 120));
  // Restored by the user through the widget, not through the window.
  frame_.GetWidget()->showNormal();
  EXPECT_FALSE(frame_.IsZoomed());
}

TEST_F(WidgetBridge, ClosingTheWidgetAsksTheWindowWhichMayRefuse) {
  auto* window = new CInputWindow;
  ASSERT_TRUE(window->CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  window->ShowWindow(SW_SHOW);
  HWND hwnd = window->m_hWnd;
  QWidget* widget = window->GetWidget();
  // close returns false because OnClose skipped the base handler, so the HWND survives and the log
  // ends with "close".
  EXPECT_FALSE(widget->close());
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(window->log.back(), "close");
  window->allowClose = true;
  widget->close();
  EXPECT_FALSE(IsWindow(hwnd));
  // The CWnd object is on the heap so that the test deletes it only after the window is destroyed.
  delete window;
  ProcessPending();
}

TEST_F(WidgetBridge, ADestroyedWindowsWidgetGoesOnceTheLoopHasControlAgain) {
  auto* window = new CInputWindow;
  ASSERT_TRUE(window->CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  window->ShowWindow(SW_SHOW);
  const HWND hwnd = window->m_hWnd;
  QPointer<QWidget> widget = window->GetWidget();
  // DestroyWindow invalidates the HWND and hides the widget at once, but the widget is deleted
  // only when pending events are processed, which QPointer sees as null.
  window->DestroyWindow();
  EXPECT_FALSE(IsWindow(hwnd));
  ASSERT_FALSE(widget.isNull()) << "Qt may still be inside an event of the widget";
  EXPECT_FALSE(widget->isVisible());
  delete window;
  ProcessPending();
  EXPECT_TRUE(widget.isNull());
}

TEST_F(WidgetBridge, ALockKeySwitchesItsLockWhenItGoesDown) {
  CInputWindow child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 50), &frame_, 1));
  auto press = [&child](bool repeat) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(child.GetWidget(), &down);
  };
  auto release = [&child] {
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    QApplication::sendEvent(child.GetWidget(), &up);
  };
  // Bit 0 of GetKeyState is the lock's toggle; a fresh press flips it, a repeat press or a release
  // leaves it, and a second press and release flip it back.
  const bool before = (GetKeyState(VK_CAPITAL) & 1) != 0;
  press(false);
  EXPECT_NE((GetKeyState(VK_CAPITAL) & 1) != 0, before);
  press(true);
  EXPECT_NE((GetKeyState(VK_CAPITAL) & 1) != 0, before) << "a held key does not switch again";
  release();
  EXPECT_NE((GetKeyState(VK_CAPITAL) & 1) != 0, before);
  press(false);
  release();
  EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, before);
}

TEST_F(WidgetBridge, APopUpWithoutCaptionOrFrameGetsNoDecorationAndOneWithACaptionDoes) {
  struct Case {
    DWORD style;
    bool frameless;
  };
  // Only the pop-up with neither caption nor border gets FramelessWindowHint, and each case is a
  // top-level widget even though frame_ is its owner.
  for (const Case& c : {Case{WS_POPUP | WS_VISIBLE, true}, Case{WS_POPUP | WS_CAPTION | WS_VISIBLE, false},
                        Case{WS_POPUP | WS_BORDER | WS_VISIBLE, false}, Case{WS_OVERLAPPEDWINDOW, false}}) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", c.style, 0, 0, 100, 50, frame_.GetSafeHwnd(), nullptr));
    ASSERT_NE(window.GetWidget(), nullptr);
    EXPECT_EQ(window.GetWidget()->windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless) << c.style;
    EXPECT_TRUE(window.GetWidget()->isWindow()) << c.style;
    window.DestroyWindow();
  }
}

TEST_F(WidgetBridge, AWindowShownAfterTheWindowsItOwnsKeepsThemAboveIt) {
  struct ZOrderChanges : QObject {
    int count = 0;
    // Counts ZOrderChange events on the pop-up; returning false lets every event carry on to the
    // widget.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange) ++count;
      return false;
    }
  } changes;
  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, frame_.GetSafeHwnd(), nullptr));
  ASSERT_NE(popup.GetWidget(), nullptr);
  popup.ShowWindow(SW_SHOW);
  popup.GetWidget()->installEventFilter(&changes);
  // Showing the owner after its pop-up must raise the pop-up at least once.
  frame_.ShowWindow(SW_SHOW);
  EXPECT_GE(changes.count, 1) << "the owned pop-up was raised over its owner";
  popup.DestroyWindow();
}

TEST_F(WidgetBridge, AComboBoxIsOneLineHighWhateverHeightItsListIsGiven) {
  CComboBox combo;
  // The 200 pixels of height passed to Create belong to the drop-down list; the box's own height
  // equals the widget's size hint.
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &frame_, 3));
  CRect rect;
  combo.GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 120);
  EXPECT_LT(rect.Height(), 60) << "the list's 200 pixels are not the box's";
  EXPECT_EQ(rect.Height(), combo.GetWidget()->sizeHint().height());
}

}  // namespace
}  // namespace corvant::testing
