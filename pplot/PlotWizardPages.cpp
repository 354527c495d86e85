/*
 * Implements the plot wizard's pages for choosing the profile, the X item, the Y measurement and
 * the trace parameter; each choice gives a role to one of the sheet's working items. The X, Y and
 * parameter pages rebuild their lists each time they become active, offering items that are on and
 * whose role is free or already the page's own; each entry's item data points at that working
 * item. The profile page instead stores each profile's kind and fills its list once. Next or
 * Finish passes the selection to GiveRole, which strips that role from every other item. The Y and
 * parameter pages first release roles that later pages assign, so stepping back and forward starts
 * those choices again.
 */
#include "pplot/PlotWizardPages.h"

#include "app/manager/CorvantManager.h"
#include "foundation/types/CheckedFormat.h"
#include "foundation/types/ZWString.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "model/QXPPlotSettings.h"
#include "pplot/PPlotSheet.h"

IMPLEMENT_DYNAMIC(CPlotWizardPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CProfileSelPage, CPlotWizardPage)
IMPLEMENT_DYNAMIC(CXAxisPage, CPlotWizardPage)
IMPLEMENT_DYNAMIC(CYAxisVarPage, CPlotWizardPage)
IMPLEMENT_DYNAMIC(CParamPage, CPlotWizardPage)

BEGIN_MESSAGE_MAP(CYAxisVarPage, CPlotWizardPage)
  ON_CBN_SELCHANGE(CPlotWizardPage::kVariablesCombo, OnSelChange)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CParamPage, CPlotWizardPage)
  ON_CBN_SELCHANGE(CPlotWizardPage::kVariablesCombo, OnSelChange)
END_MESSAGE_MAP()

namespace corvant::pplot {
bool Qualifies(const CQXPPlotParameterData& item) { return item.GetState() != 0 && !item.GetRunValues().empty(); }
bool Qualifies(const CQXPPlotMeasurementData& item) { return item.GetState() != 0; }
}  // namespace corvant::pplot

