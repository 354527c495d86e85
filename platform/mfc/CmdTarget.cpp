/*
 * Message-map dispatch and the nested wait cursor shared by all command targets. FindMessageEntry
 * walks the map chain from the most derived class up through pfnGetBaseMap. OnCmdMsg splits the
 * packed code, finds an entry, and either reports the handler or calls its thunk with a
 * MessageCall. The wait cursor counts Begin and End calls; the Qt override cursor is set and
 * restored only at the outermost pair, and only on the GUI thread.
 */
#include "platform/mfc/CmdTarget.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MessagePump.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::~CCmdTarget() {
  while (waitCursorDepth_ > 0) EndWaitCursor();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The terminating entry has a null pfn, and the null base map ends the chain here.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
      UINT message = entry->pnRegisteredMessage ? *entry->pnRegisteredMessage : entry->nMessage;
      // A registered message whose number is not known yet matches nothing.
      if (message == 0 && entry->pnRegisteredMessage) continue;
      // The id range is inclusive: an entry for 100 to 110 matches 100, 105 and 110.
      if (message == nMessage && entry->nCode == nCode && nID >= entry->nID && nID <= entry->nLastID) return entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The code packs the message in its high word (WM_NOTIFY, reflected
  // messages); plain commands and updates come as WM_COMMAND.
  UINT message = 0;
  if (nCode != CN_UPDATE_COMMAND_UI) {
    // MAKELONG(code, WM_NOTIFY) yields message WM_NOTIFY with the code alone; CN_UPDATE_COMMAND_UI
    // is taken whole as a WM_COMMAND code.
    message = HIWORD(static_cast<UINT>(nCode));
    nCode = LOWORD(static_cast<UINT>(nCode));
  }
  if (message == 0) message = WM_COMMAND;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, static_cast<UINT>(nCode), nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = entry->pfn;
    return TRUE;
  }
  corvant::mfc::MessageCall call;
  call.message = message;
  call.id = nID;
  call.code = nCode;
  call.extra = pExtra;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    auto* cmdUI = static_cast<CCmdUI*>(pExtra);
    // The flag is cleared before the call, so a handler that sets it makes OnCmdMsg return FALSE
    // and routing go on.
    cmdUI->m_bContinueRouting = FALSE;
    entry->pfn(this, call);
    return !cmdUI->m_bContinueRouting;
  }
  return entry->pfn(this, call);
}

void CCmdTarget::BeginWaitCursor() {
  // The depth counts on any thread, but only the GUI thread sets the cursor, on the first call.
  if (waitCursorDepth_++ == 0 && corvant::mfc::IsGuiThread()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CCmdTarget::EndWaitCursor() {
  // An End call without a matching Begin is ignored, so the depth never goes below zero.
  if (waitCursorDepth_ == 0) return;
  if (--waitCursorDepth_ == 0 && corvant::mfc::IsGuiThread()) QGuiApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor() {
  // Puts the hourglass back, for example after something else changed the cursor while the depth
  // is above zero.
  if (waitCursorDepth_ > 0 && corvant::mfc::IsGuiThread()) QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}
