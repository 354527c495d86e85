/*
 * Edits one parametric sweep: a discrete list of values, a linear start, end and step, or a
 * logarithmic start, end and points per decade or octave. ParseSweepText splits m_strSweepText
 * into m_fields (entries 0 to 2 linear, 3 and 4 logarithmic), the points count and the list, and
 * m_points holds the numbers read. Each change of kind, field, radio button or list reruns
 * ValidateFields, which leaves its words in m_strPendingError, and UpdateStepCount;
 * ShowPendingError then shows the hint and sets OK. OnOK checks again against the limit and the
 * part's kind, then writes the text and m_points back in the form ParseSweepText reads.
 */
#include "pplot/SweepValuesDlg.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <span>
#include <utility>

#include "core/cells/NumberCellText.h"
#include "foundation/types/ZWString.h"
#include "model/QXPropertyMap.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/WindowDC.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepParamPage.h"
#include "pplot/sweep/PartValues.h"
#include "pplot/sweep/SweepChecks.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/SweepDefaults.h"

IMPLEMENT_DYNAMIC(CSweepValuesDlg, CDialog)

using namespace corvant::pplot;

BEGIN_MESSAGE_MAP(CSweepValuesDlg, CDialog)
  ON_CBN_SELCHANGE(kKindCombo, OnSweepTypeChanged)
  ON_CONTROL_RANGE(EN_CHANGE, kStartEdit, kPointsEdit, OnChangeField)
  ON_CONTROL_RANGE(EN_KILLFOCUS, kStartEdit, kPointsEdit, OnKillFocusField)
  ON_BN_CLICKED(kDecadeRadio, OnDecade)
  ON_BN_CLICKED(kOctaveRadio, OnOctave)
  ON_MESSAGE(CListBoxEx::kChangeMessage, OnListChanged)
END_MESSAGE_MAP()

