#pragma once
// The profile-wide records: the design's simulation profiles, the design's
// property map, the lists of simulation-profile names the user gives and
// the data-collection values, converted from and to what the server uses.

#include <string>
#include <vector>

#include "model/QXProfile.h"
#include "model/QXPropertyMap.h"
#include "server/datamodel/ProfileData.h"

namespace corvant::model::exchange {

// The server's kinds (0 transient, 1 DC sweep, 2 AC) as the records number
// them (0 transient, 1 AC, 2 DC); -1 for a kind the records do not list.
int ProfileKindFromServer(short serverKind);
// The profile, unless its kind is none of the three; its profile name lower-cased.
bool ProfileFromServer(const CProfileData& object, CQXProfile& record);
std::vector<CQXProfile> ProfilesFromServer(const std::vector<CProfileData*>& objects);

// The names of a list the user wrote with "|", "?", "*" or line ends
// between them, without empty ones.
std::vector<std::string> SplitProfileList(const char* text);

// The part kind of a property-map entry: the part's kind letter in any case
// ("R" 0, "C" 1, "L" 2), else 4 for the parameter parts "PARAM" and
// "OPTPARAM" and 3 for any other part.
int PartKindFromServer(const std::string& kindLetter, const std::string& partName);
// One property of a part: the server's texts are the value, the minimum and
// the maximum, in that order; missing texts leave their numbers unset.
CQXPropertyMap PropertyMapEntry(const std::string& part, const std::string& property,
                                const std::vector<std::string>& values, int kind);

// A save mode as the server gives it: any value but 0 saves no run.
int SaveModeFromServer(int mode);

}  // namespace corvant::model::exchange
