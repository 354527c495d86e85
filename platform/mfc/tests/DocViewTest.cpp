/*
 * Exercises the document/view framework through DocViewTest: making documents with their frames
 * and views from the template, titles and document strings, opening files and reporting files that
 * fail, the order in which commands are routed, how UpdateAllViews delivers hints, save prompts on
 * closing, status bar text, path names, frames made from a create context and the foreground
 * window. Each test starts with a fresh application, one shown MDI main window and the template.
 * Answers for message boxes are queued on the scripted interaction before the call that shows
 * them, and the boxes shown are read back from it afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/tests/DocViewFixture.h"

namespace corvant::testing::docview {
namespace {

using Strings = std::vector<std::string>;

TEST_F(DocViewTest, TemplateMakesDocumentFrameAndView) {
  CDocument* document = OpenNew();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->IsKindOf(RUNTIME_CLASS(CTestDoc)));
  EXPECT_EQ(document->GetDocTemplate(), m_pTemplate);
  // The title is the template's document name "Doc" followed by a counter, so this first new
  // document is "Doc1" and the next one "Doc2".
  EXPECT_EQ(document->GetTitle(), "Doc1");
  CTestView* view = FirstView(document);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), document);
  // The view is created as the frame's first pane, with that pane's id.
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(view->m_nInitialUpdates, 1);
  CFrameWnd* frame = view->GetParentFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CTestChildFrame)));
  EXPECT_EQ(frame->GetActiveView(), view);
  EXPECT_EQ(frame->GetActiveDocument(), document);
  EXPECT_TRUE(frame->IsWindowVisible());
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Doc1");
  EXPECT_EQ(static_cast<CMDIChildWnd*>(frame)->GetSubWindow()->windowTitle(), "Doc1");
  m_pMainFrame->GetWindowText(title);
  // The main window's title joins the application title and the active document's title with " -
  // ".
  EXPECT_EQ(title, "Test App - Doc1");
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), frame);
  // Once the window is on screen the view paints through OnDraw.
  QCoreApplication::processEvents();
  // Invalidating and then updating forces a paint right away instead of waiting for the event
  // loop.
  view->Invalidate();
  view->UpdateWindow();
  EXPECT_GT(view->m_nDraws, 0);
  EXPECT_EQ(m_pMainFrame->GetActiveDocument(), document);
  EXPECT_EQ(OpenNew()->GetTitle(), "Doc2");

  // Documents are listed in the order they were opened: the first is Doc1, and pos is not null
  // after it because Doc2 follows.
  POSITION pos = m_pTemplate->GetFirstDocPosition();
  EXPECT_EQ(m_pTemplate->GetNextDoc(pos), document);
  EXPECT_NE(pos, nullptr);
}

TEST_F(DocViewTest, DocumentStringsComeFromTheTemplateResource) {
  CString text;
  // The template string's fields are separated by newlines; the first field, the window title, is
  // empty, so GetDocString succeeds and gives "".
  EXPECT_TRUE(m_pTemplate->GetDocString(text, CDocTemplate::docName));
  EXPECT_EQ(text, "Doc");
  EXPECT_TRUE(m_pTemplate->GetDocString(text, CDocTemplate::filterExt));
  EXPECT_EQ(text, ".tst");
  EXPECT_TRUE(m_pTemplate->GetDocString(text, CDocTemplate::windowTitle));
  EXPECT_EQ(text, "");
  // There is no string at id 1, so this template has no document name and the default title falls
  // back to "Untitled".
  CMultiDocTemplate unnamed(1, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChildFrame), RUNTIME_CLASS(CTestView));
  EXPECT_FALSE(unnamed.GetDocString(text, CDocTemplate::docName));
  // The constructor is protected, so the document is made through its runtime class; no template
  // owns it, so it is deleted here.
  CTestDoc* document = static_cast<CTestDoc*>(RUNTIME_CLASS(CTestDoc)->CreateObject());
  unnamed.SetDefaultTitle(document);
  EXPECT_EQ(document->GetTitle(), "Untitled");
  delete document;
}

TEST_F(DocViewTest, OpeningAFileSetsPathAndTitleAndAnOpenFileIsNotOpenedTwice) {
  std::string path = m_dir.WriteFile("data/report.tst", "contents").string();
  CDocument* document = m_app->OpenDocumentFile(path.c_str());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetPathName(), path);
  // The title is the file name without its folders.
  EXPECT_EQ(document->GetTitle(), "report.tst");
  EXPECT_FALSE(document->IsModified());
  // Opening it again only brings its window forward, as it was.
  m_pMainFrame->ShowWindow(SW_SHOWMAXIMIZED);
  static_cast<CMDIChildWnd*>(FrameOf(document))->MDIMaximize();
  // No second CTestDoc is made and the maximized child and main window stay as they were.
  EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), document);
  EXPECT_EQ(CTestDoc::s_alive, 1);
  EXPECT_TRUE(FrameOf(document)->IsZoomed());
  EXPECT_TRUE(m_pMainFrame->IsZoomed());
}

TEST_F(DocViewTest, AFileThatCannotBeReadIsReportedAndLeavesNothingOpen) {
  // Each failing open shows one message box, so one answer is queued before each call.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  std::string path = (m_dir / "missing.tst").string();
  EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(m_app->OpenDocumentFile(m_dir.Path().string().c_str()), nullptr) << "a folder is no document";
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 2u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("Failed to open document"), std::string::npos);
  EXPECT_EQ(CTestDoc::s_alive, 0);
  // After a failed open no document stays in the template and no child frame is left.
  EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), nullptr);
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), nullptr);
}

TEST_F(DocViewTest, CommandsReachViewThenDocumentThenFrameThenApplication) {
  CDocument* document = OpenNew();
  ASSERT_NE(document, nullptr);
  // Each command is handled only by the first class in the order view, document, frame,
  // application whose map lists it; kCmdFrameApp is listed by the frame and the application, so
  // only "frame" is logged, and kCmdNobody logs nothing.
  const std::vector<std::pair<UINT, Strings>> cases = {
      {kCmdEveryone, {"view"}},
      {kCmdDocFrameApp, {"doc"}},
      {kCmdFrameApp, {"frame"}},
      {kCmdAppOnly, {"app"}},
      {kCmdNobody, {}},
  };
  for (const auto& [command, expected] : cases) {
    Log().clear();
    // Sent to the main window, which passes the command on to its active child frame.
    m_pMainFrame->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(Log(), expected) << "command " << command;
  }
  // The child frame routes the same way when the command starts there.
  Log().clear();
  FrameOf(document)->SendMessage(WM_COMMAND, kCmdDocFrameApp);
  EXPECT_EQ(Log(), Strings{"doc"});
}

TEST_F(DocViewTest, CommandsGoToTheActiveChildFrameOnly) {
  CDocument* first = OpenNew();
  CDocument* second = OpenNew();
  ASSERT_EQ(m_pMainFrame->MDIGetActive(), FrameOf(second));
  // The second document's frame was active; activating the first moves commands and the active
  // document to it.
  m_pMainFrame->MDIActivate(FrameOf(first));
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), FrameOf(first));
  EXPECT_EQ(m_pMainFrame->GetActiveDocument(), first);
  Log().clear();
  // OnCmdMsg reports TRUE when some class handled the command and FALSE when none did.
  EXPECT_TRUE(m_pMainFrame->OnCmdMsg(kCmdEveryone, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(Log(), Strings{"view"});
  EXPECT_FALSE(m_pMainFrame->OnCmdMsg(kCmdNobody, CN_COMMAND, nullptr, nullptr));
}

// Every test here starts with one document shown in three frames.
class UpdateAllViewsTest : public DocViewTest {
 protected:
  // Three frames on one document, with views named A, B and C.
  void SetUp() override {
    m_pDocument = OpenNew();
    ASSERT_NE(m_pDocument, nullptr);
    FirstView(m_pDocument)->m_name = "A";
    for (const char* name : {"B", "C"}) {
      // Each extra frame gets its own CTestView on the same document; InitialUpdateFrame shows it
      // and makes that view active.
      CFrameWnd* frame = m_pTemplate->CreateNewFrame(m_pDocument, nullptr);
      ASSERT_NE(frame, nullptr);
      m_pTemplate->InitialUpdateFrame(frame, m_pDocument);
      static_cast<CTestView*>(frame->GetActiveView())->m_name = name;
    }
    // The tests take the document's order of views to be A, B, C, the order they were made.
    for (POSITION pos = m_pDocument->GetFirstViewPosition(); pos;)
      m_views.push_back(static_cast<CTestView*>(m_pDocument->GetNextView(pos)));
    ASSERT_EQ(m_views.size(), 3u);
    // Every test starts with an empty log.
    Log().clear();
  }

  CDocument* m_pDocument = nullptr;
  std::vector<CTestView*> m_views;
};

TEST_F(UpdateAllViewsTest, EveryViewButTheSenderHearsTheHint) {
  // B is the sender, so with hint 7 only A and C log.
  m_pDocument->UpdateAllViews(m_views[1], 7);
  EXPECT_EQ(Log(), (Strings{"A:7", "C:7"}));
}

TEST_F(UpdateAllViewsTest, AViewMaySendHintsWhileHandlingOne) {
  // A logs "A:1", then sends hint 2 with itself as sender, so B and C log 2 before the outer
  // update goes on to B and C with 1.
  m_views[0]->m_onHint = [this](CTestView* self, LPARAM hint) {
    if (hint == 1) m_pDocument->UpdateAllViews(self, 2);
  };
  m_pDocument->UpdateAllViews(nullptr, 1);
  EXPECT_EQ(Log(), (Strings{"A:1", "B:2", "C:2", "B:1", "C:1"}));
}

TEST_F(UpdateAllViewsTest, AViewThatClosesDuringAnUpdateIsSkippedAndTheRestGoOn) {
  // While handling the hint, A destroys B's frame; the update skips B and still reaches C, and two
  // views remain.
  m_views[0]->m_onHint = [this](CTestView*, LPARAM) { m_views[1]->GetParentFrame()->DestroyWindow(); };
  m_pDocument->UpdateAllViews(nullptr, 3);
  EXPECT_EQ(Log(), (Strings{"A:3", "C:3"}));
  EXPECT_EQ(ViewCount(m_pDocument), 2);
}

TEST_F(UpdateAllViewsTest, FramesOfOneDocumentAreNumberedInTheirTitles) {
  CString title;
  m_views[2]->GetParentFrame()->GetWindowText(title);
  // With three frames on one document each title gets its frame's number, so the third is
  // "Doc1:3"; once only one frame is left, the number is dropped.
  EXPECT_EQ(title, "Doc1:3");
  m_views[2]->GetParentFrame()->DestroyWindow();
  m_views[1]->GetParentFrame()->DestroyWindow();
  m_views[0]->GetParentFrame()->GetWindowText(title);
  EXPECT_EQ(title, "Doc1");
}

TEST_F(DocViewTest, TheLastViewTakesItsDocumentWithIt) {
  CDocument* document = OpenNew();
  ASSERT_EQ(CTestDoc::s_alive, 1);
  // Destroying the only frame of a document destroys the document and removes it from the
  // template.
  FrameOf(document)->DestroyWindow();
  EXPECT_EQ(CTestDoc::s_alive, 0);
  EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(DocViewTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
  CDocument* document = OpenNew();
  document->SetModifiedFlag();
  CFrameWnd* frame = FrameOf(document);
  // Cancel keeps both the document and its frame; the prompt names the document and offers Yes, No
  // and Cancel.
  m_interaction.QueueMessageBoxAnswer(IDCANCEL);
  frame->SendMessage(WM_CLOSE);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_interaction.MessageBoxes()[0].text, "Save changes to Doc1?");
  EXPECT_EQ(m_interaction.MessageBoxes()[0].style & MB_TYPEMASK, MB_YESNOCANCEL);
  EXPECT_EQ(CTestDoc::s_alive, 1);
  EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));

  // No closes the frame and the document without saving.
  m_interaction.QueueMessageBoxAnswer(IDNO);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(CTestDoc::s_alive, 0);
}

TEST_F(DocViewTest, OnlyTheLastFrameOfADocumentAsksToSave) {
  CDocument* document = OpenNew();
  CFrameWnd* second = m_pTemplate->CreateNewFrame(document, nullptr);
  ASSERT_NE(second, nullptr);
  m_pTemplate->InitialUpdateFrame(second, document);
  document->SetModifiedFlag();
  // Another frame still shows the document, so closing this one removes only its view and asks
  // nothing.
  second->SendMessage(WM_CLOSE);
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(ViewCount(document), 1);
  m_interaction.QueueMessageBoxAnswer(IDNO);
  FrameOf(document)->SendMessage(WM_CLOSE);
  EXPECT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(CTestDoc::s_alive, 0);
}

TEST_F(DocViewTest, SavingWritesThroughTheDocumentAndClearsTheFlag) {
  std::string path = m_dir.WriteFile("saved.tst", "x").string();
  CDocument* document = m_app->OpenDocumentFile(path.c_str());
  ASSERT_NE(document, nullptr);
  document->SetModifiedFlag();
  // Yes saves to the document's path and clears the modified flag.
  m_interaction.QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(document->SaveModified());
  EXPECT_FALSE(document->IsModified());
  // Without a path there is nowhere to save: the base has no file chooser.
  CDocument* fresh = OpenNew();
  fresh->SetModifiedFlag();
  m_interaction.QueueMessageBoxAnswer(IDYES);
  // The save fails, so SaveModified returns FALSE and the document stays modified.
  EXPECT_FALSE(fresh->SaveModified());
  EXPECT_TRUE(fresh->IsModified());
}

TEST_F(DocViewTest, StatusTextGoesToTheMessageBar) {
  CWnd bar;
  // A child of the main window with the status bar id becomes its message bar.
  ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), m_pMainFrame, AFX_IDW_STATUS_BAR));
  EXPECT_EQ(m_pMainFrame->GetMessageBar(), &bar);
  // With wParam 0 the lParam is taken as the text itself.
  m_pMainFrame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Ready"));
  CString text;
  bar.GetWindowText(text);
  EXPECT_EQ(text, "Ready");
  // A command's status text is its string's first line.
  m_pMainFrame->SendMessage(WM_SETMESSAGESTRING, kTemplateId);
  // The first line of the template's string is empty, so the bar is emptied.
  bar.GetWindowText(text);
  EXPECT_EQ(text, "");
  // The string at kMainFrameId has a single line, the application title.
  m_pMainFrame->SetMessageText(kMainFrameId);
  bar.GetWindowText(text);
  EXPECT_EQ(text, "Test App");
  bar.DestroyWindow();
}

TEST_F(DocViewTest, RelativePathsAreMadeAbsolute) {
  CDocument* document = OpenNew();
  // A relative path is made absolute, so it starts at "/" and ends with the path as given, and the
  // title is its file name.
  document->SetPathName("relative/name.tst", FALSE);
  EXPECT_EQ(document->GetPathName().Left(1), "/");
  EXPECT_EQ(document->GetPathName().Right(18), "/relative/name.tst");
  EXPECT_EQ(document->GetTitle(), "name.tst");
  // A path with a drive letter is kept as given, and the title is what follows the last backslash.
  document->SetPathName("D:\\work\\p.tst", FALSE);
  EXPECT_EQ(document->GetPathName(), "D:\\work\\p.tst");
  EXPECT_EQ(document->GetTitle(), "p.tst");
}

TEST_F(DocViewTest, FrameMadeWithAContextGetsItsViewAndLaysItOut) {
  // A plain frame rather than an MDI child; the context names only a view class and no document.
  auto* frame = new CFrameWnd;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
  // Loading the frame with a context makes the context's view as the frame's first pane.
  ASSERT_TRUE(frame->LoadFrame(kTemplateId, WS_OVERLAPPEDWINDOW, nullptr, &context));
  auto* view = dynamic_cast<CTestView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument(), nullptr);
  // Even without a document the view gets one initial update and becomes the frame's active view.
  frame->InitialUpdateFrame(nullptr, TRUE);
  EXPECT_EQ(view->m_nInitialUpdates, 1);
  EXPECT_EQ(frame->GetActiveView(), view);
  // The view fills the frame's client area.
  frame->MoveWindow(0, 0, 300, 200);
  // The frame is 300 wide, so a client width over 200 shows that the view was resized with it.
  CRect client;
  view->GetClientRect(&client);
  EXPECT_GT(client.Width(), 200);
  frame->DestroyWindow();
}

// The foreground is seen only while it is one of the program's windows: with
// a window in front that is none of its windows (as another program's) there is none.
TEST_F(DocViewTest, TheForegroundWindowIsTheActiveMainWindowOrNoneWhileAnotherProgramHasIt) {
  QWidget* window = m_pMainFrame->GetWidget()->window();
  // The main window is activated and waited for, since activation is not immediate.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(GetForegroundWindow(), m_hMainFrame);
  // A widget that belongs to none of the program's windows takes the foreground, and then no
  // foreground window is reported.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
}

}  // namespace
}  // namespace corvant::testing::docview
