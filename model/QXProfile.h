#pragma once
// One simulation profile of the open design, as the manager pulls it from
// the analysis server. The profile name is the key that specifications and
// measurements refer to, so it is kept lower-cased.

#include <cstdint>

#include "model/RecordAccessors.h"

// Analysis kinds of a simulation profile.
enum QXProfileKind : std::int32_t {
  QX_PROFILE_TRANSIENT = 0,
  QX_PROFILE_AC = 1,
  QX_PROFILE_DC = 2,
  QX_PROFILE_NOT_SET = 4,
};

class CQXProfile {
 public:
  CQXProfile() = default;
  CQXProfile(const CQXProfile&) = default;
  CQXProfile& operator=(const CQXProfile&) = default;
  virtual ~CQXProfile() = default;

  // The name under which the simulation server opens the profile's data.
  QX_TEXT(Name, m_name)
  QX_LOWER_TEXT(ProfileName, m_profileName)
  QX_TEXT(ProfilePath, m_profilePath)
  QX_TEXT(VistelName, m_vistelName)
  QX_REF(Kind, std::int32_t, m_kind)
  // The last text of the server's profile record; for a DC sweep the swept
  // variable, which plots compare with their X-axis item.
  QX_TEXT_REF(ExtraText, m_extraText)

 private:
  CString m_name;
  CString m_profileName;
  CString m_profilePath;
  CString m_vistelName;
  std::int32_t m_kind = QX_PROFILE_NOT_SET;
  CString m_extraText;
};