namespace {

using corvant::pplot::Qualifies;

constexpr unsigned long kNoProfileChosenMessage = 2083;
constexpr unsigned long kNoXChosenMessage = 2062;
constexpr unsigned long kNoYChosenMessage = 2045;
// Why the Y page's list is empty.
constexpr UINT kXTookTheMeasurementHint = 40090;
constexpr UINT kNothingFitsXHint = 40091;
constexpr DWORD kBackNext = PSWIZB_BACK | PSWIZB_NEXT;
constexpr DWORD kBackFinish = PSWIZB_BACK | PSWIZB_FINISH;
// Profiles of other kinds are never listed; kinds 0 to 2 are the ones the X page can name a trace
// axis for (Time, Frequency, or a kind-2 profile's extra text).
constexpr int kHighestProfileKind = 2;

bool HasRole(const CQXBasePPlotData& item, std::int32_t role) { return item.GetRole() == role; }
// An item can take a role it already holds or when it holds none, so the current holder stays
// listed when a page is revisited.
bool RoleOpen(const CQXBasePPlotData& item, std::int32_t role) {
  return item.GetRole() == role || item.GetRole() == PPLOT_ROLE_NOT_SET;
}
bool SameText(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

void Message(unsigned long number) { ShowCatalogMessage(kCorvantCatalog, number, 0, 0); }

// Params that later pages assign let their roles go, so that going forward
// again starts those choices afresh; true when one is then unset.
bool ReleaseRoles(std::vector<CQXPPlotParameterData>& parameters, std::initializer_list<std::int32_t> roles) {
  // Parameters that are off are skipped and do not count as unset. The result tells the Y page
  // whether an on parameter is still free for a later page.
  bool unset = false;
  for (CQXPPlotParameterData& item : parameters) {
    if (item.GetState() == 0) continue;
    for (std::int32_t role : roles) {
      if (item.GetRole() == role) item.ResetRole();
    }
    unset = unset || item.GetRole() == PPLOT_ROLE_NOT_SET;
  }
  return unset;
}

}  // namespace

// ---- Shared -------------------------------------------------------------------------------

CPPlotSheet* CPlotWizardPage::Sheet() const { return dynamic_cast<CPPlotSheet*>(GetParent()); }

// Null when the page has no such control or it is not a combo box; callers check for this before
// using it.
CComboBox* CPlotWizardPage::Combo() const { return dynamic_cast<CComboBox*>(GetDlgItem(m_nComboId)); }

CQXBasePPlotData* CPlotWizardPage::SelectedItem() const {
  CComboBox* combo = Combo();
  const int selected = combo ? combo->GetCurSel() : CB_ERR;
  // A "None" entry carries a null item, so choosing it gives the same result as having no
  // selection.
  return selected < 0 ? nullptr : reinterpret_cast<CQXBasePPlotData*>(combo->GetItemData(selected));
}

void CPlotWizardPage::Offer(const CString& text, CQXBasePPlotData* item) {
  CComboBox* combo = Combo();
  if (!combo) return;
  const int index = combo->AddString(text);
  // If AddString fails, the entry gets no item data.
  if (index >= 0) combo->SetItemData(index, reinterpret_cast<DWORD_PTR>(item));
}

bool CPlotWizardPage::Preselect(const CString& text) {
  CComboBox* combo = Combo();
  // An empty text selects nothing, so a missing name never picks an entry.
  if (!combo || text.IsEmpty()) return false;
  const int index = combo->FindString(-1, text);
  if (index < 0) return false;
  combo->SetCurSel(index);
  return true;
}

bool CPlotWizardPage::PreselectModifiedEntry(std::int32_t role, bool alsoGroupless) {
  const CQXPPlotSettings* plot = Sheet() ? Sheet()->GetModifiedPlot() : nullptr;
  if (!plot) return false;
  const auto& names = plot->GetItemNames();
  const auto& roles = plot->GetItemRoles();
  // Names and roles are read as a pair up to the shorter list. Only the first name with the role
  // is tried: the exact name first, then, if alsoGroupless is set, the text before "::". For
  // example, "A::B" falls back to "A".
  for (std::size_t i = 0; i < names.size() && i < roles.size(); ++i) {
    if (roles[i] != role) continue;
    if (Preselect(names[i])) return true;
    const int separator = names[i].Find("::");
    return alsoGroupless && separator >= 0 && Preselect(names[i].Left(separator));
  }
  return false;
}

void CPlotWizardPage::GiveRole(CQXBasePPlotData* chosen, std::int32_t role) {
  for (CQXBasePPlotData* item : Sheet()->AllItems()) {
    // Every other item holding the role loses it first. A null chosen item (the parameter page's
    // "None") just leaves the role with no holder.
    if (item != chosen && HasRole(*item, role)) item->ResetRole();
  }
  if (chosen) chosen->SetRole(role);
}

// ---- Profile ------------------------------------------------------------------------------

BOOL CProfileSelPage::OnInitDialog() {
  CPlotWizardPage::OnInitDialog();
  CComboBox* combo = Combo();
  CPPlotSheet* sheet = Sheet();
  if (!combo || !sheet) return TRUE;
  combo->ResetContent();
  // For a new plot the preselection stays empty, which makes the index 0 below.
  const CString preselection = sheet->IsModifyMode() ? sheet->GetProfileName() : CString();
  if (CCorvantManager* manager = sheet->GetManager()) {
    for (const CQXProfile& profile : manager->GetSimulationProfiles()) {
      const int kind = profile.GetKind();
      if (kind < 0 || kind > kHighestProfileKind) continue;
      CString name = profile.GetProfileName();
      name.MakeLower();
      bool measured = false;
      for (const CQXPPlotMeasurementData& item : sheet->GetMeasurements()) {
        // A profile is listed only when at least one measurement that is on belongs to it, with
        // case ignored, so picking it can lead to a Y entry.
        measured = measured || (Qualifies(item) && SameText(item.GetProfileName(), name));
      }
      if (!measured) continue;
      const int index = combo->AddString(name);
      // The item data holds the profile kind, not an item pointer; SetProfile reads it.
      if (index >= 0) combo->SetItemData(index, static_cast<DWORD_PTR>(kind));
    }
  }
  // A new plot starts on the first profile offered, so that Next goes on
  // with it; a modified one on its own profile.
  const int index = preselection.IsEmpty() ? 0 : combo->FindStringExact(-1, preselection);
  if (index >= 0 && index < combo->GetCount()) combo->SetCurSel(index);
  return TRUE;
}

BOOL CProfileSelPage::OnSetActive() {
  if (CPPlotSheet* sheet = Sheet()) sheet->SetButtons(PSWIZB_NEXT);
  return CPlotWizardPage::OnSetActive();
}

LRESULT CProfileSelPage::OnWizardNext() {
  CComboBox* combo = Combo();
  const int selected = combo ? combo->GetCurSel() : CB_ERR;
  if (selected < 0) {
    Message(kNoProfileChosenMessage);
    // Returning -1 keeps the wizard on this page.
    return -1;
  }
  CString name;
  combo->GetLBText(selected, name);
  Sheet()->SetProfile(name, static_cast<int>(combo->GetItemData(selected)));
  return 0;
}

// ---- X axis -------------------------------------------------------------------------------

BOOL CXAxisPage::OnSetActive() {
  CPPlotSheet* sheet = Sheet();
  CComboBox* combo = Combo();
  if (!sheet || !combo) return CPlotWizardPage::OnSetActive();
  sheet->SetButtons(kBackNext);
  CString kept;
  // The current selection is saved before the list is cleared, so after Back the same entry can be
  // chosen again.
  if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), kept);
  combo->ResetContent();
  CString preselection;
  const auto offer = [&](CQXBasePPlotData& item, const CString& text) {
    Offer(text, &item);
    if (HasRole(item, PPLOT_ROLE_X_AXIS)) preselection = text;
  };
  for (CQXPPlotParameterData& item : sheet->GetParameters()) {
    if (Qualifies(item) && RoleOpen(item, PPLOT_ROLE_X_AXIS)) offer(item, item.GetFullName());
  }
  bool traces = false;
  for (CQXPPlotMeasurementData& item : sheet->GetMeasurements()) {
    if (item.GetState() == 0 || !SameText(item.GetProfileName(), sheet->GetProfileName()) ||
        !RoleOpen(item, PPLOT_ROLE_X_AXIS)) {
      continue;
    }
    // Trace measurements are not listed themselves. Their presence adds one axis item that stands
    // for the profile's time, frequency or sweep variable.
    if (item.GetIsMeasurement() == corvant::pplot::kTraceKind) traces = true;
    else if (Qualifies(item)) offer(item, item.GetFullName());
  }
  if (traces) {
    CString name;
    switch (sheet->GetProfileKind()) {
      case 0: name = "Time"; break;
      case 1: name = "Frequency"; break;
      case 2:
        // When several kind-2 profiles have the name, the last one's extra text wins.
        for (const CQXProfile& profile : sheet->GetManager()->GetSimulationProfiles()) {
          if (profile.GetKind() == 2 && SameText(profile.GetProfileName(), sheet->GetProfileName())) {
            name = profile.GetExtraText();
          }
        }
        break;
      default: break;
    }
    // An unknown kind or empty extra text adds no axis item.
    if (!name.IsEmpty()) {
      CPPlotExtraXItem& extra = sheet->EnsureExtraXItem(name);
      offer(extra, extra.GetName());
    }
  }
  // Priority order: the item that already holds the X role, then the text kept from before, then,
  // when modifying, the plot's stored X name or its part before "::".
  if (!Preselect(preselection) && !Preselect(kept) && sheet->IsModifyMode()) {
    PreselectModifiedEntry(PPLOT_ROLE_X_AXIS, true);
  }
  return CPlotWizardPage::OnSetActive();
}

