#pragma once
// The "Sweep Settings" dialog: the sweep of one parameter, as a list of
// discrete values, a linear range with its step, or a logarithmic range
// with its points per decade or octave. The caller sets the kind and the
// sweep text (and, for a parameter without a sweep, its nominal value)
// before it opens, and after OK reads the kind, the sweep text and the
// point list.
//
// While a value is typed the sweep is checked field by field without a box:
// what is wrong waits as the pending error, shown under the step count
// with OK disabled, and in a box should OK be pressed anyway. A value the
// number rule cannot read ("40%", "0,3", "abc": NumberCellText.h) stays as
// typed and is named there, never read as another number; so does a number
// of points per decade or octave that is no whole number. OK checks the
// whole sweep again, reports the first fault in a box and puts the caret
// into the field to correct; a sweep that gives a resistor, capacitor or
// inductor (the part kind the caller names) a value of 0 or below is
// refused alike, as the run would refuse it at Start. A discrete value the
// list holds already is not listed twice, and the hint under the step count
// says which value it was and as which entry the list holds it. The hint
// grows the dialog where its text needs more lines.

#include <vector>

#include "core/controls/ListBoxExBuddy.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/Dialog.h"
#include "pplot/SweepValueList.h"

class CSweepValuesDlg : public CDialog {
  DECLARE_DYNAMIC(CSweepValuesDlg)

 public:
  static constexpr UINT kTemplateId = 131;
  enum ControlId : int {
    kKindCombo = 1001,
    kLogTypeGroup = 1002,
    kDecadeRadio = 1003,
    kValueList = 1004,
    kOctaveRadio = 1005,
    kListStrip = 1009,
    kStartLabel = 1012,
    kStartEdit = 1013,
    kEndLabel = 1014,
    kEndEdit = 1015,
    kStepLabel = 1016,
    kStepEdit = 1017,
    kLogStartLabel = 1018,
    kLogStartEdit = 1019,
    kLogEndLabel = 1020,
    kLogEndEdit = 1021,
    kPointsLabel = 1022,
    kPointsEdit = 1023,
    kStepCountEdit = 1024,
    kPendingErrorText = 1025,
  };
  // The combo's entries: Discrete, Linear and the two logarithmic kinds.
  static constexpr int kLogarithmicIndex = 2;

  explicit CSweepValuesDlg(CWnd* pParent = nullptr);

  // The decade or octave choice follows a logarithmic kind until a sweep
  // text says otherwise: an octave sweep without values opens on Octave.
  void SetKind(int kind);
  int GetKind() const { return m_nKind; }
  void SetSweepText(const CString& text) { m_strSweepText = text; }
  const CString& GetSweepText() const { return m_strSweepText; }
  const std::vector<CZWDoubleEx>& GetPoints() const { return m_points; }
  // The fields show the ranges derived from the parameter's nominal value.
  void SetNominal(double value);
  // The swept part's kind (QXPartKind); other parts take any value.
  void SetPartKind(int kind) { m_nPartKind = kind; }

  // Reads the sweep text under the kind into the fields and the point list,
  // and unless withoutList into the value list; false for an empty text.
  bool ParseSweepText(bool withoutList);

  const CString& GetPendingError() const { return m_strPendingError; }
  const CString& GetStepCountText() const { return m_strStepCount; }
  int GetLimit() const { return m_nLimit; }
  CListBoxEx& GetValueList() { return m_list; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  afx_msg void OnSweepTypeChanged();
  afx_msg void OnChangeField(UINT nID);
  afx_msg void OnKillFocusField(UINT nID);
  afx_msg void OnDecade();
  afx_msg void OnOctave();
  afx_msg LRESULT OnListChanged(WPARAM wParam, LPARAM lParam);

 private:
  // A value field: its control, text and number.
  struct Field {
    int id;
    CString text;
    double value = 0;
  };
  Field& FieldOf(int id);
  int KindOfCombo();
  void ShowControlsForType();
  // The field's value from its text by the number rule; 0 for an empty text
  // and for one the rule cannot read, which stays as typed.
  void ParseField(Field& field);
  // The words refusing the first value field of the kind whose text the
  // number rule cannot read, with its id; empty (and 0) when every one
  // reads. With dashWaits a lone "-", the start of a negative number being
  // typed, is not refused yet.
  CString UnreadableField(int kind, bool dashWaits, int& id);
  // The words refusing the points field's text when it is no whole number
  // from 1 to the sweep limit ("0,3", "2.5", "0"), naming the field and
  // what it takes; empty when it is one, or the field is empty.
  CString PointsRefusal() const;
  // The points as the dialog shows them, field and number alike; no points
  // show an empty field, which asks for them rather than refuses them.
  void SetPoints(UINT points);
  // The live check of the sweep as the field was edited; its message
  // becomes the pending error. Whether the sweep stands.
  bool ValidateFields(int field);
  // The step-count box from the fields; whether the count stands.
  bool UpdateStepCount();
  // The fields' points, as the sweep text would give them.
  std::vector<double> FieldPoints();
  void ShowPendingError();
  // The hint under the step count shows the text.
  void ShowHint(const CString& text);
  void EnableOk(bool enable);
  bool ListInRange() const;
  // Reports an OK check; the field's text is selected and gets the caret.
  void Refuse(int message, bool withLimit, int field);
  void Refuse(const CString& text, int field);
  // Why the part cannot take the accepted sweep's values; empty when it can.
  CString PartValueProblem(int kind);
  // The hint and everything below it placed so that all of the text's
  // lines show above OK and Cancel.
  void FitHint(const CString& text);

  CString m_strSweepText;
  std::vector<CZWDoubleEx> m_points;
  int m_nKind = 0;
  CSweepValueList m_list;
  CListBoxExBuddy m_strip;
  CComboBox m_combo;
  bool m_bNominal = false;
  double m_dNominal = 0;
  CString m_strPendingError;
  // The hint's words on a value the sweep text holds twice, which the list
  // took once; empty when there is none.
  CString m_strSameValue;
  Field m_fields[5] = {{kStartEdit, {}}, {kEndEdit, {}}, {kStepEdit, {}}, {kLogStartEdit, {}}, {kLogEndEdit, {}}};
  // The points per decade or octave, and the field's text as typed.
  UINT m_nPoints = 0;
  CString m_strPoints = "0";
  CString m_strStepCount;
  bool m_bDecade = true;
  bool m_bCancelling = false;
  bool m_bShown = false;
  int m_nLimit;
  int m_nPartKind = -1;
  // The hint's height as the template has it, the least it is given.
  int m_nHintHeight = 0;

  DECLARE_MESSAGE_MAP()
};
