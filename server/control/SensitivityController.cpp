#include "server/control/SensitivityController.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "server/control/DefaultSensParameters.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

using Getter = int (CSensSpecification::*)(std::string&) const;
using Setter = int (CSensSpecification::*)(const char*);
constexpr std::pair<Getter, Setter> kRunValues[] = {{&CSensSpecification::nominal, &CSensSpecification::setNominal},
                                                    {&CSensSpecification::min, &CSensSpecification::setMin},
                                                    {&CSensSpecification::max, &CSensSpecification::setMax}};

// The measurement's profile and name, case aside.
std::string MeasurementKey(std::string_view profile, std::string_view name) {
  return ToLower(profile) + '\n' + ToLower(name);
}

std::string MeasurementKey(const CSensSpecification& specification) {
  std::string profile, name;
  specification.profileName(profile);
  specification.name(name);
  return MeasurementKey(profile, name);
}

// The program sends a specification without the values a run found for it
// (its original, minimum and maximum): they are results, and stay with the
// measurement until a run gives it new ones or it leaves the list. The held
// specifications are looked up by measurement, the last of a name counting.
class RunValuesKeeper {
 public:
  explicit RunValuesKeeper(const ObjectList<CSensSpecification>& held) {
    held_.reserve(held.size());
    held.ForEach([&](const CSensSpecification& old) { held_.insert_or_assign(MeasurementKey(old), &old); });
  }

  void Keep(CSensSpecification& sent) const {
    std::string text;
    for (const auto& [get, set] : kRunValues) {
      if ((sent.*get)(text) == 0) return;
    }
    const auto old = held_.find(MeasurementKey(sent));
    if (old == held_.end()) return;
    for (const auto& [get, set] : kRunValues) {
      if ((old->second->*get)(text) == 0) (sent.*set)(text.c_str());
    }
  }

 private:
  std::unordered_map<std::string, const CSensSpecification*> held_;
};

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
    const SensitivityResult* found = profile->sensitivity.results.Find(profileName, measurement);
    if (found == nullptr) {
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
    const RunValuesKeeper keeper(held);
    copies.ForEach([&](CSensSpecification& sent) { keeper.Keep(sent); });
    held.Replace(std::move(copies), profile.Bin(Analysis::Sensitivity));
    // A measurement that left the list takes its parameters' results with
    // it, as it takes its run values: none come back, unseen, with a row
    // of its name pasted or typed later, nor are saved for a row not shown.
    std::unordered_set<std::string> listed;
    held.ForEach([&](const CSensSpecification& specification) { listed.insert(MeasurementKey(specification)); });
    // The results stay where they are unless some must go, and those kept
    // are moved, never copied: every push of the list (each save, each edit
    // of a row) copied the results of every measurement, twice the memory
    // of a hundred thousand measurements' results for a moment.
    const auto unlisted = [&](const SensitivityResult& result) {
      return listed.count(MeasurementKey(result.profileName, result.name)) == 0;
    };
    SensitivityResults& results = profile->sensitivity.results;
    if (std::any_of(results.begin(), results.end(), unlisted)) {
      SensitivityResults::List kept = results.Replace({});
      kept.erase(std::remove_if(kept.begin(), kept.end(), unlisted), kept.end());
      results.Replace(std::move(kept));
    }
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

unsigned long long SensitivityController::GetChangeCount() {
  return Services().store.Lock().Changes(Analysis::Sensitivity);
}

}  // namespace corvant::server
