/*
 * Exposes the parametric plot's data in the profile store and its engine. Getters hand out the
 * stored objects, or pointers straight into the profile's settings and plot info, and setters
 * replace them with copies. Plot and item names are walked one at a time, each step finding the
 * previous name again. Sweep-file and prepare calls run the engine on the caller's thread with the
 * store, while measurement evaluation and plot-data writing run as jobs on the controller's
 * thread.
 */
#include "server/control/PPlotController.h"

#include <algorithm>

#include "platform/win32/PathName.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// The entry named `previous` in the list, then the one after it: the walk of
// FirstPlot/NextPlot and of the items. 0 and an empty name past the end.
template <class T>
int NextName(const std::vector<T>& entries, const std::string* previous, std::string& name) {
  auto next = entries.begin();
  if (previous != nullptr) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const T& entry) { return entry.name == *previous; });
    if (found == entries.end()) return status::kBadArguments;
    // E.g. names A, B: no previous name gives A, A gives B, B gives the empty name that ends the
    // walk, and an unknown C gives the bad-arguments status; with duplicate names the first match
    // decides.
    next = found + 1;
  }
  name = next == entries.end() ? std::string() : next->name;
  return status::kOk;
}

const CPplotPlot* FindPlot(const CPplotPlotInfo& info, const std::string& plot) {
  const auto& plots = info.Plots();
  auto found = std::find_if(plots.begin(), plots.end(), [&](const CPplotPlot& entry) { return entry.name == plot; });
  // Takes the first plot whose name matches exactly, with case counting; null when there is none.
  return found == plots.end() ? nullptr : &*found;
}

}  // namespace

PPlotController::PPlotController(EngineServices services, std::unique_ptr<PPlotEngine> engine)
    : ControllerBase(Analysis::ParametricPlot, "Parametric Plot", services, std::move(engine),
                     status::kNoPPlotEngine) {}

int PPlotController::GetSpecifications(std::vector<CPplotSpecification*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) { return Hand(profile->parametricPlot.specifications, list); });
}

int PPlotController::GetPPlotSettings(CPplotSettings*& settings) {
  return WithProfile([&](ProfileStore::Access& profile) {
    // No copy is made: the caller gets the address of the profile's own settings and uses it after
    // the lock is released.
    settings = &profile->parametricPlot.settings;
    return status::kOk;
  });
}

int PPlotController::GetParameters(std::vector<CPplotParameter*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) { return Hand(profile->parametricPlot.parameters, list); });
}

int PPlotController::SetSpecifications(const std::vector<CPplotSpecification*>& list) {
  // The copies are made before locking, and the replaced objects go into the Parametric Plot bin.
  auto copies = ObjectList<CPplotSpecification>::CopyOf(list);
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->parametricPlot.specifications.Replace(std::move(copies), profile.Bin(Analysis::ParametricPlot));
    return status::kOk;
  });
}

int PPlotController::SetParameters(const std::vector<CPplotParameter*>& list) {
  auto copies = ObjectList<CPplotParameter>::CopyOf(list);
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->parametricPlot.parameters.Replace(std::move(copies), profile.Bin(Analysis::ParametricPlot));
    return status::kOk;
  });
}

int PPlotController::SetSettings(const CPplotSettings* settings) {
  // A null pointer is refused before the profile is checked, so it gives bad arguments even when
  // no profile is open.
  if (settings == nullptr) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    // Settings are assigned in place, unlike the lists, which are replaced through the bin.
    profile->parametricPlot.settings = *settings;
    return status::kOk;
  });
}

int PPlotController::SetPlotInfo(const CPplotPlotInfo* info) {
  if (info == nullptr) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->parametricPlot.plotInfo = *info;
    return status::kOk;
  });
}

int PPlotController::EvaluateMeasurement(const std::string& profileName, const std::string& measurement) {
  return RunEngineJob([&](PPlotEngine& engine, EngineContext& context) {
    return engine.EvaluateMeasurement(context, profileName, measurement);
  });
}

template <class Call>
int PPlotController::OnStore(Call call) {
  // Checks the engine and the profile as a run does, but without the running check and without a
  // text through the callback, and then runs the call on the caller's thread.
  if (EngineObject() == nullptr) return MissingEngine();
  // The Access lives only for this check; the engine gets the store itself, not an Access.
  if (!Services().store.Lock().IsOpen()) return status::kNoProfile;
  return call(*EngineObject(), Services().store);
}

