#pragma once
// The framework's template server: the class factory of a document class.
// Connected to a document template, it answers each creation request with a
// new, invisible document of the template, whose automation part (the
// document class derives from corvant::com::AutomationObject) the client
// gets. The document's ProgID is the template's file-type id. A document
// usually overrides OnFinalRelease to close itself rather than be deleted.

#include "platform/com/activation/OleObjectFactory.h"

class CDocTemplate;

enum OLE_APPTYPE {
  OAT_INPLACE_SERVER = 0,
  OAT_SERVER = 1,
  OAT_CONTAINER = 2,
  OAT_DISPATCH_OBJECT = 3,
  OAT_DOC_OBJECT_SERVER = 4,
  OAT_DOC_OBJECT_CONTAINER = 5,
};

class COleTemplateServer : public COleObjectFactory {
 public:
  COleTemplateServer() = default;

  void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
  // Writes (or removes) the document class's entries. Only dispatch objects
  // (OAT_DISPATCH_OBJECT) are served, and extra keys are not written: FALSE
  // for anything else.
  BOOL UpdateRegistry(OLE_APPTYPE nAppType, LPCTSTR* rglpszRegister = nullptr, LPCTSTR* rglpszOverwrite = nullptr,
                      BOOL bRegister = TRUE);
  BOOL UpdateRegistry(BOOL bRegister = TRUE) override;

 protected:
  corvant::com::AutomationObject* OnCreateObject() override;

  CDocTemplate* m_pDocTemplate = nullptr;
};
