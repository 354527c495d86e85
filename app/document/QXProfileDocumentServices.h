#pragma once
// What the analysis manager, its run queue and status handlers, the Monte
// Carlo evaluation and the printout ask of the profile document: its
// manager, its views, its modified flag, its save and whether it may be
// written. The profile document
// implements it beside its CDocument base; those parts hold this interface
// and never the document class, so the document's own concerns (its files,
// its windows) change without them.
//
//   if (auto* view = document->FindView<CQXInvalidSpecificationsView>()) view->MarkInvalidSpecifications(list);

#include <vector>

#include "app/manager/CorvantManager.h"
#include "core/document/QXDocumentServices.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/mfc/View.h"
#include "platform/win32/WinDef.h"

class CQXProfileDocumentServices : public CQXDocumentServices {
 public:
  // The analysis manager; null while there is none.
  CCorvantManager* GetManager() override = 0;

  // Every view of the document gets the hint.
  virtual int UpdateAllViewsHint(int hint) = 0;
  virtual void SetModifiedFlag(BOOL bModified = TRUE) = 0;
  // Saves the profile under its path; FALSE (the failure reported) when it
  // was not written.
  virtual BOOL DoFileSave() = 0;
  // The profile's path; empty before it is opened.
  virtual const CString& GetPathName() const = 0;
  // Set when a new profile was opened beside a legacy optimizer file.
  virtual bool IsLegacyImportPending() const = 0;
  // Whether the profile was opened read-only (another program holds it):
  // it is never written.
  virtual bool IsOpenedReadOnly() const = 0;
  // Whether the server works on a copy in a folder of the program's own
  // (the profile is open read-only, or is to be left as it was found): the
  // runs write nothing beside the profile.
  virtual bool RunsApart() const = 0;

  // The document's views, in the document's order.
  virtual std::vector<CView*> GetViews() const = 0;
  // The first view of the class or of a class derived from it; null for
  // none (or a null class).
  virtual CView* FindViewOfClass(CRuntimeClass* pClass) const = 0;
  // The first view that is a T (a view class, or an interface that views
  // implement); null for none.
  template <class T>
  T* FindView() const {
    for (CView* view : GetViews()) {
      if (auto* found = dynamic_cast<T*>(view)) return found;
    }
    return nullptr;
  }
};
