#pragma once
// The measurement row whose results the sensitivity window's parameters pane
// shows: a simulation profile's name and a measurement's text. Both empty
// means that nothing is shown.

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class SensitivityRowSelectionInfo : public CObject {
 public:
  SensitivityRowSelectionInfo() = default;
  SensitivityRowSelectionInfo(const CString& profile, const CString& measurement)
      : m_strProfileName(profile), m_strMeasurementName(measurement) {}

  const CString& GetProfileName() const { return m_strProfileName; }
  const CString& GetMeasurementName() const { return m_strMeasurementName; }
  bool IsEmpty() const { return m_strProfileName.IsEmpty() && m_strMeasurementName.IsEmpty(); }
  // Whether both names are equal to the other's, without regard to case.
  bool SameAs(const SensitivityRowSelectionInfo& other) const {
    return m_strProfileName.CompareNoCase(other.m_strProfileName) == 0 &&
           m_strMeasurementName.CompareNoCase(other.m_strMeasurementName) == 0;
  }

 private:
  CString m_strProfileName;
  CString m_strMeasurementName;
};
