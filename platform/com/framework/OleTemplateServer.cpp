/*
 * Ties a class factory to a document template: ConnectTemplate records the CLSID, template and
 * instancing flag and takes the ProgID from the template, UpdateRegistry admits only plain
 * dispatch registration, and OnCreateObject opens a new invisible document and hands back its
 * automation base.
 */
#include "platform/com/framework/OleTemplateServer.h"

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance) {
  m_clsid = clsid;
  m_pDocTemplate = pDocTemplate;
  m_bMultiInstance = bMultiInstance;
  CString fileTypeId;
  // The ProgID is empty when there is no template or it gives no file-type id.
  m_strProgID = pDocTemplate && pDocTemplate->GetDocString(fileTypeId, CDocTemplate::regFileTypeId)
                    ? fileTypeId.str()
                    : std::string();
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE nAppType, LPCTSTR* rglpszRegister, LPCTSTR* rglpszOverwrite,
                                        BOOL bRegister) {
  if (nAppType != OAT_DISPATCH_OBJECT || rglpszRegister || rglpszOverwrite) return FALSE;
  return COleObjectFactory::UpdateRegistry(bRegister);
}

BOOL COleTemplateServer::UpdateRegistry(BOOL bRegister) { return UpdateRegistry(OAT_DISPATCH_OBJECT, nullptr, nullptr, bRegister); }

corvant::com::AutomationObject* COleTemplateServer::OnCreateObject() {
  if (!m_pDocTemplate) return nullptr;
  CDocument* document = m_pDocTemplate->OpenDocumentFile(nullptr, FALSE);
  auto* automation = dynamic_cast<corvant::com::AutomationObject*>(document);
  // A document that is not an automation object is closed at once, and the null result reports the
  // failure.
  if (!automation && document) document->OnCloseDocument();
  return automation;
}