namespace {

// Places each CZWDoubleEx of a sweep is built with, both when it is read from the sweep text and
// when OnOK writes it back.
constexpr int kSweepDigits = 14;
// OnOK writes these prefixes into the sweep text. ParseSweepText finds the decade and octave
// labels by searching, not by their position.
constexpr const char* kDiscreteLabel = "Values:";
constexpr const char* kDecadeLabel = "Points/decade:";
constexpr const char* kOctaveLabel = "Points/octave:";
// The labels are cut off by their lengths, whatever the item begins with.
constexpr int kStartLabelLength = 6;
// "Start:" is 6 characters, "End:" 4, "Step:" 5 and "Values:" 7. Both "Points/decade:" and
// "Points/octave:" are 14, so one length cuts either.
constexpr int kEndLabelLength = 4;
constexpr int kStepLabelLength = 5;
constexpr int kPointsLabelLength = 14;
constexpr int kDiscreteLabelLength = 7;

// Each group is shown only while the combo holds its kind, and every other group is hidden
// (ShowControlsForType).
constexpr int kDiscreteControls[] = {CSweepValuesDlg::kListStrip, CSweepValuesDlg::kValueList};
constexpr int kLinearControls[] = {CSweepValuesDlg::kStartLabel, CSweepValuesDlg::kStartEdit,
                                   CSweepValuesDlg::kEndLabel,   CSweepValuesDlg::kEndEdit,
                                   CSweepValuesDlg::kStepLabel,  CSweepValuesDlg::kStepEdit};
constexpr int kLogControls[] = {CSweepValuesDlg::kLogStartLabel, CSweepValuesDlg::kLogStartEdit,
                                CSweepValuesDlg::kLogEndLabel,   CSweepValuesDlg::kLogEndEdit,
                                CSweepValuesDlg::kPointsLabel,   CSweepValuesDlg::kPointsEdit,
                                CSweepValuesDlg::kLogTypeGroup,  CSweepValuesDlg::kDecadeRadio,
                                CSweepValuesDlg::kOctaveRadio};

// The items of a text at ",", empty ones dropped.
std::vector<CString> SplitItems(const CString& text) {
  std::vector<CString> items;
  int start = 0;
  // The loop runs once past the last comma so the tail item is taken. "a,,b," gives a and b, an
  // empty text gives no items, and items keep their blanks.
  while (start <= text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    const CString item = text.Mid(start, comma - start);
    if (!item.IsEmpty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

// An item no longer than its label gives an empty text, so "End:" with length 4 gives "".
CString After(const CString& item, int length) { return item.GetLength() > length ? item.Mid(length) : CString(); }

CString Format(double value) { return FormatString("%g", value).c_str(); }

// Optional blanks and a sign, then digits; 0 without digits.
UINT WholeNumber(const CString& text) {
  // A negative count such as "-3" becomes 0, which SetPoints shows as an empty field.
  const long value = std::strtol(text.GetString(), nullptr, 10);
  return value < 0 ? 0 : static_cast<UINT>(value);
}

// What a part of that kind is called where it takes only values above 0;
// null for the parts that take any value.
const char* OnlyAboveZeroPart(int partKind) {
  switch (partKind) {
    case QX_PART_RESISTOR: return "resistor";
    case QX_PART_CAPACITOR: return "capacitor";
    case QX_PART_INDUCTOR: return "inductor";
    default: return nullptr;
  }
}

// A sweep's values are part values, which may carry a unit (10kOhm).
constexpr corvant::core::NumberTerms kValueTerms{.unit = true};

// A value field as its label names it, for the refusals of its text.
const char* FieldName(int id) {
  switch (id) {
    case CSweepValuesDlg::kStartEdit:
    case CSweepValuesDlg::kLogStartEdit: return "Start Value";
    case CSweepValuesDlg::kEndEdit:
    case CSweepValuesDlg::kLogEndEdit: return "End Value";
    case CSweepValuesDlg::kStepEdit: return "Step Value";
    default: return "";
  }
}

// The points field as its label names it.
constexpr const char* kPointsName = "Number of points/ Decade or Octave";

// The points a field's text gives: a text that is no whole number gives
// none, and the pending error names it.
UINT PointsOf(const CString& text) {
  long long points = 0;
  // Any whole count from 0 up passes here; PointsRefusal is what holds the count to the limit.
  return corvant::core::ReadWholeNumber(text, 0, UINT_MAX, &points) ? static_cast<UINT>(points) : 0;
}

}  // namespace

// The limit is read from the ini file through the shared page when the dialog is built, so an open
// dialog keeps that limit.
CSweepValuesDlg::CSweepValuesDlg(CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_nLimit(CSweepParamPage::GetInstance().GetMaxParametricSweeps()) {}

// An id that no field has falls back to the first field, so OnChangeField and OnKillFocusField
// check the id before calling this.
CSweepValuesDlg::Field& CSweepValuesDlg::FieldOf(int id) {
  for (Field& field : m_fields) {
    if (field.id == id) return field;
  }
  return m_fields[0];
}

// Every kind but octave sets m_bDecade, so a logarithmic sweep is decade unless octave is named.
void CSweepValuesDlg::SetKind(int kind) {
  m_nKind = kind;
  m_bDecade = kind != kOctaveSweep;
}

// The nominal value is used once, by the next ParseSweepText, which then clears the flag.
void CSweepValuesDlg::SetNominal(double value) {
  m_bNominal = true;
  m_dNominal = value;
}

// ---- Reading a sweep text ------------------------------------------------------------

bool CSweepValuesDlg::ParseSweepText(bool withoutList) {
  // An empty text gives false with nothing read. A kind that IsSweepKind does not take gives true,
  // also with nothing read.
  if (m_strSweepText.IsEmpty()) return false;
  if (!IsSweepKind(m_nKind)) return true;
  if (m_nKind == kDiscreteSweep) {
    CString text = m_strSweepText;
    text.Trim();
    // Each listed entry with the item of the text it came from.
    std::vector<std::pair<CString, CString>> listed;
    // The "Values:" label is cut off first. With withoutList, every value goes to m_points,
    // duplicates included, and the list is not touched.
    for (const CString& item : SplitItems(After(text, kDiscreteLabelLength))) {
      CZWDoubleEx value(item.GetString(), kSweepDigits);
      if (withoutList) {
        m_points.push_back(value);
        continue;
      }
      const CString shown = Format(value.GetValue());
      // A value whose %g text the list already shows is skipped. For "Values:10k,10000", 10k lists
      // as "10000", so the hint says 10000 is held as 10k. Only the last duplicate's hint is kept.
      if (m_list.m_hWnd && m_list.FindStringExact(-1, shown) != LB_ERR) {
        const auto first = std::find_if(listed.begin(), listed.end(), [&](const auto& entry) {
          return entry.first.CompareNoCase(shown) == 0;
        });
        const CString listedAs = first == listed.end() ? shown : first->second;
        m_strSameValue = CSweepValueList::SameValueText(CString(item).Trim(), listedAs);
        continue;
      }
      if (m_list.m_hWnd) m_list.AddString(shown);
      listed.emplace_back(shown, CString(item).Trim());
      m_points.push_back(value);
    }
  } else {
    // For a linear sweep, items fill fields 0 to 2, and a fourth or later item overwrites field 2.
    // For a logarithmic one, items 0 and 1 fill fields 3 and 4, and every later item is read as
    // the points count.
    const std::vector<CString> items = SplitItems(m_strSweepText);
    const bool linear = m_nKind == kLinearSweep;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i < 2 || linear) {
        Field& field = linear ? m_fields[std::min<std::size_t>(i, 2)] : m_fields[3 + i];
        field.text = After(items[i], i == 0 ? kStartLabelLength : i == 1 ? kEndLabelLength : kStepLabelLength);
        const CZWDoubleEx value(field.text.GetString(), kSweepDigits);
        field.value = value.GetValue();
        m_points.push_back(value);
        continue;
      }
      // An item without the decade label makes the sweep octave. The count follows the
      // 14-character label.
      m_bDecade = items[i].Find(kDecadeLabel) >= 0;
      if (!m_bDecade) m_nKind = kOctaveSweep;
      SetPoints(WholeNumber(After(items[i], kPointsLabelLength)));
      // For a field kind, m_points holds start, end, then step or points count, the same order
      // OnOK writes.
      m_points.emplace_back(static_cast<double>(m_nPoints), kSweepDigits);
    }
  }
  // A nominal value replaces what was read: m_points becomes that one value, and fields 0 to 4
  // take RangeFromNominal's start, end and step, then start and end again. The sweep is decade
  // unless the text holds the octave label.
  if (m_bNominal) {
    m_points.assign(1, CZWDoubleEx(m_dNominal, kSweepDigits));
    const NominalRange range = RangeFromNominal(m_dNominal);
    const double values[] = {range.start, range.end, range.step, range.start, range.end};
    for (int i = 0; i < 5; ++i) {
      m_fields[i].value = values[i];
      m_fields[i].text = Format(values[i]);
    }
    SetPoints(kNominalPoints);
    m_bDecade = m_strSweepText.Find(kOctaveLabel) < 0;
    if (!m_bDecade) m_nKind = kOctaveSweep;
    m_bNominal = false;
  }
  return true;
}

// ---- Opening ----------------------------------------------------------------------------

void CSweepValuesDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kValueList, m_list);
  DDX_Control(pDX, kKindCombo, m_combo);
  for (Field& field : m_fields) DDX_Text(pDX, field.id, field.text);
  DDX_Text(pDX, kStepCountEdit, m_strStepCount);
  DDX_Text(pDX, kPointsEdit, m_strPoints);
  // On saving, the points text is read again, and a text that is no whole number gives 0 points.
  if (pDX->m_bSaveAndValidate) m_nPoints = PointsOf(m_strPoints);
}

