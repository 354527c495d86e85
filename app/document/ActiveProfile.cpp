/*
 * Finds the profile template among the application's templates and takes its last document as the
 * open profile. The manager and the profile's folder are derived from that document, each
 * answering null or empty when there is none.
 */
#include "app/document/ActiveProfile.h"

#include "app/document/CorvantDoc.h"
#include "app/document/CorvantDocTemplate.h"
#include "platform/mfc/WinApp.h"
#include "platform/win32/PathName.h"

CCorvantDocTemplate* GetProfileTemplate() {
  CWinApp* app = AfxGetApp();
  if (!app) return nullptr;
  // The first template of the profile type is taken; later ones are never looked at.
  for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;) {
    if (auto* docTemplate = dynamic_cast<CCorvantDocTemplate*>(app->GetNextDocTemplate(pos))) return docTemplate;
  }
  return nullptr;
}

CCorvantDoc* GetProfileDocument() {
  CCorvantDocTemplate* docTemplate = GetProfileTemplate();
  CCorvantDoc* document = nullptr;
  // The last document of the template: the one open profile.
  for (POSITION pos = docTemplate ? docTemplate->GetFirstDocPosition() : nullptr; pos;) {
    if (auto* next = dynamic_cast<CCorvantDoc*>(docTemplate->GetNextDoc(pos))) document = next;
  }
  return document;
}

CCorvantManager* GetActiveManager() {
  CCorvantDoc* document = GetProfileDocument();
  return document ? document->GetManager() : nullptr;
}

std::string GetProfileFolder() {
  CCorvantDoc* document = GetProfileDocument();
  // An unsaved profile has no path name, so it has no folder either.
  if (!document || document->GetPathName().IsEmpty()) return std::string();
  const corvant::platform::PathParts parts = corvant::platform::SplitPath(document->GetPathName().GetString());
  const std::string folder = corvant::platform::ToNativePath(parts.drive + parts.dir);
  // When drive and folder are both empty, as for a bare file name, the current folder "." is
  // answered.
  return folder.empty() ? std::string(".") : folder;
}
