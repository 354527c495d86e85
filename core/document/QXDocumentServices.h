#pragma once
// What the framework's grid and chart views ask of the profile document that
// they show. The application core's document implements it beside its
// CDocument base; a view finds it with Of(GetDocument()), which gives null
// for any other document (and in tests that use a plain one).

#include "core/document/AnalysisType.h"
#include "platform/win32/WinDef.h"

class CDocument;
class CQXAnalysisFrameServices;
class CQXManagerServices;
class CQXPrintInfo;

class CQXDocumentServices {
 public:
  virtual ~CQXDocumentServices() = default;

  static CQXDocumentServices* Of(CDocument* pDoc);

  // The analysis manager; null while there is none.
  virtual CQXManagerServices* GetManager() = 0;
  // The page layout every printout of this document uses.
  virtual CQXPrintInfo& GetPrintInfo() = 0;
  // With a non-zero show command, creates the analysis window when it is
  // missing and activates it with that command.
  virtual void ShowAnalysisFrame(AnalysisType type, int nCmdShow) = 0;
  // The analysis window, or null when it does not exist.
  virtual CQXAnalysisFrameServices* GetAnalysisFrame(AnalysisType type) = 0;
  // TRUE when that window exists, is the main frame's active child frame
  // and is visible.
  virtual BOOL IsAnalysisFrameActive(AnalysisType type) = 0;
};
