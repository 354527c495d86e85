/*
 * Moves the zoom choice between the dialog's radio buttons and m_nChoice.
 */
#include "platform/chart/SelectQuery.h"

#include "platform/mfc/DDX.h"

IMPLEMENT_DYNAMIC(CSelectQuery, CDialog)

void CSelectQuery::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, kIndicesId, m_nChoice);
}
