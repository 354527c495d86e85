/*
 * Translates the server's profile objects, profile-name lists, property-map parts and save mode
 * into program records. ProfilesFromServer hands each non-null object to ProfileFromServer. That
 * function checks the kind through ProfileKindFromServer before touching the record, then fills a
 * fresh record from the texts the server can give. The other functions are independent one-value
 * translations with no shared state.
 */
#include "model/exchange/ProfileExchange.h"

#include <cctype>

#include "foundation/types/ZWTextSplitter.h"
#include "model/SimDataOptions.h"
#include "model/exchange/ExchangeFields.h"

namespace corvant::model::exchange {

int ProfileKindFromServer(short serverKind) {
  switch (serverKind) {
    case CProfileData::kTransient:
      return QX_PROFILE_TRANSIENT;
    case CProfileData::kDcSweep:
      return QX_PROFILE_DC;
    case CProfileData::kAc:
      return QX_PROFILE_AC;
    default:
      return -1;
  }
}

bool ProfileFromServer(const CProfileData& object, CQXProfile& record) {
  // Starts as kOther so that, should kind() leave it unchanged, it falls outside the three cases
  // and the profile is dropped rather than read with a stale kind.
  short serverKind = CProfileData::kOther;
  object.kind(serverKind);
  const int kind = ProfileKindFromServer(serverKind);
  // Returns before the reset, so on an unknown kind the caller's record keeps what it held.
  if (kind < 0) return false;
  // Reset first so texts the server cannot give keep a fresh record's default, not an earlier
  // profile's.
  record = CQXProfile();
  std::string text;
  if (ReadServerText(object, &CProfileData::name, text)) record.SetName(text);
  if (ReadServerText(object, &CProfileData::profileName, text)) record.SetProfileName(text);
  if (ReadServerText(object, &CProfileData::path, text)) record.SetProfilePath(text);
  if (ReadServerText(object, &CProfileData::vistelName, text)) record.SetVistelName(text);
  if (ReadServerText(object, &CProfileData::extraText, text)) record.SetExtraText(text);
  record.SetKind(kind);
  return true;
}

std::vector<CQXProfile> ProfilesFromServer(const std::vector<CProfileData*>& objects) {
  std::vector<CQXProfile> profiles;
  profiles.reserve(objects.size());
  for (const CProfileData* object : objects) {
    CQXProfile profile;
    // Null pointers and unknown kinds are skipped; kept profiles stay in server order.
    if (object != nullptr && ProfileFromServer(*object, profile)) profiles.push_back(std::move(profile));
  }
  return profiles;
}

std::vector<std::string> SplitProfileList(const char* text) {
  const CZWTextSplitter names(text ? text : "", nullptr, TRUE);
  std::vector<std::string> list;
  list.reserve(static_cast<std::size_t>(names.GetCount()));
  for (int i = 0; i < names.GetCount(); ++i) list.emplace_back(names.GetAt(i));
  return list;
}

int PartKindFromServer(const std::string& kindLetter, const std::string& partName) {
  // Only a one-character kind text counts. It is upper-cased through unsigned char for toupper,
  // and an empty or longer text becomes '\0' and falls to the part-name test, as "RES" does.
  const char letter =
      kindLetter.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(kindLetter[0]))) : '\0';
  switch (letter) {
    case 'R':
      return QX_PART_RESISTOR;
    case 'C':
      return QX_PART_CAPACITOR;
    case 'L':
      return QX_PART_INDUCTOR;
    default:
      return EqualNoCase(partName.c_str(), "PARAM") || EqualNoCase(partName.c_str(), "OPTPARAM") ? QX_PART_PARAMETER
                                                                                                 : QX_PART_OTHER;
  }
}

CQXPropertyMap PropertyMapEntry(const std::string& part, const std::string& property,
                                const std::vector<std::string>& values, int kind) {
  CQXPropertyMap entry;
  entry.SetSelected(0);
  entry.SetRefDes(part);
  entry.SetParamName(property);
  // Texts past the third are ignored; {"1k", "900"} sets original and minimum only.
  if (values.size() > 0) entry.SetOriginal(values[0]);
  if (values.size() > 1) entry.SetMin(values[1]);
  if (values.size() > 2) entry.SetMax(values[2]);
  entry.SetKind(kind);
  return entry;
}

int SaveModeFromServer(int mode) { return mode != 0 ? SIMDATA_SAVE_NONE : SIMDATA_SAVE_ALL_RUNS; }

}  // namespace corvant::model::exchange
