/*
 * Lists a copy of the property map and writes the user's choice back. The constructor copies and
 * sorts the map last to first, and OnInitDialog inserts each entry at the top. Each line's item
 * data points at its element of m_sorted. OnOK follows those pointers to set selected flags, then
 * copies m_sorted over the caller's vector. m_sorted must not be resized while the list exists, or
 * those pointers dangle.
 */
#include "optimizer/PropertyMapDlg.h"

#include <algorithm>
#include <cfloat>

#include "foundation/types/ZWString.h"
#include "platform/mfc/DDX.h"

namespace {

constexpr UINT kComponentTitleId = 3719;
constexpr UINT kParameterTitleId = 3720;
constexpr UINT kMinTitleId = 3721;
constexpr UINT kMaxTitleId = 3722;
constexpr UINT kOriginalTitleId = 3725;
// The list's columns, left to right.
enum Column : int { kComponentColumn, kParameterColumn, kOriginalColumn, kMinColumn, kMaxColumn };
constexpr double kTitleWidthFactor = 1.2;

}  // namespace

CPropertyMapDlg::CPropertyMapDlg(std::vector<CQXPropertyMap>* pPropertyMap, int nSignificantDigits, CWnd* pParent)
    : CDialog(IDD, pParent), m_pPropertyMap(pPropertyMap), m_nSignificantDigits(nSignificantDigits) {
  // A null map leaves the copy empty: the list shows nothing and OnOK writes nothing back.
  if (m_pPropertyMap) m_sorted = *m_pPropertyMap;
  // Kept from last to first: the list puts each line on top, and so shows
  // the entries first to last.
  std::stable_sort(m_sorted.begin(), m_sorted.end(),
                   [](const CQXPropertyMap& a, const CQXPropertyMap& b) { return ListsBefore(b, a); });
}

bool CPropertyMapDlg::ListsBefore(const CQXPropertyMap& a, const CQXPropertyMap& b) {
  // Components that differ only in case fail this test and compare equal below, so they tie
  // whatever their parameters and keep their stable order.
  if (a.GetRefDes() == b.GetRefDes()) return a.GetParamName().CompareNoCase(b.GetParamName()) < 0;
  return a.GetRefDes().CompareNoCase(b.GetRefDes()) < 0;
}

void CPropertyMapDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

CString CPropertyMapDlg::ValueText(const CZWDoubleEx& value) const {
  // A value equal to FLT_MIN shows as an empty cell rather than a number.
  if (value.GetValue() == FLT_MIN) return CString();
  return CZWDoubleEx(value.GetValue(), m_nSignificantDigits).GetText();
}

BOOL CPropertyMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(kComponentColumn, CZWString(kComponentTitleId), LVCFMT_LEFT);
  m_list.InsertColumn(kParameterColumn, CZWString(kParameterTitleId), LVCFMT_LEFT);
  m_list.InsertColumn(kOriginalColumn, CZWString(kOriginalTitleId), LVCFMT_LEFT);
  m_list.InsertColumn(kMinColumn, CZWString(kMinTitleId), LVCFMT_LEFT);
  m_list.InsertColumn(kMaxColumn, CZWString(kMaxTitleId), LVCFMT_LEFT);
  SizeColumns();
  for (CQXPropertyMap& entry : m_sorted) {
    // Entries that tie keep their order in m_sorted but are inserted on top in turn, so in the
    // list they show in reverse.
    const int item = m_list.InsertItem(0, entry.GetRefDes());
    m_list.SetItemText(item, kParameterColumn, entry.GetParamName());
    m_list.SetItemText(item, kOriginalColumn, ValueText(entry.GetOriginal()));
    m_list.SetItemText(item, kMinColumn, ValueText(entry.GetMin()));
    m_list.SetItemText(item, kMaxColumn, ValueText(entry.GetMax()));
    // The pointer targets the element of m_sorted, which GetShownEntries and OnOK read back.
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(&entry));
  }
  return TRUE;
}

void CPropertyMapDlg::SizeColumns() {
  auto titleWidth = [&](UINT id) {
    return static_cast<int>(kTitleWidthFactor * m_list.GetStringWidth(CZWString(id)));
  };
  const int component = titleWidth(kComponentTitleId);
  const int parameter = titleWidth(kParameterTitleId);
  const int original = titleWidth(kOriginalTitleId);
  CRect window;
  m_list.GetWindowRect(&window);
  // Min and Max share what the other titles leave: a 500-pixel list with titles of 100, 120 and 80
  // gives each 100. Each title width is its text width times 1.2, so 50 pixels of text gives 60.
  int range = (window.Width() - component - parameter - original) / 2;
  // When the list is too narrow, both range columns take the Min title's width instead.
  if (range < 0) range = titleWidth(kMinTitleId);
  m_list.SetColumnWidth(kComponentColumn, component);
  m_list.SetColumnWidth(kParameterColumn, parameter);
  m_list.SetColumnWidth(kOriginalColumn, original);
  m_list.SetColumnWidth(kMinColumn, range);
  m_list.SetColumnWidth(kMaxColumn, range);
}

std::vector<const CQXPropertyMap*> CPropertyMapDlg::GetShownEntries() const {
  std::vector<const CQXPropertyMap*> shown;
  for (int item = 0; item < m_list.GetItemCount(); ++item) {
    shown.push_back(reinterpret_cast<const CQXPropertyMap*>(m_list.GetItemData(item)));
  }
  return shown;
}

void CPropertyMapDlg::OnOK() {
  m_nSelected = 0;
  for (POSITION pos = m_list.GetFirstSelectedItemPosition(); pos;) {
    auto* entry = reinterpret_cast<CQXPropertyMap*>(m_list.GetItemData(m_list.GetNextSelectedItem(pos)));
    if (!entry) continue;
    // Only sets flags: an entry that came in selected stays selected even when its line was not
    // picked, though only picked lines are counted.
    entry->SetSelected(1);
    ++m_nSelected;
  }
  // The caller's vector takes m_sorted's order, which runs last to first, the reverse of the
  // list's top-to-bottom order.
  if (m_pPropertyMap) *m_pPropertyMap = m_sorted;
  CDialog::OnOK();
}
