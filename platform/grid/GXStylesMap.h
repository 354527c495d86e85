#pragma once
// The grid's named base styles. Three are always there: the standard style
// that every cell falls back on, and the styles of the row headers and of
// the column headers. A cell names further base styles with SetBaseStyle.

#include <vector>

#include "platform/grid/GXStyle.h"
#include "platform/mfc/Object.h"

class CGXStylesMap : public CObject {
 public:
  CGXStylesMap();

  // Registers a base style under a name and returns its id; a name that is
  // already registered keeps its id and takes the new style.
  WORD RegisterStyle(const char* pszName, const CGXStyle& style);
  // The id of a registered name, 0 when there is none.
  WORD GetBaseStyleId(const char* pszName) const;
  const CGXStyle* LookupStyle(WORD nId) const;
  CGXStyle* GetStyle(WORD nId);

  WORD m_wStyleStandard = 0;
  WORD m_wStyleRowHeader = 0;
  WORD m_wStyleColHeader = 0;

 private:
  struct Entry {
    CString name;
    CGXStyle style;
  };
  std::vector<Entry> entries_;  // id - 1
};
