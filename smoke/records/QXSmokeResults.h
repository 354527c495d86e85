#pragma once
// One row of a smoke run's results: one rated parameter of one component
// with its limits, its measured RMS, average and peak values and their
// percentages of the derated limits.

#include <string>

#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/String.h"

enum QXSmokeSeverity : int {
  QX_SMOKE_NONE = 0,
  QX_SMOKE_WARNING = 2,
  QX_SMOKE_FATAL = 3,
};

class CQXSmokeResults {
 public:
  // Which limits a parameter has.
  static constexpr int kPeakMask = 1;
  static constexpr int kAverageMask = 2;
  static constexpr int kRmsMask = 4;

  CQXSmokeResults();
  CQXSmokeResults(const CQXSmokeResults&) = default;
  CQXSmokeResults& operator=(const CQXSmokeResults&) = default;
  virtual ~CQXSmokeResults() = default;

  // Keeps the text; the severity is 2 when it (without leading blanks, any
  // case) holds "warning", else 3 when it holds "fatal", else 0.
  void SetStatusText(const std::string& text);
  // Keeps the keyword and sets the category flags it belongs to.
  void SetKeyword(const std::string& keyword);
  void SetRefDes(const std::string& refDes) { m_refDes = refDes.c_str(); }
  void SetDescription(const std::string& description) { m_description = description.c_str(); }
  void SetValueMask(int mask) { m_valueMask = mask; }

  int IsCurrent() const { return m_isCurrent; }
  int IsPower() const { return m_isPower; }
  int IsTemperature() const { return m_isTemperature; }
  int IsVoltage() const { return m_isVoltage; }
  int GetSeverity() const { return m_severity; }
  const CString& GetStatusText() const { return m_statusText; }
  const CString& GetRefDes() const { return m_refDes; }
  const CString& GetKeyword() const { return m_keyword; }
  const CString& GetDescription() const { return m_description; }
  int GetValueMask() const { return m_valueMask; }

  // The numbers, each an engineering number of 14 significant digits.
  CZWDoubleEx& RatedMax() { return m_ratedMax; }
  CZWDoubleEx& RmsDeratedMax() { return m_rmsDeratedMax; }
  CZWDoubleEx& RmsValue() { return m_rmsValue; }
  CZWDoubleEx& RmsPercent() { return m_rmsPercent; }
  CZWDoubleEx& AverageDeratedMax() { return m_averageDeratedMax; }
  CZWDoubleEx& AverageValue() { return m_averageValue; }
  CZWDoubleEx& AveragePercent() { return m_averagePercent; }
  CZWDoubleEx& PeakDeratedMax() { return m_peakDeratedMax; }
  CZWDoubleEx& PeakValue() { return m_peakValue; }
  CZWDoubleEx& PeakPercent() { return m_peakPercent; }
  CZWDoubleEx& RmsDeratingPercent() { return m_rmsDeratingPercent; }
  CZWDoubleEx& AverageDeratingPercent() { return m_averageDeratingPercent; }
  CZWDoubleEx& PeakDeratingPercent() { return m_peakDeratingPercent; }

  // "Component: <refDes>, Parameter: <keyword>", a line break and the status
  // text, every tab made a blank: the row's output line.
  CString FormatStatusMessage() const;

 private:
  int m_isCurrent = 0;
  int m_isPower = 0;
  int m_isTemperature = 0;
  int m_isVoltage = 0;
  int m_severity = QX_SMOKE_NONE;
  CString m_statusText;
  CString m_refDes;
  CString m_keyword;
  CString m_description;
  CZWDoubleEx m_ratedMax;
  CZWDoubleEx m_rmsDeratedMax;
  CZWDoubleEx m_rmsValue;
  CZWDoubleEx m_rmsPercent;
  CZWDoubleEx m_averageDeratedMax;
  CZWDoubleEx m_averageValue;
  CZWDoubleEx m_averagePercent;
  CZWDoubleEx m_peakDeratedMax;
  CZWDoubleEx m_peakValue;
  CZWDoubleEx m_peakPercent;
  CZWDoubleEx m_rmsDeratingPercent;
  CZWDoubleEx m_averageDeratingPercent;
  CZWDoubleEx m_peakDeratingPercent;
  int m_valueMask = 0;
};
