/*
 * Tests of COleTemplateServer in an MDI application. The fixture builds the app, its main frame
 * and the string resources for the frame and the template. Each test attaches a template for one
 * document class and connects it to kDocumentClass. Clients then create documents through
 * CoCreateInstance. The tests check that each creation opens a document and holds an app lock,
 * that the last release closes it, that a document class without automation is refused, and how
 * the ProgID gets into and out of the registry.
 */
#include <QCoreApplication>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/framework/OleTemplateServer.h"
#include "platform/com/tests/ComFixture.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"

namespace corvant::com::testing {
namespace {

// The class id the template is connected to and that clients create.
constexpr CLSID kDocumentClass = GuidLiteral("{4D5E6F70-8192-43A4-B5C6-D7E8F90A1B2C}");
constexpr UINT kMainFrameId = 7128;
constexpr UINT kTemplateId = 7130;

// A document served to automation clients; it closes when the last goes.
class CServedDoc : public CDocument, public AutomationObject {
  DECLARE_DYNCREATE(CServedDoc)

 public:
  static int s_alive;

 protected:
  // EnableAutomation makes the document a dispatch object. Each live document holds one app lock
  // and one count in s_alive.
  CServedDoc() {
    EnableAutomation();
    AfxOleLockApp();
    ++s_alive;
  }
  ~CServedDoc() override {
    AfxOleUnlockApp();
    --s_alive;
  }
  // Runs when the last client reference goes. Closing the document destroys it, which releases its
  // lock.
  void OnFinalRelease() override { OnCloseDocument(); }
};
int CServedDoc::s_alive = 0;
IMPLEMENT_DYNCREATE(CServedDoc, CDocument)

class CPlainDoc : public CDocument {
  // Has no automation, so the server has no dispatch object to hand out.
  DECLARE_DYNCREATE(CPlainDoc)
};
IMPLEMENT_DYNCREATE(CPlainDoc, CDocument)

class CBlankView : public CView {
  DECLARE_DYNCREATE(CBlankView)

 protected:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBlankView, CView)

class TemplateServerTest : public ComTest {
 protected:
  // 7130 is the template string. Its newline-separated fields give the names, filter and
  // extension, the ProgID Corvant.Tests.Document (the one GetProgID returns) and the type name.
  TemplateServerTest()
      : resources_({{RT_STRING, "1",
                     "7128 \"Test App\"\n"
                     "7130 \"\\nDoc\\nDoc\\nTest documents (*.tst)\\n.tst\\nCorvant.Tests.Document\\nTest Document\"\n"}}) {
    corvant::testing::TestApplication();
    // Points the config directory under registry_, so what the server registers lands there.
    platform::SetEnv("XDG_CONFIG_HOME", (registry_ / "config").string());
    app_ = std::make_unique<CWinApp>("TemplateServerTests");
    mainFrame_ = new CMDIFrameWnd;
    EXPECT_TRUE(mainFrame_->LoadFrame(kMainFrameId));
    app_->m_pMainWnd = mainFrame_;
  }
  // The order matters: close the documents, detach the main window before destroying it, drop the
  // app, then flush queued messages and Qt's deferred deletes, so no window outlives the test.
  ~TemplateServerTest() override {
    app_->CloseAllDocuments(TRUE);
    HWND main = mainFrame_->GetSafeHwnd();
    app_->m_pMainWnd = nullptr;
    if (IsWindow(main)) ::DestroyWindow(main);
    app_.reset();
    mfc::PumpPendingMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The app takes the template. The pointer is returned so the test can connect it and count its
  // documents.
  CMultiDocTemplate* AddTemplate(CRuntimeClass* documentClass) {
    auto* docTemplate =
        new CMultiDocTemplate(kTemplateId, documentClass, RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CBlankView));
    app_->AddDocTemplate(docTemplate);
    return docTemplate;
  }
  static int DocumentCount(CDocTemplate* docTemplate) {
    int count = 0;
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;) {
      docTemplate->GetNextDoc(pos);
      ++count;
    }
    return count;
  }

  corvant::testing::PreferredResources resources_;
  std::unique_ptr<CWinApp> app_;
  CMDIFrameWnd* mainFrame_ = nullptr;
  COleTemplateServer server_;
};

TEST_F(TemplateServerTest, EachClientGetsANewDocumentThatClosesWithIt) {
  CMultiDocTemplate* docTemplate = AddTemplate(RUNTIME_CLASS(CServedDoc));
  server_.ConnectTemplate(kDocumentClass, docTemplate, FALSE);
  // Registers every factory, including the one ConnectTemplate set up, so CoCreateInstance can
  // find the class.
  ASSERT_TRUE(COleObjectFactory::RegisterAll());
  RefPtr<IDispatch> document;
  ASSERT_EQ(CoCreateInstance(kDocumentClass, nullptr, CLSCTX_ALL, IID_IDispatch,
                             reinterpret_cast<LPVOID*>(document.Receive())),
            S_OK);
  EXPECT_EQ(CServedDoc::s_alive, 1);
  EXPECT_EQ(DocumentCount(docTemplate), 1);
  EXPECT_FALSE(AfxOleCanExitApp());
  // Dropping the only reference runs OnFinalRelease. The document closes and its lock goes with
  // it.
  document = RefPtr<IDispatch>();
  EXPECT_EQ(CServedDoc::s_alive, 0);
  EXPECT_EQ(DocumentCount(docTemplate), 0);
  EXPECT_TRUE(AfxOleCanExitApp());
}

TEST_F(TemplateServerTest, ADocumentWithoutAutomationIsNotServed) {
  CMultiDocTemplate* docTemplate = AddTemplate(RUNTIME_CLASS(CPlainDoc));
  server_.ConnectTemplate(kDocumentClass, docTemplate, FALSE);
  ASSERT_TRUE(server_.Register());
  LPVOID document = nullptr;
  // Creation fails with E_OUTOFMEMORY and leaves no document open.
  EXPECT_EQ(CoCreateInstance(kDocumentClass, nullptr, CLSCTX_ALL, IID_IDispatch, &document), E_OUTOFMEMORY);
  EXPECT_EQ(DocumentCount(docTemplate), 0);
}

TEST_F(TemplateServerTest, RegistersTheDocumentAsADispatchObject) {
  server_.ConnectTemplate(kDocumentClass, AddTemplate(RUNTIME_CLASS(CServedDoc)), FALSE);
  EXPECT_EQ(server_.GetProgID(), "Corvant.Tests.Document");
  EXPECT_FALSE(server_.UpdateRegistry(OAT_INPLACE_SERVER));
  LPCTSTR extra[] = {"key", nullptr};
  EXPECT_FALSE(server_.UpdateRegistry(OAT_DISPATCH_OBJECT, extra));
  CLSID clsid;
  EXPECT_EQ(ClsidFromProgId("Corvant.Tests.Document", &clsid), CO_E_CLASSSTRING);
  ASSERT_TRUE(server_.UpdateRegistry(OAT_DISPATCH_OBJECT));
  ASSERT_EQ(ClsidFromProgId("Corvant.Tests.Document", &clsid), S_OK);
  EXPECT_EQ(clsid, kDocumentClass);
  // UnregisterAll also takes the class registration away.
  ASSERT_TRUE(COleObjectFactory::UnregisterAll());
  EXPECT_FALSE(IsClassRegistered(kDocumentClass));
}

}  // namespace
}  // namespace corvant::com::testing