BOOL CSweepValuesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The placeholder control only marks the place. The strip is created on its rectangle with the
  // next id, and the placeholder is hidden.
  if (CWnd* anchor = GetDlgItem(kListStrip)) {
    CRect place;
    anchor->GetWindowRect(&place);
    ScreenToClient(&place);
    anchor->ShowWindow(SW_HIDE);
    m_strip.Create(nullptr, "Discrete Points:", WS_CHILD | WS_VISIBLE, place, this, kListStrip + 1);
    m_strip.SetListBox(&m_list);
  }
  // List changes, including refused edits, arrive through this window as OnListChanged.
  m_list.SetNotifyWindow(this);
  for (const char* name : {"Discrete", "Linear", "Logarithmic"}) m_combo.AddString(name);
  // Combo entries are discrete, linear and logarithmic in that order; any kind past the
  // logarithmic index selects the logarithmic entry.
  m_combo.SetCurSel(std::min(m_nKind, kLogarithmicIndex));
  // Parsing comes first, so ShowControlsForType can fill the list from m_points and
  // UpdateData(FALSE) can show the fields read.
  ParseSweepText(false);
  ShowControlsForType();
  UpdateData(FALSE);
  bool valid = true;
  switch (KindOfCombo()) {
    case kDiscreteSweep:
      // OK is enabled only for a list of 1 to limit entries, since ShowPendingError leaves OK
      // alone for a discrete sweep.
      EnableOk(ListInRange());
      valid = ListInRange();
      break;
    case kLinearSweep:
      valid = ValidateFields(kStartEdit);
      break;
    default:
      valid = ValidateFields(kLogStartEdit);
      break;
  }
  // What an opened sweep lacks is no error yet.
  m_strPendingError.Empty();
  // A step count is shown only for a valid sweep whose count stands.
  if (!valid || !UpdateStepCount()) m_strStepCount.Empty();
  ShowPendingError();
  // The duplicate hint replaces the pending error's hint shown just above.
  if (!m_strSameValue.IsEmpty()) ShowHint(m_strSameValue);
  UpdateData(FALSE);
  // m_bShown gates OnChangeField and OnKillFocusField, so the change messages from this setup are
  // ignored.
  m_bShown = true;
  return TRUE;
}

