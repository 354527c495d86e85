#pragma once
// The first four pages of the plot wizard: the simulation profile, the X
// item, the Y measurement and the trace parameter, each chosen from one
// drop-down list whose entries point at the sheet's working items.

#include "model/QXPPlotMeasurementData.h"
#include "model/QXPPlotParameterData.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/PropertyPage.h"

class CPPlotSheet;

namespace corvant::pplot {
// A parameter is offered when it is on and holds at least one per-run
// value (the sweep gives it values before any run). A measurement is
// offered when it is on: a plot can be set up from the settings before the
// run that gives it its values, and stays stale until that run.
bool Qualifies(const CQXPPlotParameterData& item);
bool Qualifies(const CQXPPlotMeasurementData& item);
constexpr int kTraceKind = 2;
constexpr unsigned long kNoPlotManagerMessage = 2006;
}  // namespace corvant::pplot

// What the wizard's list pages share: the sheet, the list and its entries.
class CPlotWizardPage : public CPropertyPage {
  DECLARE_DYNAMIC(CPlotWizardPage)

 public:
  static constexpr int kVariablesCombo = 1003;

  CPlotWizardPage(UINT nIDTemplate, int nComboId) : CPropertyPage(nIDTemplate), m_nComboId(nComboId) {}
  CComboBox* Combo() const;
  // The item of the selected entry; null without a selection or on "None".
  CQXBasePPlotData* SelectedItem() const;

 protected:
  CPPlotSheet* Sheet() const;
  void Offer(const CString& text, CQXBasePPlotData* item);
  // Selects the first entry beginning with the text, case ignored.
  bool Preselect(const CString& text);
  // The entry of the item holding the role in the plot being modified.
  bool PreselectModifiedEntry(std::int32_t role, bool alsoGroupless);
  // Every other item holding the role lets it go, then the chosen item
  // takes it: a role has one holder at a time.
  void GiveRole(CQXBasePPlotData* chosen, std::int32_t role);

 private:
  int m_nComboId;
};

class CProfileSelPage : public CPlotWizardPage {
  DECLARE_DYNAMIC(CProfileSelPage)

 public:
  static constexpr UINT kTemplateId = 3871;
  static constexpr int kNamesCombo = 1000;
  CProfileSelPage() : CPlotWizardPage(kTemplateId, kNamesCombo) {}
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
};

class CXAxisPage : public CPlotWizardPage {
  DECLARE_DYNAMIC(CXAxisPage)

 public:
  static constexpr UINT kTemplateId = 102;
  CXAxisPage() : CPlotWizardPage(kTemplateId, kVariablesCombo) {}
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
};

class CYAxisVarPage : public CPlotWizardPage {
  DECLARE_DYNAMIC(CYAxisVarPage)

 public:
  static constexpr UINT kTemplateId = 103;
  // Under the list: why it is empty, when it is.
  static constexpr int kHintText = 1004;
  CYAxisVarPage() : CPlotWizardPage(kTemplateId, kVariablesCombo) {}
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  BOOL OnWizardFinish() override;

 protected:
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  void SetButtonsFor(bool selected);
  // Says under an empty list what keeps it empty: the X axis item.
  void ShowWhyEmpty();
  bool Choose();
  bool m_bMorePages = false;
};

class CParamPage : public CPlotWizardPage {
  DECLARE_DYNAMIC(CParamPage)

 public:
  static constexpr UINT kTemplateId = 104;
  CParamPage() : CPlotWizardPage(kTemplateId, kVariablesCombo) {}
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  BOOL OnWizardFinish() override;

 protected:
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateButtons();
  void Choose();
};
