#pragma once
// A small document-and-view application for the framework's tests: an MDI
// main window, a template whose documents log what reaches them, and an
// application that logs the commands it gets. Every test runs on the
// offscreen platform with a scripted interaction service.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing::docview {

// Commands handled by the view, document, child frame and application.
constexpr UINT kCmdEveryone = 40001;
constexpr UINT kCmdDocFrameApp = 40002;
constexpr UINT kCmdFrameApp = 40003;
constexpr UINT kCmdAppOnly = 40004;
constexpr UINT kCmdNobody = 40005;
// The template's resource: its string names the documents "Doc" with files "*.tst".
constexpr UINT kTemplateId = 7130;
// The main window's resource: its string is the application's title, "Test App".
constexpr UINT kMainFrameId = 7128;

// What reached whom, in order.
std::vector<std::string>& Log();

class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)

 public:
  ~CTestDoc() override;
  afx_msg void OnEveryone() { Log().push_back("doc"); }
  afx_msg void OnDocFrameApp() { Log().push_back("doc"); }
  static int s_alive;

 protected:
  CTestDoc();
  DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)

 public:
  std::string m_name;
  // Called with each hint the view gets.
  std::function<void(CTestView*, LPARAM)> m_onHint;
  int m_nInitialUpdates = 0;
  int m_nDraws = 0;
  afx_msg void OnEveryone() { Log().push_back("view"); }

 protected:
  void OnDraw(CDC*) override { ++m_nDraws; }
  void OnInitialUpdate() override { ++m_nInitialUpdates; }
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  DECLARE_MESSAGE_MAP()
};

class CTestChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTestChildFrame)

 public:
  afx_msg void OnEveryone() { Log().push_back("frame"); }
  afx_msg void OnDocFrameApp() { Log().push_back("frame"); }
  afx_msg void OnFrameApp() { Log().push_back("frame"); }

 protected:
  DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp("DocViewTests") {}
  afx_msg void OnEveryone() { Log().push_back("app"); }
  afx_msg void OnDocFrameApp() { Log().push_back("app"); }
  afx_msg void OnFrameApp() { Log().push_back("app"); }
  afx_msg void OnAppOnly() { Log().push_back("app"); }

 protected:
  DECLARE_MESSAGE_MAP()
};

// The application, its main window and template, torn down after each test.
class DocViewTest : public ::testing::Test {
 protected:
  DocViewTest();
  ~DocViewTest() override;

  CDocument* OpenNew() { return m_pTemplate->OpenDocumentFile(nullptr); }
  // The first view of a document and that view's frame.
  static CTestView* FirstView(CDocument* document);
  static CFrameWnd* FrameOf(CDocument* document);
  static int ViewCount(CDocument* document);

  ScriptedInteraction m_interaction;
  TempDir m_dir;
  ScopedEnvironment m_environment;
  PreferredResources m_resources;
  std::unique_ptr<CTestApp> m_app;
  CMDIFrameWnd* m_pMainFrame = nullptr;
  // The main window's handle outlives the object when a test closes it.
  HWND m_hMainFrame = nullptr;
  CMultiDocTemplate* m_pTemplate = nullptr;
};

}  // namespace corvant::testing::docview
