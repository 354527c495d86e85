#pragma once
// The program's cross-highlighting client: "Find in Design" connects it
// under the session name automation may have set, then sends the selected
// components to the design editor as one highlight set.

#include <string>

#include "app/automation/ZkDsxMgrBase.h"
#include "platform/mfc/StringCollections.h"

class CDsxMgrQX : public CZkDsxMgrBase {
 public:
  static constexpr const char* kClientName = "TevraQX";
  // The kind of object a highlighted name stands for: a component.
  static constexpr int kComponentKind = 5;

  CDsxMgrQX();

  // Stores the session name and connects; once connected, a new name has
  // no effect until the program restarts.
  void Connect(const char* sessionName);
  // Sends every non-empty name, lower-cased and in list order, as one set;
  // the flag goes to the service inverted. Nothing without a connection.
  void Highlight(const CStringList& names, bool flag);
};
