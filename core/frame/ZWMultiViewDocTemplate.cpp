/*
 * Opens another frame on a document that is already open. Each class given as null falls back to
 * the template's own.
 */
#include "core/frame/ZWMultiViewDocTemplate.h"

IMPLEMENT_DYNAMIC(CZWMultiViewDocTemplate, CMultiDocTemplate)

CZWMultiViewDocTemplate::CZWMultiViewDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                                 CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CFrameWnd* CZWMultiViewDocTemplate::CreateViewFrame(CDocument* pDoc, CRuntimeClass* pViewClass,
                                                    CRuntimeClass* pFrameClass, BOOL bMakeVisible) {
  // The template's own frame and view classes stand in for null arguments. The initial update runs
  // only when a frame was made, and a failure returns null.
  CFrameWnd* frame = CreateFrameOfClass(pFrameClass ? pFrameClass : m_pFrameClass,
                                        pViewClass ? pViewClass : m_pViewClass, pDoc, nullptr);
  if (frame) InitialUpdateFrame(frame, pDoc, bMakeVisible);
  return frame;
}
