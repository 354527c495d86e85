#pragma once
// The exchange functions a dialog's DoDataExchange calls, one per control and
// member. On load (m_bSaveAndValidate FALSE) they put the member's value in
// the control; on save they read the control into the member, and a text
// that is not a valid number shows a message and fails the exchange, leaving
// the member unchanged. Numbers are read and written in the C locale; blanks
// around a number are allowed.

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/String.h"

class CWnd;

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// UINT is also DWORD here.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
// Written with DBL_DIG (15) significant digits, so that a number typed with
// up to 15 digits reads back as typed; further digits of the double are
// rounded off.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// A check box's state: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button of the group that starts at nIDC;
// -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A combo box's text: on load the first item that starts with the value is
// selected, or an editable combo box takes the value as its text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// The selected item's index, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Binds the control object to the dialog's control window once; the object
// then receives the control's messages. Fails the exchange when the dialog
// has no such control or it is bound elsewhere.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);

// On save: fails when the text is longer than nChars. On load: limits the
// edit control the last exchange worked on to nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// On save: fails when the value lies outside [minValue, maxValue].
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
