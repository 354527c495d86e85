// Rows written a slice at a time: the slices run from a zero timer, which
// fires once the window's pending events are handled, so that a key, a
// click or a repaint waits at most one slice.

#include <QTimer>

#include "platform/grid/GXGridCore.h"
#include "platform/mfc/Wnd.h"

namespace {

// Rows written between two looks at the clock, the least a slice writes.
constexpr ROWCOL kRowsBetweenLooks = 256;

}  // namespace

void CGXGridCore::WriteRowsInSlices(ROWCOL nFirstRow, ROWCOL nLastRow,
                                    std::function<void(ROWCOL from, ROWCOL to)> write) {
  if (!m_pParam) return;
  CGXData& data = *m_pParam->GetData();
  data.DeferRows(nFirstRow, nLastRow, [this, write = std::move(write)](ROWCOL from, ROWCOL to) {
    const BOOL undo = m_pParam->EnableUndo(FALSE);
    const BOOL lock = m_pParam->SetLockReadOnly(FALSE);
    write(from, to);
    m_pParam->SetLockReadOnly(lock);
    m_pParam->EnableUndo(undo);
  });
  if (!m_pGridWnd || !m_pGridWnd->GetSafeHwnd()) {
    while (data.WriteDeferredRows(nLastRow)) {
    }
    return;
  }
  WriteNextSlice();
}

void CGXGridCore::WriteNextSlice() {
  if (!m_pParam) return;
  CGXData& data = *m_pParam->GetData();
  if (!data.HasDeferredRows()) return;
  const auto start = std::chrono::steady_clock::now();
  bool more = false;
  do {
    more = data.WriteDeferredRows(kRowsBetweenLooks);
  } while (more && std::chrono::steady_clock::now() - start < m_rowSliceTime);
  if (!more) return;
  if (!m_pSliceTimer) {
    m_pSliceTimer = std::make_unique<QTimer>();
    m_pSliceTimer->setSingleShot(true);
    m_pSliceTimer->setInterval(0);
    QObject::connect(m_pSliceTimer.get(), &QTimer::timeout, [this] { WriteNextSlice(); });
  }
  m_pSliceTimer->start();
}

void CGXGridCore::SetRowSliceTime(std::chrono::milliseconds time) { m_rowSliceTime = time; }

BOOL CGXGridCore::HasRowsToWrite() const { return m_pParam && m_pParam->GetData()->HasDeferredRows(); }

void CGXGridCore::DropRowsToWrite() {
  if (m_pParam) m_pParam->GetData()->DropDeferredRows();
  if (m_pSliceTimer) m_pSliceTimer->stop();
}
