/*
 * Builds a command and loads its display name from the string table by id.
 */
#include "platform/grid/GXCommand.h"

CGXCommand::CGXCommand(UINT nNameId) : m_nNameId(nNameId) { m_strName.LoadString(nNameId); }
