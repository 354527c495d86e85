#pragma once
// Keeps a frame's workspace in an ini file: the main window's placement,
// the layout of its docking bars, and the document windows open in it. The
// same file holds the program's own sections; the manager reads and writes
// only its own sections ("Workspace.*"), key by key through the ini
// functions, so whatever else the file holds stays as it was.

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/String.h"

class CFrameWnd;
class CMDIChildWnd;

namespace corvant::platform {
class ProfileSections;
}

class SECWorkspaceManagerEx : public CCmdTarget {
  DECLARE_DYNCREATE(SECWorkspaceManagerEx)

 public:
  SECWorkspaceManagerEx() = default;
  ~SECWorkspaceManagerEx() override;

  // The frame whose workspace this is; a frame has at most one manager.
  void SetFrame(CFrameWnd* pFrame);
  CFrameWnd* GetFrame() const { return m_pFrame; }
  // The manager of a frame, or null.
  static SECWorkspaceManagerEx* ForFrame(const CFrameWnd* pFrame);

  // Makes the file the active workspace and, with bRestore, applies what it
  // holds to the frame. FALSE for an empty name or without a frame.
  virtual BOOL OpenWorkspace(LPCTSTR lpszFileName, BOOL bRestore);
  // Writes the frame's workspace into the file (null: the active one), which
  // then becomes the active one. FALSE when there is no file or a write fails.
  virtual BOOL SaveWorkspace(LPCTSTR lpszFileName = nullptr);
  // The file last opened or saved; empty before.
  const CString& GetActiveWorkspace() const { return m_strActiveWorkspace; }

 protected:
  // The document windows: each child frame's document and placement. A
  // stored count that is no number from 0 to 256 comes from a broken file
  // and counts as none.
  virtual BOOL OpenWorkspaceChildFrames(LPCTSTR lpszFileName);
  virtual BOOL SaveWorkspaceChildFrames(LPCTSTR lpszFileName);
  // Child frame nIndex (counting from 1): reopens its document and places it.
  virtual BOOL OpenSpecificChildFrame(LPCTSTR lpszFileName, int nIndex);
  virtual BOOL SaveSpecificChildFrame(LPCTSTR lpszFileName, int nIndex, CMDIChildWnd* pChild);

  CFrameWnd* m_pFrame = nullptr;
  CString m_strActiveWorkspace;

 private:
  // The main window's placement (moved onto a screen when it lies off every
  // one) and its bars' layout; a broken value leaves what it concerns as
  // the frame made it.
  void RestoreFramePlacement(LPCTSTR lpszFileName);
  // The docking state and the bars' visibility, all of it or, when any of
  // it is broken, none.
  void RestoreBarLayout(const corvant::platform::ProfileSections& stored);
  BOOL SaveFramePlacement(LPCTSTR lpszFileName);
};