LRESULT CXAxisPage::OnWizardNext() {
  CQXBasePPlotData* chosen = SelectedItem();
  if (!chosen) {
    Message(kNoXChosenMessage);
    return -1;
  }
  GiveRole(chosen, PPLOT_ROLE_X_AXIS);
  return 0;
}

// ---- Y axis -------------------------------------------------------------------------------

BOOL CYAxisVarPage::OnSetActive() {
  CPPlotSheet* sheet = Sheet();
  CComboBox* combo = Combo();
  if (!sheet || !combo) return CPlotWizardPage::OnSetActive();
  // Releasing the constant and parameter roles here means they are reassigned on the pages after
  // this one. When every parameter that is on is already assigned (for example, as the X item), no
  // page follows and this page offers Finish.
  m_bMorePages = ReleaseRoles(sheet->GetParameters(), {PPLOT_ROLE_CONSTANT, PPLOT_ROLE_PARAMETER});
  const CPPlotExtraXItem* extra = sheet->GetExtraXItem();
  // With the extra axis item on X, only trace measurements are listed; otherwise only non-trace
  // ones, so X and Y always match in kind.
  const bool traceMode = extra && HasRole(*extra, PPLOT_ROLE_X_AXIS);
  combo->ResetContent();
  CString preselection;
  for (CQXPPlotMeasurementData& item : sheet->GetMeasurements()) {
    if (!Qualifies(item) || !SameText(item.GetProfileName(), sheet->GetProfileName()) ||
        !RoleOpen(item, PPLOT_ROLE_Y_AXIS) || (item.GetIsMeasurement() == corvant::pplot::kTraceKind) != traceMode) {
      continue;
    }
    Offer(item.GetFullName(), &item);
    if (HasRole(item, PPLOT_ROLE_Y_AXIS)) preselection = item.GetFullName();
  }
  if (!Preselect(preselection) && sheet->IsModifyMode()) PreselectModifiedEntry(PPLOT_ROLE_Y_AXIS, false);
  SetButtonsFor(combo->GetCurSel() >= 0);
  ShowWhyEmpty();
  return CPlotWizardPage::OnSetActive();
}

