#include "app/com/KelvoCOMMessageFilter.h"

#include <memory>
#include <string>

#include "platform/com/apartment/OleApp.h"
#include "platform/mfc/WinThread.h"
#include "platform/toolkit/SECStatusBar.h"

namespace {
constexpr int kMaxDots = 4;
}  // namespace

CKelvoCOMMessageFilter::CKelvoCOMMessageFilter(SECStatusBar* pStatusBar) : m_pStatusBar(pStatusBar) {}

bool CKelvoCOMMessageFilter::InstallMessageFilter(CWinThread* pThread, SECStatusBar* pStatusBar) {
  // The filter belongs to the thread that runs its calls: only the calling
  // thread's own thread object can take it.
  if (!pThread || pThread != AfxGetThread()) return false;
  auto filter = std::make_unique<CKelvoCOMMessageFilter>(pStatusBar);
  CKelvoCOMMessageFilter* installed = filter.get();
  // The previous filter goes (revoked) when the new one has taken its place.
  AfxOleSetMessageFilter(std::move(filter));
  return installed->Register() != FALSE;
}

int CKelvoCOMMessageFilter::OnBusyDialog(HTASK) { return ShowProgress(); }

int CKelvoCOMMessageFilter::OnNotRespondingDialog(HTASK) { return ShowProgress(); }

int CKelvoCOMMessageFilter::ShowProgress() {
  const std::string text = "Communicating with Server" + std::string(static_cast<size_t>(m_nTickCounter), '.');
  if (m_pStatusBar && m_pStatusBar->GetSafeHwnd()) m_pStatusBar->SetPaneText(0, text.c_str(), TRUE);
  m_nTickCounter = m_nTickCounter == kMaxDots ? 0 : m_nTickCounter + 1;
  return COleBusyDialog::switchTo;
}
