#pragma once
// The document template that can open further frames on a document that is
// already open, each with a view class of its own.

#include "platform/mfc/DocTemplate.h"

class CZWMultiViewDocTemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(CZWMultiViewDocTemplate)

 public:
  CZWMultiViewDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                          CRuntimeClass* pViewClass);

  // One more frame on the document, with the given view and frame classes
  // (null: the template's own), shown or not; null when it cannot be made.
  CFrameWnd* CreateViewFrame(CDocument* pDoc, CRuntimeClass* pViewClass, CRuntimeClass* pFrameClass,
                             BOOL bMakeVisible);
};
