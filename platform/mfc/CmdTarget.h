#pragma once
// The base of everything that receives commands and messages through a
// message map: windows, documents, threads and the application.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Object.h"

// Filled by OnCmdMsg when a caller only asks whether a command has a handler.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
  corvant::mfc::MessageThunk pmf = nullptr;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override;

  // Routes a command through this object's message map chain. nCode is
  // CN_COMMAND (or a control's notification code) for a command,
  // CN_UPDATE_COMMAND_UI with a CCmdUI* in pExtra for an update, or
  // MAKELONG(code, WM_NOTIFY) with an AFX_NOTIFY* for a notification (and
  // the same with WM_REFLECT_BASE added for reflected ones). With
  // pHandlerInfo it only reports whether a handler exists, without calling
  // it. Frames, views and documents override it to pass commands on to the
  // objects they route to; the override calls the base for its own map.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The hourglass while a long operation runs; calls nest.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The first entry of the map chain, from this class up, that handles a
  // window message (by number or registered-message variable) or the given
  // message, code and id; null when none does.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

 private:
  int waitCursorDepth_ = 0;
};
