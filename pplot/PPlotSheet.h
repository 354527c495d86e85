#pragma once
// The plot wizard: five pages that choose one plot's simulation profile, X
// item, Y measurement, trace parameter and constants. The pages only set the
// roles of the items in the sheet's working copies of the plotter's lists;
// the plot information view stores the copies back and builds the plot from
// the roles once the wizard finishes.

#include <memory>
#include <vector>

#include "model/QXBasePPlotData.h"
#include "model/QXPPlotMeasurementData.h"
#include "model/QXPPlotParameterData.h"
#include "platform/mfc/PropertySheet.h"

class CCorvantManager;
class CQXPPlotSettings;
class CProfileSelPage;
class CXAxisPage;
class CYAxisVarPage;
class CParamPage;
class CConstantPage;

// The X item of a plot against time, frequency or a DC-sweep variable: it
// names no swept parameter or measurement, so the sheet owns it.
class CPPlotExtraXItem : public CQXBasePPlotData {
 public:
  CPPlotExtraXItem(const CString& group, const CString& name) {
    m_group = group;
    m_name = name;
  }
  const CString& GetName() const { return m_name; }
};

class CPPlotSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CPPlotSheet)

 public:
  static constexpr int kNoProfileKind = 3;

  explicit CPPlotSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr);
  ~CPPlotSheet() override;

  // Modify mode for the plot of the 0-based index; add mode by default.
  void SetModifyMode(int nPlotIndex);
  bool IsModifyMode() const { return m_nPlotIndex >= 0; }
  // Copies the manager's plotter lists; in modify mode the plot's profile is
  // the first choice.
  void Load(CCorvantManager* pManager);
  // Hands the working lists back to the manager's plotter data.
  void Store();

  CCorvantManager* GetManager() const { return m_pManager; }
  // The plot being modified, or null in add mode.
  const CQXPPlotSettings* GetModifiedPlot() const;
  std::vector<CQXPPlotMeasurementData>& GetMeasurements() { return m_measurements; }
  std::vector<CQXPPlotParameterData>& GetParameters() { return m_parameters; }
  const CString& GetProfileName() const { return m_strProfileName; }
  int GetProfileKind() const { return m_nProfileKind; }
  void SetProfile(const CString& name, int nKind);
  CPPlotExtraXItem* GetExtraXItem() const { return m_pExtraX.get(); }
  CPPlotExtraXItem& EnsureExtraXItem(const CString& name);
  // Every item that can take a role, the extra X item included.
  std::vector<CQXBasePPlotData*> AllItems();

  void SetButtons(DWORD dwFlags);
  DWORD GetButtons() const { return m_dwButtons; }

  BOOL OnInitDialog() override;

 private:
  CCorvantManager* m_pManager = nullptr;
  std::vector<CQXPPlotMeasurementData> m_measurements;
  std::vector<CQXPPlotParameterData> m_parameters;
  int m_nPlotIndex = -1;
  CString m_strProfileName;
  int m_nProfileKind = kNoProfileKind;
  std::unique_ptr<CPPlotExtraXItem> m_pExtraX;
  DWORD m_dwButtons = 0;
  std::unique_ptr<CProfileSelPage> m_profilePage;
  std::unique_ptr<CXAxisPage> m_xPage;
  std::unique_ptr<CYAxisVarPage> m_yPage;
  std::unique_ptr<CParamPage> m_paramPage;
  std::unique_ptr<CConstantPage> m_constantPage;
};
