#pragma once
// The engine dialogs whose controls are option texts: one edit per option,
// exchanged in the dialog's own order and checked against the option's
// range in the copy, either as an engineering number (with engineering
// bounds in the message, "1n", "500m") or as a count, which must be whole.
// The first option refused stops the exchange.
//
// An option the record has no text for shows its default, the value the
// engine runs an empty option with; Reset shows every option's default.

#include <vector>

#include "optimizer/settings/OptimizerChildDlg.h"
#include "platform/mfc/String.h"

class COptimizerOptionsDlg : public COptimizerChildDlg {
  DECLARE_DYNAMIC(COptimizerOptionsDlg)

 public:
  // How an option's text is checked.
  enum class Check { None, Count, Engineering };

  // One option's edit. The text and the range live in the dialog's copy.
  struct Field {
    int controlId;
    CString* text;
    const char* defaultText;
    Check check = Check::None;
    const double* minimum = nullptr;
    const double* maximum = nullptr;
  };

  void RestoreDefaults() override;

  const std::vector<Field>& GetFields() const { return m_fields; }

 protected:
  COptimizerOptionsDlg(UINT nIDTemplate, CWnd* pParentWnd);

  // The fields in exchange order, given once the copy is made; options
  // without a text take their defaults.
  void SetFields(std::vector<Field> fields);
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  std::vector<Field> m_fields;
};

// A dialog of the family over its own copy of a Record.
template <class Record>
class COptimizerRecordDlg : public COptimizerOptionsDlg {
 public:
  const Record& GetCopy() const { return m_copy; }

 protected:
  COptimizerRecordDlg(UINT nIDTemplate, Record* pCaller, CWnd* pParentWnd)
      : COptimizerOptionsDlg(nIDTemplate, pParentWnd), m_pCaller(pCaller) {
    if (pCaller) m_copy = *pCaller;
  }

  // The field of the option at `index` of a record that keeps its options
  // in key order, with their ranges.
  Field OptionField(int controlId, std::size_t index, Check check) {
    auto& options = m_copy.GetOptions();
    return {controlId, &options.Text(index), Record::kOptionDefaults.at(index), check, &options.Min(index),
            &options.Max(index)};
  }

  void WriteBack() override {
    if (m_pCaller) *m_pCaller = m_copy;
  }

  Record* m_pCaller;
  Record m_copy;
};