int CSweepValuesDlg::KindOfCombo() {
  // Before the combo window exists, m_nKind is read as the index. The logarithmic index then
  // splits into decade or octave by m_bDecade.
  const int index = m_combo.m_hWnd ? m_combo.GetCurSel() : m_nKind;
  if (index < kLogarithmicIndex) return index;
  return m_bDecade ? kDecadeSweep : kOctaveSweep;
}

void CSweepValuesDlg::ShowControlsForType() {
  // Nothing is shown or hidden while the combo has no selection.
  const int index = m_combo.GetCurSel();
  if (index < 0) return;
  auto show = [&](std::span<const int> ids, bool on) {
    for (int id : ids) {
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    }
  };
  show(kLinearControls, index == kLinearSweep);
  show(kLogControls, index == kLogarithmicIndex);
  show(kDiscreteControls, index == kDiscreteSweep);
  // The placeholder stays hidden for every kind; the strip shows only for the discrete kind.
  if (GetDlgItem(kListStrip)) GetDlgItem(kListStrip)->ShowWindow(SW_HIDE);
  if (m_strip.m_hWnd) m_strip.ShowWindow(index == kDiscreteSweep ? SW_SHOW : SW_HIDE);
  if (index == kDiscreteSweep) {
    // The list is rebuilt from m_points, one entry per distinct %g text. After OnSweepTypeChanged
    // clears m_points, switching to discrete gives an empty list.
    m_list.ResetContent();
    for (const CZWDoubleEx& point : m_points) {
      const CString shown = Format(point.GetValue());
      if (m_list.FindStringExact(-1, shown) == LB_ERR) m_list.AddString(shown);
    }
  }
  if (index == kLogarithmicIndex) {
    CheckDlgButton(kDecadeRadio, m_bDecade ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kOctaveRadio, m_bDecade ? BST_UNCHECKED : BST_CHECKED);
  }
}

// ---- Live checks -------------------------------------------------------------------------

void CSweepValuesDlg::ParseField(Field& field) {
  // The value is cleared first, so it is 0 unless the read sets it.
  field.value = 0;
  corvant::core::ReadNumberCellText(field.text, kValueTerms.unit, &field.value);
}

CString CSweepValuesDlg::UnreadableField(int kind, bool dashWaits, int& id) {
  // Only the given kind's fields are checked: start, end and step for linear, the logarithmic
  // start and end otherwise. The first refusal wins, and its field id comes back through id, which
  // is 0 when nothing is refused.
  const bool linear = kind == kLinearSweep;
  for (const Field& field : m_fields) {
    const bool linearField = field.id == kStartEdit || field.id == kEndEdit || field.id == kStepEdit;
    if (linearField != linear) continue;
    // A lone "-" waits for the rest of a negative number while it is typed.
    if (dashWaits && CString(field.text).Trim() == "-") continue;
    const CString refusal = corvant::core::NumberRefusal(FieldName(field.id), field.text, kValueTerms);
    if (refusal.IsEmpty()) continue;
    id = field.id;
    return refusal;
  }
  id = 0;
  return {};
}

CString CSweepValuesDlg::PointsRefusal() const {
  // An empty or blank points text is not refused here.
  if (CString(m_strPoints).Trim().IsEmpty()) return {};
  CString refusal = corvant::core::WholeNumberRefusal(kPointsName, m_strPoints, 1, m_nLimit);
  // A count past the limit says where the limit is changed.
  if (!refusal.IsEmpty() && corvant::core::ReadWholeNumber(m_strPoints, m_nLimit + 1.0, UINT_MAX, nullptr)) {
    refusal += " " + CatalogText(kTooManyPointsMessage, m_nLimit);
  }
  return refusal;
}

