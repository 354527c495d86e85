#pragma once
// The About box: the application's title, icon and picture, its version and
// build date, the registered owner and organisation, and a legal notice. Its
// Version Info button starts the installation's version viewer on the
// program's file.

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Dialog.h"
#include "platform/win32/Process.h"

class CZWAboutDlg : public CDialog {
  DECLARE_DYNAMIC(CZWAboutDlg)

 public:
  static constexpr UINT IDD = 26807;
  static constexpr int kVersionInfoId = 26849;
  static constexpr int kBuildDateId = 26845;
  static constexpr int kPictureId = 26844;
  static constexpr UINT kPictureBitmapId = 26847;

  // Fills the texts: title, version, owner, organisation and notices.
  explicit CZWAboutDlg(CWnd* pParent = nullptr);

  // The values "RegisteredOwner" and "RegisteredOrganization" of the
  // machine's "SOFTWARE\Microsoft\Windows NT\CurrentVersion" key; empty when
  // missing or longer than 79 characters.
  static CString GetRegisteredOwner();
  static CString GetRegisteredOrganization();

  // The version viewer's run on the program: the program is the viewer in
  // tools/bin of the installation root, or without a root in the bin folder
  // beside the program's folder; its one argument is the program's full
  // file name.
  static corvant::platform::ProcessRequest VersionViewerRequest();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Sets the caption, the build date and the picture; returns TRUE.
  BOOL OnInitDialog() override;
  afx_msg void OnVersionInfo();

  CString m_strTitle;
  CString m_strVersion;
  CString m_strRights;
  CString m_strOwner;
  CString m_strOrganization;
  CString m_strLegal;
  // The picture, held while the dialog lives.
  CBitmap m_bitmap;

  DECLARE_MESSAGE_MAP()
};
