#pragma once
// Undo and redo. Each change the grid records is a command named by a text
// of the string table; undoing a command runs it and gives the command that
// redoes it, under the same name, and the other way round.

#include <memory>

#include "platform/grid/GridTypes.h"
#include "platform/mfc/String.h"

class CGXGridCore;

// Names of the grid's commands (string-table ids).
#define GX_IDS_CMD_CHANGECELLS 20140
#define GX_IDS_CMD_CLEARCELLS 20141
#define GX_IDS_CMD_PASTE 20142
#define GX_IDS_CMD_CUT 20143
#define GX_IDS_CMD_COLWIDTHS 20144
#define GX_IDS_CMD_REMOVEROWS 20145
#define GX_IDS_CMD_REMOVECOLS 20146
#define GX_IDS_CMD_ROWHEIGHTS 20147
#define GX_IDS_CMD_COVERCELLS 20148
#define GX_IDS_CMD_HIDECOLS 20149
#define GX_IDS_CMD_HIDEROWS 20150
#define GX_IDS_CMD_SORTROWS 20151
#define GX_IDS_CMD_SORTCOLS 20152
#define GX_IDS_CMD_CHANGESTYLES 20153
#define GX_IDS_CMD_MOVEROWS 20162
#define GX_IDS_CMD_MOVECOLS 20163
#define GX_IDS_CMD_INSERTROWS 20164
#define GX_IDS_CMD_INSERTCOLS 20165

class CGXCommand {
 public:
  explicit CGXCommand(UINT nNameId);
  virtual ~CGXCommand() = default;
  CGXCommand(const CGXCommand&) = delete;
  CGXCommand& operator=(const CGXCommand&) = delete;

  UINT GetNameId() const { return m_nNameId; }
  // The command's text from the string table.
  const CString& GetName() const { return m_strName; }
  // Runs the command on the grid and returns the command that takes it back
  // (null when it could not run).
  virtual std::unique_ptr<CGXCommand> Execute(CGXGridCore& grid) = 0;
  // The cell the grid shows when the command has run.
  ROWCOL m_nRow = 0;
  ROWCOL m_nCol = 0;

 private:
  UINT m_nNameId;
  CString m_strName;
};
