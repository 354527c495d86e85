#pragma once
// The template of the profile document. It keeps exactly one profile open:
// opening another closes the open one (after asking to save it) once the
// other has been found to open, and opening the open one again only hands
// it the new simulation-profile list.

#include "core/frame/ZWMultiViewDocTemplate.h"

class CCorvantDoc;

class CCorvantDocTemplate : public CZWMultiViewDocTemplate {
  DECLARE_DYNAMIC(CCorvantDocTemplate)

 public:
  // The template's resource: its document strings.
  static constexpr UINT kResourceId = 130;

  // The profile document in a hidden generic frame with a generic view.
  CCorvantDocTemplate();

  // The profile at the path, or a new empty profile without one; null when
  // it could not be opened (its failure was reported) or the open profile
  // refused to close. The window of the generic frame stays hidden.
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // As OpenDocumentFile, with the '|'-separated simulation profiles of a new
  // profile (or the new list of the open one).
  virtual CDocument* OpenDocumentFileEx(LPCTSTR lpszPathName, LPCTSTR lpszExtraList, BOOL bMakeVisible);
  // Whether the profiles opened from now on are left as they are on disk (a
  // batch run that never saves): nothing left behind replaces them.
  void SetProfilesKeptAsTheyAre(bool keep) { m_bKeepProfiles = keep; }
  // Whether the profiles are opened for a batch run, which asks nothing.
  void SetOpensForBatch(bool batch) { m_bBatch = batch; }

 private:
  // Opens the profile in a new document, closing the one open before (when
  // there is one) only once the new one has been found to open; null on
  // failure.
  CDocument* OpenNewProfile(LPCTSTR lpszPathName, CCorvantDoc* open);

  CString m_strExtraList;
  bool m_bKeepProfiles = false;
  bool m_bBatch = false;
};