void CYAxisVarPage::ShowWhyEmpty() {
  CString hint;
  const CQXBasePPlotData* x = nullptr;
  for (CQXBasePPlotData* item : Sheet()->AllItems()) {
    // The last item holding the X role is the one named in the hint.
    if (HasRole(*item, PPLOT_ROLE_X_AXIS)) x = item;
  }
  // When the list has entries or there is no X item, the hint is set to empty, which clears any
  // text left from an earlier visit.
  if (Combo()->GetCount() == 0 && x) {
    // A measurement on the X axis is the one a plot of measurements lacks.
    const bool measurement = x->GetIsMeasurement() == 1;
    // The item by the text the X page offered it with.
    const auto* extra = dynamic_cast<const CPPlotExtraXItem*>(x);
    const CString shown = extra ? extra->GetName() : x->GetFullName();
    hint = corvant::core::FormatChecked(CZWString(measurement ? kXTookTheMeasurementHint : kNothingFitsXHint).str(),
                                        shown.str())
               .c_str();
  }
  SetDlgItemText(kHintText, hint);
}

void CYAxisVarPage::SetButtonsFor(bool selected) {
  const bool candidates = Combo() && Combo()->GetCount() > 0;
  // When more pages follow, Next needs both candidates and a selection. Otherwise Finish needs
  // only a selection, and Back is always available.
  if (m_bMorePages) Sheet()->SetButtons(candidates && selected ? kBackNext : PSWIZB_BACK);
  else Sheet()->SetButtons(selected ? kBackFinish : PSWIZB_BACK);
}

void CYAxisVarPage::OnSelChange() {
  const CQXBasePPlotData* item = SelectedItem();
  // Buttons change only for a measurement or an item with no role; any other selection leaves them
  // as they were.
  if (item && (item->GetIsMeasurement() == 1 || HasRole(*item, PPLOT_ROLE_NOT_SET))) SetButtonsFor(true);
}

bool CYAxisVarPage::Choose() {
  CQXBasePPlotData* chosen = SelectedItem();
  if (!chosen) {
    Message(kNoYChosenMessage);
    return false;
  }
  GiveRole(chosen, PPLOT_ROLE_Y_AXIS);
  return true;
}

LRESULT CYAxisVarPage::OnWizardNext() { return Choose() ? 0 : -1; }

// Returning FALSE keeps the wizard open on this page.
BOOL CYAxisVarPage::OnWizardFinish() { return Choose() ? TRUE : FALSE; }

// ---- Parameter ----------------------------------------------------------------------------

BOOL CParamPage::OnSetActive() {
  CPPlotSheet* sheet = Sheet();
  CComboBox* combo = Combo();
  if (!sheet || !combo) return CPlotWizardPage::OnSetActive();
  ReleaseRoles(sheet->GetParameters(), {PPLOT_ROLE_CONSTANT});
  combo->ResetContent();
  // "None" is always the first entry and is selected by default, so the plot can be made without a
  // trace parameter.
  Offer("None", nullptr);
  CString preselection;
  for (CQXPPlotParameterData& item : sheet->GetParameters()) {
    if (!Qualifies(item) || !RoleOpen(item, PPLOT_ROLE_PARAMETER)) continue;
    Offer(item.GetFullName(), &item);
    if (HasRole(item, PPLOT_ROLE_PARAMETER)) preselection = item.GetFullName();
  }
  combo->SetCurSel(0);
  if (!Preselect(preselection) && sheet->IsModifyMode()) PreselectModifiedEntry(PPLOT_ROLE_PARAMETER, false);
  UpdateButtons();
  return CPlotWizardPage::OnSetActive();
}

void CParamPage::UpdateButtons() {
  // At most two entries means "None" plus one parameter. For example, with "None" and "R1",
  // choosing R1 gives Back and Finish, while choosing "None" gives Back and Next.
  const bool single = Combo() && Combo()->GetCount() <= 2;
  Sheet()->SetButtons(single && SelectedItem() ? kBackFinish : kBackNext);
}

void CParamPage::OnSelChange() { UpdateButtons(); }

// Choosing "None" passes null, which leaves no parameter holding the role. Both Next and Finish
// then go on without a check.
void CParamPage::Choose() { GiveRole(SelectedItem(), PPLOT_ROLE_PARAMETER); }

LRESULT CParamPage::OnWizardNext() {
  Choose();
  return 0;
}

BOOL CParamPage::OnWizardFinish() {
  Choose();
  return TRUE;
}