int PPlotController::LoadSweepFile(const std::string& path) {
  return OnStore([&](PPlotEngine& engine, ProfileStore& store) {
    // The path is converted to native form before the engine sees it.
    return engine.LoadSweepFile(store, platform::ToNativePath(path));
  });
}

int PPlotController::WriteSweepFile(const std::string& path) {
  std::string error;
  const int result = OnStore([&](PPlotEngine& engine, ProfileStore& store) {
    return engine.WriteSweepFile(store, platform::ToNativePath(path), error);
  });
  // The engine's line is kept as the message argument, for the "%s" of the status text.
  if (!error.empty()) Runs().SetMessageArguments({error});
  return result;
}

int PPlotController::CompleteMessageText(std::string& text) {
  Runs().CompleteMessageText(text);
  return status::kOk;
}

int PPlotController::PrepareSweeps() {
  return OnStore([&](PPlotEngine& engine, ProfileStore& store) { return engine.PrepareSweeps(store); });
}

int PPlotController::SetMaxSweeps(int maximum) {
  // A limit below 1 is refused; with no engine the value is accepted and goes nowhere.
  if (maximum < 1) return status::kBadArguments;
  if (EngineObject() != nullptr) EngineObject()->SetMaxSweeps(maximum);
  return status::kOk;
}

void PPlotController::SetProgressCallback(QXProgressCallback callback, void* context) {
  Runs().SetProgressCallback(callback, context);
}

int PPlotController::GetRunValues(const std::string& fullName, std::vector<double>& values) {
  return WithProfile([&](ProfileStore::Access& profile) {
    // Names here match without regard to case, unlike plot and item names.
    const auto& runValues = profile->parametricPlot.runValues;
    auto found = std::find_if(runValues.begin(), runValues.end(),
                              [&](const RunValues& entry) { return EqualsNoCase(entry.fullName, fullName); });
    // An item without runs yet has no values; that is no failure.
    values = found == runValues.end() ? std::vector<double>() : found->values;
    return status::kOk;
  });
}

int PPlotController::FirstPlot(std::string& plot) {
  return WithProfile([&](ProfileStore::Access& profile) {
    return NextName(profile->parametricPlot.plotInfo.Plots(), nullptr, plot);
  });
}

int PPlotController::NextPlot(const std::string& previous, std::string& plot) {
  return WithProfile([&](ProfileStore::Access& profile) {
    return NextName(profile->parametricPlot.plotInfo.Plots(), &previous, plot);
  });
}

int PPlotController::FirstPlotItem(const std::string& plot, std::string& item) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const CPplotPlot* entry = FindPlot(profile->parametricPlot.plotInfo, plot);
    return entry == nullptr ? status::kBadArguments : NextName(entry->items, nullptr, item);
  });
}

int PPlotController::NextPlotItem(const std::string& plot, const std::string& previous, std::string& item) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const CPplotPlot* entry = FindPlot(profile->parametricPlot.plotInfo, plot);
    return entry == nullptr ? status::kBadArguments : NextName(entry->items, &previous, item);
  });
}

int PPlotController::GetPlotItem(const std::string& plot, const std::string& item, std::string& role,
                                 int& isMeasurement, int& position, int& constPosition) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const CPplotPlot* entry = FindPlot(profile->parametricPlot.plotInfo, plot);
    // An unknown plot or item gives bad arguments and leaves the outputs untouched.
    if (entry == nullptr) return status::kBadArguments;
    auto found = std::find_if(entry->items.begin(), entry->items.end(),
                              [&](const CPplotItem& candidate) { return candidate.name == item; });
    if (found == entry->items.end()) return status::kBadArguments;
    role = found->role;
    // The flag is returned as 1 or 0.
    isMeasurement = found->isMeasurement ? 1 : 0;
    position = found->position;
    constPosition = found->constPosition;
    return status::kOk;
  });
}

int PPlotController::GetPlotInfo(CPplotPlotInfo*& info) {
  return WithProfile([&](ProfileStore::Access& profile) {
    info = &profile->parametricPlot.plotInfo;
    return status::kOk;
  });
}

int PPlotController::WritePlotData(const std::string& sweepTablePath, int plot) {
  // A negative plot index is refused, and the path is converted before the job, which uses the
  // finished string.
  if (plot < 0) return status::kBadArguments;
  std::string nativePath = platform::ToNativePath(sweepTablePath);
  return RunEngineJob([&](PPlotEngine& engine, EngineContext& context) {
    return engine.WritePlotData(context, nativePath, plot);
  });
}

}  // namespace corvant::server
