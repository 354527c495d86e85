/*
 * Answers the design-properties queries from the design cache. Design copies the open profile's
 * netlist path under the profile lock and then asks the cache for it with the lock released.
 * WithPart finds a part by case-insensitive name and hands it to each query's lambda. Every
 * failure comes back as a status, and only a cache failure also sets the server's last error text.
 */
#include "server/core/DesignProperties.h"

#include <algorithm>

#include "server/design/SpiceText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

std::shared_ptr<const DesignInfo> DesignProperties::Design(int& status) {
  std::string netlist;
  {
    auto profile = store_.Lock();
    if (!profile.IsOpen()) {
      status = status::kNoProfile;
      return nullptr;
    }
    netlist = profile->designPath;
  }
  std::string error;
  auto design = designs_.Get(netlist, status, error);
  // No profile open returns kNoProfile without touching the last error.
  if (!design) lastError_.Set(error);
  return design;
}

template <class Use>
int DesignProperties::WithPart(const std::string& part, Use use) {
  int status = status::kOk;
  auto design = Design(status);
  if (!design) return status;
  auto found = std::find_if(design->parts.begin(), design->parts.end(),
                            [&](const DesignPartInfo& candidate) { return EqualsNoCase(candidate.name, part); });
  // An unknown part gives kBadArguments; otherwise the lambda's own status is returned.
  return found == design->parts.end() ? status::kBadArguments : use(*found);
}

int DesignProperties::GetParts(std::vector<std::string>& parts) {
  int status = status::kOk;
  auto design = Design(status);
  if (!design) return status;
  // Cleared only once the design is found, so a failure leaves the caller's list untouched.
  parts.clear();
  for (const DesignPartInfo& part : design->parts) parts.push_back(part.name);
  return status::kOk;
}

int DesignProperties::GetProperties(const std::string& part, std::vector<std::string>& properties) {
  return WithPart(part, [&](const DesignPartInfo& found) {
    properties.clear();
    for (const DesignPropertyInfo& property : found.properties) properties.push_back(property.name);
    return status::kOk;
  });
}

int DesignProperties::GetPropertyValues(const std::string& part, const std::string& property,
                                        std::vector<std::string>& values) {
  return WithPart(part, [&](const DesignPartInfo& found) {
    auto entry = std::find_if(found.properties.begin(), found.properties.end(),
                              [&](const DesignPropertyInfo& candidate) { return EqualsNoCase(candidate.name, property); });
    if (entry == found.properties.end()) return status::kBadArguments;
    // The six texts come in a fixed order: value, minimum, maximum, tolerance, distribution,
    // source; the caller's vector is replaced.
    values = {entry->value, entry->minimum, entry->maximum, entry->tolerance, entry->distribution, entry->source};
    return status::kOk;
  });
}

int DesignProperties::GetPartKind(const std::string& part, std::string& kind) {
  return WithPart(part, [&](const DesignPartInfo& found) {
    kind = found.kind;
    return status::kOk;
  });
}

}  // namespace corvant::server
