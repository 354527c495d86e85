/*
 * Reaches a document's services by cross-cast; null for other documents.
 */
#include "core/document/QXDocumentServices.h"

#include "platform/mfc/Document.h"

CQXDocumentServices* CQXDocumentServices::Of(CDocument* pDoc) { return dynamic_cast<CQXDocumentServices*>(pDoc); }
