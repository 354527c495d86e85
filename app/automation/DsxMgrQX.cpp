/*
 * Connect stores the session name only while no connection exists. Highlight gathers the non-empty
 * names into one set and sends it only when at least one name was added.
 */
#include "app/automation/DsxMgrQX.h"

CDsxMgrQX::CDsxMgrQX() : CZkDsxMgrBase(kClientName, 0, 0) {}

void CDsxMgrQX::Connect(const char* sessionName) {
  if (IsConnected()) return;
  m_strSessionName = sessionName ? sessionName : "";
  CZkDsxMgrBase::Connect();
}

void CDsxMgrQX::Highlight(const CStringList& names, bool flag) {
  if (names.IsEmpty() || !IsConnected()) return;
  void* set = nullptr;
  for (POSITION pos = names.GetHeadPosition(); pos;) {
    const CString& name = names.GetNext(pos);
    if (name.GetLength() > 0) AddHighlight(set, name.str(), kComponentKind, flag);
  }
  // Stays null when every name was empty, and then nothing is sent.
  if (set) SendHighlight(set);
}
