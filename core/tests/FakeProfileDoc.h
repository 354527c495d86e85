#pragma once
// Stand-ins of the application core for the framework's views: a profile
// document that carries the page layout and answers for its analysis
// windows, an analysis manager and analysis windows, all set by the test.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/document/QXDocumentServices.h"
#include "core/document/QXManagerServices.h"
#include "core/grid/QXAnalysisFrameServices.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/Document.h"

namespace corvant::core::testing {

class CFakeManager : public CQXManagerServices {
 public:
  bool IsIdle() override { return idle; }
  bool GetDesignAlias(const CString& name, CString& alias) override {
    auto found = aliases.find(name.str());
    if (found == aliases.end()) return false;
    alias = found->second.c_str();
    return true;
  }
  void GetSimulationProfileNames(CStringArray& names) override {
    names.RemoveAll();
    for (const std::string& profile : profiles) names.Add(profile.c_str());
  }
  std::vector<bool> HasDesignValues(const std::vector<std::pair<CString, CString>>& values) override {
    return std::vector<bool>(values.size(), true);
  }

  bool idle = true;
  // Component name -> the design's name for it.
  std::map<std::string, std::string> aliases;
  std::vector<std::string> profiles;
};

class CFakeAnalysisFrame : public CQXAnalysisFrameServices {
 public:
  void CycleActivePane() override { ++cycles; }
  CQXGridView* GetSendToTargetGrid() override { return receiver; }

  int cycles = 0;
  CQXGridView* receiver = nullptr;
};

class CFakeProfileDoc : public CDocument, public CQXDocumentServices {
 public:
  CFakeProfileDoc() { m_bAutoDelete = FALSE; }
  CQXManagerServices* GetManager() override { return m_pManager; }
  CQXPrintInfo& GetPrintInfo() override { return m_printInfo; }
  void ShowAnalysisFrame(AnalysisType type, int nCmdShow) override { shown.emplace_back(type, nCmdShow); }
  CQXAnalysisFrameServices* GetAnalysisFrame(AnalysisType type) override {
    auto found = frames.find(type);
    return found == frames.end() ? nullptr : found->second;
  }
  BOOL IsAnalysisFrameActive(AnalysisType type) override { return type == active; }

  CQXPrintInfo m_printInfo;
  CQXManagerServices* m_pManager = nullptr;
  // The analysis windows that exist, and the one that is active.
  std::map<AnalysisType, CQXAnalysisFrameServices*> frames;
  AnalysisType active = AnalysisNone;
  // The windows asked to show, with their show commands.
  std::vector<std::pair<AnalysisType, int>> shown;
};

}  // namespace corvant::core::testing
