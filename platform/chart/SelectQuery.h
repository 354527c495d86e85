#pragma once
// The chart's question before a zoom over data items: whether the zoom
// narrows the shown indices, the shown groups or both. The choice starts at
// both.

#include "platform/mfc/Dialog.h"

class CSelectQuery : public CDialog {
  DECLARE_DYNAMIC(CSelectQuery)

 public:
  enum Choice { kIndices = 0, kGroups = 1, kBoth = 2 };
  static constexpr LPCTSTR kTemplateName = "SRGSELECTQUERY";
  // The radio buttons of the choices, in their order.
  static constexpr int kIndicesId = 1001;
  static constexpr int kGroupsId = 1002;
  static constexpr int kBothId = 1003;

  explicit CSelectQuery(CWnd* pParent = nullptr) : CDialog(kTemplateName, pParent) {}

  int m_nChoice = kBoth;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
