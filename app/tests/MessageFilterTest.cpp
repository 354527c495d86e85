// The user-interface thread's message filter: progress in the status bar
// instead of the busy and not-responding dialogs.

#include "app/com/KelvoCOMMessageFilter.h"
#include "app/tests/AppTestSupport.h"
#include "core/frame/ZWStatusBar.h"
#include "platform/com/apartment/Apartment.h"
#include "platform/com/apartment/OleApp.h"

namespace corvant::app::testing {
namespace {

class MessageFilterTest : public AppTest {
 protected:
  // COM is initialised on this thread for each test, because installing a message filter needs an
  // initialised apartment.
  MessageFilterTest() { EXPECT_EQ(CoInitialize(nullptr), S_OK); }
  ~MessageFilterTest() override {
    // The filter is removed while COM is still initialised, before CoUninitialize ends the
    // apartment.
    AfxOleSetMessageFilter(nullptr);
    CoUninitialize();
  }
  // Pane 0 of the status bar is where the filter writes its progress text.
  CString PaneText() const { return m_pFrame->GetStatusBar()->GetPaneText(0); }
};

TEST_F(MessageFilterTest, AServerThatStaysBusyAdvancesTheDotsAndKeepsTheCallGoing) {
  CKelvoCOMMessageFilter filter(m_pFrame->GetStatusBar());
  // The dots go from none up to four; the sixth notice wraps the count back to none.
  const char* const expected[] = {"Communicating with Server",      "Communicating with Server.",
                                  "Communicating with Server..",    "Communicating with Server...",
                                  "Communicating with Server....", "Communicating with Server"};
  for (const char* text : expected) {
    // switchTo keeps the outgoing call waiting and shows no dialog, as the empty dialog list below
    // confirms.
    EXPECT_EQ(filter.OnBusyDialog(nullptr), COleBusyDialog::switchTo);
    EXPECT_EQ(PaneText(), text);
  }
  // Both notices share the counter.
  EXPECT_EQ(filter.OnNotRespondingDialog(nullptr), COleBusyDialog::switchTo);
  // After the wrap the counter is at zero, so the not-responding notice advances it to one dot.
  EXPECT_EQ(PaneText(), "Communicating with Server.");
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

TEST_F(MessageFilterTest, InstallingASecondFilterReplacesTheFirst) {
  ASSERT_TRUE(CKelvoCOMMessageFilter::InstallMessageFilter(AfxGetThread(), m_pFrame->GetStatusBar()));
  COleMessageFilter* first = AfxOleGetMessageFilter();
  ASSERT_NE(dynamic_cast<CKelvoCOMMessageFilter*>(first), nullptr);
  ASSERT_TRUE(CKelvoCOMMessageFilter::InstallMessageFilter(AfxGetThread(), m_pFrame->GetStatusBar()));
  COleMessageFilter* second = AfxOleGetMessageFilter();
  EXPECT_NE(second, first);
  // The apartment's current filter is the second filter's interface, so the first one no longer
  // takes part.
  EXPECT_EQ(com::Apartment::Current()->Filter(), second->GetInterface());
  // Only the calling thread's own thread object takes a filter.
  EXPECT_FALSE(CKelvoCOMMessageFilter::InstallMessageFilter(nullptr, m_pFrame->GetStatusBar()));
}

}  // namespace
}  // namespace corvant::app::testing
