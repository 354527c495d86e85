#include "server/control/SensitivityController.h"

#include <algorithm>

#include "server/control/DefaultSensParameters.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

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
    profile->sensitivity.specifications.Replace(std::move(copies), profile.Bin(Analysis::Sensitivity));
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
