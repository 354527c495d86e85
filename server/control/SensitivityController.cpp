#include "server/control/SensitivityController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "server/control/DefaultSensParameters.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

bool SameMeasurement(const CSensSpecification& a, const CSensSpecification& b) {
  std::string profileA, profileB, nameA, nameB;
  a.profileName(profileA);
  b.profileName(profileB);
  a.name(nameA);
  b.name(nameB);
  return EqualsNoCase(profileA, profileB) && EqualsNoCase(nameA, nameB);
}

// The program sends a specification without the values a run found for it
// (its original, minimum and maximum): they are results, and stay with the
// measurement until a run gives it new ones or it leaves the list.
void KeepRunValues(const ObjectList<CSensSpecification>& held, CSensSpecification& sent) {
  using Getter = int (CSensSpecification::*)(std::string&) const;
  using Setter = int (CSensSpecification::*)(const char*);
  constexpr std::pair<Getter, Setter> kRunValues[] = {{&CSensSpecification::nominal, &CSensSpecification::setNominal},
                                                      {&CSensSpecification::min, &CSensSpecification::setMin},
                                                      {&CSensSpecification::max, &CSensSpecification::setMax}};
  std::string text;
  for (const auto& [get, set] : kRunValues) {
    if ((sent.*get)(text) == 0) return;
  }
  held.ForEach([&](const CSensSpecification& old) {
    if (!SameMeasurement(old, sent)) return;
    for (const auto& [get, set] : kRunValues) {
      if ((old.*get)(text) == 0) (sent.*set)(text.c_str());
    }
  });
}

}  // namespace

SensitivityController::SensitivityController(EngineServices services, std::unique_ptr<Engine> engine)
    : ControllerBase(Analysis::Sensitivity, "Sensitivity", services, std::move(engine), status::kNoSimulator) {}

int SensitivityController::GetSpecifications(std::vector<CSensSpecification*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) { return Hand(profile->sensitivity.specifications, list); });
}

int SensitivityController::GetParameters(std::vector<CSensParameter*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) { return Hand(profile->sensitivity.parameters, list); });
}

int SensitivityController::GetDefaultParameters(std::vector<CSensParameter*>& list) {
  std::string netlist;
  int status = WithProfile([&](ProfileStore::Access& profile) {
    netlist = profile->designPath;
    return status::kOk;
  });
  if (status != status::kOk) return status;
  std::string error;
  auto design = Services().designs.Get(netlist, status, error);
  if (!design) {
    Runs().SetMessageArguments({error});
    return status;
  }
  list.clear();
  AppendDefaultSensParameters(*design, list);
  return status::kOk;
}

int SensitivityController::GetResults(const std::string& profileName, const std::string& measurement,
                                      std::vector<CSensParameter*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const auto& results = profile->sensitivity.results;
    auto found = std::find_if(results.begin(), results.end(), [&](const SensitivityResult& result) {
      return EqualsNoCase(result.profileName, profileName) && EqualsNoCase(result.name, measurement);
    });
    if (found == results.end()) {
      Runs().SetMessageArguments({profileName, measurement});
      return status::kSpecificationNotFound;
    }
    return Hand(found->parameters, list);
  });
}

int SensitivityController::SetSpecifications(const std::vector<CSensSpecification*>& list) {
  auto copies = ObjectList<CSensSpecification>::CopyOf(list);
  return WithProfile([&](ProfileStore::Access& profile) {
    auto& held = profile->sensitivity.specifications;
    copies.ForEach([&](CSensSpecification& sent) { KeepRunValues(held, sent); });
    held.Replace(std::move(copies), profile.Bin(Analysis::Sensitivity));
    return status::kOk;
  });
}

void SensitivityController::SetProgressCallback(QXProgressCallback callback, void* context) {
  Runs().SetProgressCallback(callback, context);
}

int SensitivityController::CompleteMessageText(std::string& text) {
  Runs().CompleteMessageText(text);
  return status::kOk;
}

int SensitivityController::GetInvalidSpecifications(std::vector<CSensSpecification*>& list) {
  return WithProfile(
      [&](ProfileStore::Access& profile) { return Hand(profile->sensitivity.invalidSpecifications, list); });
}

}  // namespace corvant::server