void CSweepValuesDlg::SetPoints(UINT points) {
  m_nPoints = points;
  // A count of 0 shows as an empty field, not as "0".
  m_strPoints = points == 0 ? CString() : CString(FormatString("%u", points).c_str());
}

bool CSweepValuesDlg::ValidateFields(int field) {
  // A value the number rule cannot read is named before anything is
  // counted: read as a number, "40%" would sweep 40 and "abc" 0.
  int unreadable = 0;
  if (KindOfCombo() != kDiscreteSweep) {
    // dashWaits is true here, so a field holding only "-" is not refused while it is typed.
    CString refusal = UnreadableField(KindOfCombo(), true, unreadable);
    if (refusal.IsEmpty() && KindOfCombo() != kLinearSweep) refusal = PointsRefusal();
    if (!refusal.IsEmpty()) {
      m_strPendingError = refusal;
      return false;
    }
  }
  EditingCheck check;
  if (KindOfCombo() == kLinearSweep) {
    LinearEntries entries;
    SweepEntry* parts[] = {&entries.start, &entries.end, &entries.step};
    // An entry counts as given when its text is not empty, whatever value it was read as.
    for (int i = 0; i < 3; ++i) *parts[i] = {!m_fields[i].text.IsEmpty(), m_fields[i].value};
    check = CheckLinearWhileEditing(entries, field, m_nLimit);
  } else if (KindOfCombo() != kDiscreteSweep) {
    LogarithmicEntries entries;
    entries.start = {!m_fields[3].text.IsEmpty(), m_fields[3].value};
    entries.end = {!m_fields[4].text.IsEmpty(), m_fields[4].value};
    entries.points = m_nPoints;
    check = CheckLogarithmicWhileEditing(entries, field, m_nLimit);
  } else {
    // For a discrete sweep, only the list's size decides, and no message is set.
    check.valid = ListInRange();
  }
  // A step-size text comes before a catalog message. When the check names neither, the pending
  // error is cleared.
  if (check.issue.stepSize != kNoStepSizeText) {
    m_strPendingError = GetStepSizeText(check.issue.stepSize);
  } else if (check.issue.message != 0) {
    m_strPendingError =
        check.issue.withLimit ? CatalogText(check.issue.message, m_nLimit) : CatalogText(check.issue.message);
  } else {
    m_strPendingError.Empty();
  }
  return check.valid;
}

// Gives the three numbers of a field kind: start, end and step for linear, or start, end and
// points count for logarithmic. Discrete gives none, because its count comes from the list.
std::vector<double> CSweepValuesDlg::FieldPoints() {
  switch (KindOfCombo()) {
    case kDiscreteSweep:
      return {};
    case kLinearSweep:
      return {m_fields[0].value, m_fields[1].value, m_fields[2].value};
    default:
      return {m_fields[3].value, m_fields[4].value, static_cast<double>(m_nPoints)};
  }
}

bool CSweepValuesDlg::UpdateStepCount() {
  const int kind = KindOfCombo();
  // The count is shown only where ShowsStepCount allows it for the limit. The return says whether
  // the count stands, and callers clear the shown count when it does not.
  const StepCount count =
      CountStepsWhileEditing(kind, FieldPoints(), m_list.m_hWnd ? static_cast<std::size_t>(m_list.GetCount()) : 0,
                             m_nLimit);
  m_strStepCount = ShowsStepCount(count.count, m_nLimit)
                       ? CString(FormatString("Total number of steps:%zu", count.count).c_str())
                       : CString();
  if (m_hWnd) SetDlgItemText(kStepCountEdit, m_strStepCount);
  return count.stands;
}

void CSweepValuesDlg::ShowPendingError() {
  if (!m_hWnd) return;
  ShowHint(m_strPendingError);
  // For field kinds, OK follows the pending error; a discrete list's OK is set through ListInRange
  // instead.
  if (KindOfCombo() != kDiscreteSweep) EnableOk(m_strPendingError.IsEmpty());
}

void CSweepValuesDlg::ShowHint(const CString& text) {
  SetDlgItemText(kPendingErrorText, text);
  FitHint(text);
}

void CSweepValuesDlg::FitHint(const CString& text) {
  CWnd* hint = GetDlgItem(kPendingErrorText);
  if (!hint) return;
  CRect place;
  hint->GetWindowRect(&place);
  ScreenToClient(&place);
  // The first height met is kept as the least height, so the hint grows for long text and shrinks
  // back to that height.
  if (m_nHintHeight == 0) m_nHintHeight = place.Height();
  int needed = m_nHintHeight;
  if (!text.IsEmpty()) {
    CClientDC dc(hint);
    CFont* font = dc.SelectObject(hint->GetFont());
    CRect lines(0, 0, place.Width(), 0);
    // DT_CALCRECT with word breaks measures the wrapped height at the hint's width without
    // drawing.
    dc.DrawText(text, &lines, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
    dc.SelectObject(font);
    needed = std::max(needed, lines.Height());
  }
  // OK, Cancel and the dialog move or grow by this difference, which is negative when the hint
  // shrinks. A base of 20 that needs 45 moves the buttons down 25 and makes the dialog 25 taller.
  const int grow = needed - place.Height();
  if (grow == 0) return;
  hint->SetWindowPos(nullptr, 0, 0, place.Width(), needed, SWP_NOMOVE | SWP_NOZORDER);
  for (int id : {IDOK, IDCANCEL}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    CRect at;
    button->GetWindowRect(&at);
    ScreenToClient(&at);
    button->SetWindowPos(nullptr, at.left, at.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  CRect outer;
  GetWindowRect(&outer);
  SetWindowPos(nullptr, 0, 0, outer.Width(), outer.Height() + grow, SWP_NOMOVE | SWP_NOZORDER);
}

void CSweepValuesDlg::EnableOk(bool enable) {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enable);
}

bool CSweepValuesDlg::ListInRange() const {
  // Without a list window the count is 0, which is out of range.
  const int count = m_list.m_hWnd ? m_list.GetCount() : 0;
  return count >= 1 && count <= m_nLimit;
}

void CSweepValuesDlg::OnSweepTypeChanged() {
  // Switching kind drops everything entered for the old kind: points, every field, the count and
  // the sweep text.
  m_points.clear();
  for (Field& field : m_fields) {
    field.value = 0;
    field.text.Empty();
  }
  SetPoints(0);
  m_strSweepText.Empty();
  ShowControlsForType();
  // ShowControlsForType reads the combo itself. m_nKind then holds the combo index, which is
  // logarithmic rather than decade or octave until OnOK resolves it.
  m_nKind = m_combo.GetCurSel();
  bool valid = true;
  if (m_nKind == kDiscreteSweep) {
    valid = ListInRange();
    EnableOk(valid);
    m_strPendingError = valid ? CString() : CatalogText(kEmptyListMessage);
  } else {
    // OK is enabled before validating; ShowPendingError disables it again if the check leaves an
    // error.
    EnableOk(true);
    valid = ValidateFields(m_nKind == kLinearSweep ? kStartEdit : kLogStartEdit);
  }
  m_strStepCount.Empty();
  UpdateData(FALSE);
  if (valid && !UpdateStepCount()) m_strStepCount.Empty();
  SetDlgItemText(kStepCountEdit, m_strStepCount);
  ShowPendingError();
}

void CSweepValuesDlg::OnChangeField(UINT nID) {
  if (!m_bShown || m_bCancelling) return;
  const int id = static_cast<int>(nID);
  if (id != kStartEdit && id != kEndEdit && id != kStepEdit && id != kLogStartEdit && id != kLogEndEdit &&
      id != kPointsEdit) {
    return;
  }
  // The typed text is read as it stands; typing is never interrupted.
  const bool linearField = id == kStartEdit || id == kEndEdit || id == kStepEdit;
  // A change in a field of a kind that is not selected is ignored.
  if (linearField != (KindOfCombo() == kLinearSweep) || KindOfCombo() == kDiscreteSweep) return;
  CString text;
  GetDlgItemText(id, text);
  // The dialog's own showing of its fields changes nothing.
  if (text == (id == kPointsEdit ? m_strPoints : FieldOf(id).text)) return;
  if (id == kPointsEdit) {
    m_strPoints = text;
    m_nPoints = PointsOf(text);
  } else {
    Field& field = FieldOf(id);
    field.text = text;
    ParseField(field);
  }
  m_strStepCount.Empty();
  // A failed check leaves the step count cleared on screen; a passed one recounts.
  if (ValidateFields(id)) UpdateStepCount();
  else SetDlgItemText(kStepCountEdit, m_strStepCount);
  ShowPendingError();
}

void CSweepValuesDlg::OnKillFocusField(UINT nID) {
  const int id = static_cast<int>(nID);
  // The points field is read only on change, not when it loses the focus.
  if (!m_bShown || m_bCancelling || id == kPointsEdit || !GetDlgItem(id)) return;
  if (id != kStartEdit && id != kEndEdit && id != kStepEdit && id != kLogStartEdit && id != kLogEndEdit) return;
  Field& field = FieldOf(id);
  GetDlgItemText(id, field.text);
  // Trim changes the field's text in place. A log end left blank becomes "0.0" in the field and on
  // screen.
  if (id == kLogEndEdit && field.text.Trim().IsEmpty()) {
    field.text = "0.0";
    SetDlgItemText(id, field.text);
  }
  // A text the number rule cannot read stays as typed, for the user to
  // mend; the pending error names it.
  ParseField(field);
  ValidateFields(id);
  ShowPendingError();
}

void CSweepValuesDlg::OnDecade() {
  ValidateFields(kLogEndEdit);
  // m_bDecade is set before the check, so KindOfCombo gives the decade kind for the check and the
  // count.
  m_bDecade = true;
  m_nKind = kDecadeSweep;
  if (ValidateFields(kLogEndEdit)) UpdateStepCount();
  ShowPendingError();
}

void CSweepValuesDlg::OnOctave() {
  // m_bDecade is cleared before the check, so KindOfCombo gives the octave kind for the check and
  // the count.
  m_bDecade = false;
  m_nKind = kOctaveSweep;
  if (ValidateFields(kLogEndEdit)) UpdateStepCount();
  ShowPendingError();
}

LRESULT CSweepValuesDlg::OnListChanged(WPARAM, LPARAM) {
  // Runs after each list change, including an edit refused by CSweepValueList. That refusal is
  // taken once and shown instead of the pending error.
  const bool enable = ListInRange();
  EnableOk(enable);
  if (enable) {
    UpdateStepCount();
    m_strPendingError.Empty();
  } else {
    m_strStepCount.Empty();
    SetDlgItemText(kStepCountEdit, m_strStepCount);
  }
  const CString refusal = m_list.TakeRefusal();
  ShowHint(refusal.IsEmpty() ? m_strPendingError : refusal);
  // Besides the disabled OK, a message box says when the list is over the limit or empty.
  if (m_list.GetCount() > m_nLimit) ShowMessage(kListOverLimitMessage, m_nLimit);
  else if (m_list.GetCount() == 0) ShowMessage(kEmptyListMessage);
  return 0;
}

// ---- Closing -------------------------------------------------------------------------------

BOOL CSweepValuesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Fields that lose the focus while the dialog closes are not checked.
  if (LOWORD(wParam) == IDCANCEL) m_bCancelling = true;
  return CDialog::OnCommand(wParam, lParam);
}

// Shows a catalog message, then selects the field's whole text and gives it the focus. A field of
// 0, or a control that is no CEdit, gets the message only.
void CSweepValuesDlg::Refuse(int message, bool withLimit, int field) {
  if (withLimit) ShowMessage(message, m_nLimit);
  else ShowMessage(message);
  if (auto* edit = dynamic_cast<CEdit*>(field ? GetDlgItem(field) : nullptr)) {
    edit->SetSel(0, -1);
    GotoDlgCtrl(edit);
  }
}

// Works as the catalog form does, but with text that is already worded.
void CSweepValuesDlg::Refuse(const CString& text, int field) {
  AfxMessageBox(text, MB_ICONWARNING);
  if (auto* edit = dynamic_cast<CEdit*>(field ? GetDlgItem(field) : nullptr)) {
    edit->SetSel(0, -1);
    GotoDlgCtrl(edit);
  }
}

CString CSweepValuesDlg::PartValueProblem(int kind) {
  // Only resistor, capacitor and inductor parts are checked; every other part gives no problem.
  const char* part = OnlyAboveZeroPart(m_nPartKind);
  if (!part) return {};
  std::vector<double> values;
  if (kind == kDiscreteSweep) {
    for (int i = 0; i < m_list.GetCount(); ++i) {
      CString entry;
      m_list.GetText(i, entry);
      values.push_back(CZWDoubleEx(entry.GetString(), kSweepDigits).GetValue());
    }
  } else {
    std::string error;
    // The values are counted out as the sweep would make them, capped at the limit, or at 1 when
    // the limit is below 1.
    SweepValues(kind, FieldPoints(), static_cast<std::size_t>(std::max(m_nLimit, 1)), values, error);
  }
  std::vector<std::string> refused;
  for (double value : ValuesNotAboveZero(values)) refused.push_back(Format(value).str());
  if (refused.empty()) return {};
  std::string text = OnlyAboveZeroText(part, refused) + ".";
  // The first letter of the text is raised to a capital.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text.c_str();
}

void CSweepValuesDlg::OnOK() {
  // A pending error from the live checks blocks OK before the fields are read again.
  if (!m_strPendingError.IsEmpty()) {
    AfxMessageBox(m_strPendingError, MB_ICONERROR);
    return;
  }
  // UpdateData copies only texts back, so each field's value is parsed again before it is checked.
  if (!UpdateData(TRUE)) return;
  const int kind = KindOfCombo();
  if (kind != kDiscreteSweep) {
    for (Field& field : m_fields) ParseField(field);
    int id = 0;
    // dashWaits is false here, so a field holding only "-" is refused on OK.
    if (const CString refusal = UnreadableField(kind, false, id); !refusal.IsEmpty()) {
      Refuse(refusal, id);
      return;
    }
    if (const CString refusal = kind == kLinearSweep ? CString() : PointsRefusal(); !refusal.IsEmpty()) {
      Refuse(refusal, kPointsEdit);
      return;
    }
  }
  // m_points is rebuilt only from a sweep that passes, in the order ParseSweepText reads.
  m_points.clear();
  SweepIssue issue;
  if (kind == kDiscreteSweep) {
    issue = CheckDiscreteSweep(static_cast<std::size_t>(m_list.GetCount()), m_nLimit);
  } else if (kind == kLinearSweep) {
    issue = CheckLinearSweep(m_fields[0].value, m_fields[1].value, m_fields[2].value, m_nLimit);
  } else {
    issue = CheckLogarithmicSweep(m_fields[3].value, m_fields[4].value, m_nPoints, m_nLimit);
  }
  // Each refusal puts the focus on the field that the issue names.
  if (!issue.IsEmpty()) {
    Refuse(issue.message, issue.withLimit, issue.field);
    return;
  }
  // The run refuses such a sweep at Start; it is said here, where it is made.
  if (const CString problem = PartValueProblem(kind); !problem.IsEmpty()) {
    // A discrete sweep has no field to focus, so 0 shows the message only.
    const int field = kind == kDiscreteSweep ? 0 : kind == kLinearSweep ? kStartEdit : kLogStartEdit;
    Refuse(problem, field);
    return;
  }
  // m_nKind takes the resolved kind, decade or octave, rather than the combo index.
  m_nKind = kind;
  if (kind == kDiscreteSweep) {
    // A list of 10 and 20 gives "Values:10,20", with each entry as the list shows it.
    m_strSweepText = kDiscreteLabel;
    for (int i = 0; i < m_list.GetCount(); ++i) {
      CString entry;
      m_list.GetText(i, entry);
      if (i > 0) m_strSweepText += ",";
      m_strSweepText += entry;
      m_points.emplace_back(entry.GetString(), kSweepDigits);
    }
  } else if (kind == kLinearSweep) {
    // %g writes start 1, end 10 and step 0.5 as "Start:1,End:10,Step:0.5", which ParseSweepText
    // reads back.
    m_strSweepText = FormatString("Start:%g,End:%g,Step:%g", m_fields[0].value, m_fields[1].value, m_fields[2].value)
                         .c_str();
    for (int i = 0; i < 3; ++i) m_points.emplace_back(m_fields[i].value, kSweepDigits);
  } else {
    // Start 1, end 1000 and 10 points per decade give "Start:1,End:1000,Points/decade:10".
    m_strSweepText = FormatString("Start:%g,End:%g,%s%u", m_fields[3].value, m_fields[4].value,
                                  kind == kDecadeSweep ? kDecadeLabel : kOctaveLabel, m_nPoints)
                         .c_str();
    m_points.emplace_back(m_fields[3].value, kSweepDigits);
    m_points.emplace_back(m_fields[4].value, kSweepDigits);
    m_points.emplace_back(static_cast<double>(m_nPoints), kSweepDigits);
  }
  EndDialog(IDOK);
}
