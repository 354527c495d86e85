/*
 * Serves the program's server interface over one ProfileStore, reaching the open profile's
 * contents only through its locked access, mostly by WithProfile, which returns kNoProfile when
 * none is open. Opening, checking and copying read through reads_ and stop on readStop_. Writing
 * formats the text under the lock, then writes it with the lock released and can be stopped
 * through writeStop_. Failed stores a failure's text as the last error, and the open, check, copy
 * and write paths clear it on success. Setters of coded settings drop the note made when the code
 * was read, once the value changes.
 */
#include "server/core/QXServer.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "platform/win32/FileContents.h"
#include "platform/win32/PathName.h"
#include "server/control/EngineLimits.h"
#include "server/core/DesignLocator.h"
#include "server/core/ResultCodes.h"
#include "server/core/StoppableSteps.h"
#include "server/engines/common/SettingNotes.h"
#include "server/engines/optimizer/run/EngineSettings.h"
#include "server/interface/QXStatus.h"
#include "server/profile/CopiedProfileText.h"
#include "server/profile/ProfileChecks.h"
#include "server/profile/ProfileFile.h"
#include "server/profile/QxpFormat.h"
#include "server/profile/RunDataFolders.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

// The engine codes, in code order, and the names their option sets go under.
constexpr std::array<const char*, 5> kEngineNames = {"Lsq", "Random", "Hybrid", "Discrete", "Simulated Annealing"};
// Valid engine codes are therefore 0 to 4, as SetCurrentEngine checks.
constexpr int kEngineCount = static_cast<int>(kEngineNames.size());
// Valid curve-fit error modes are 0 to 3.
constexpr int kCurveFitModeCount = 4;

// A program path as an absolute native path.
std::string AbsoluteNative(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(platform::ToNativePath(path), error);
  // When absolute fails the native path is kept as given; either way it is normalised, so
  // "a/./b/../c" becomes "a/c".
  return (error ? fs::path(platform::ToNativePath(path)) : absolute).lexically_normal().string();
}

// Kind 0 is the optimizer, 1 sensitivity and 2 Monte Carlo; any other gives null, which setters
// turn into kBadArguments and getters into 0 or false.
DataCollection* CollectionOf(ProfileContents& contents, int kind) {
  switch (kind) {
    case 0:
      return &contents.optimizer.dataCollection;
    case 1:
      return &contents.sensitivity.dataCollection;
    case 2:
      return &contents.monteCarlo.dataCollection;
    default:
      return nullptr;
  }
}

// The field and the analysis name of each kind's save mode, for its rule's texts and notes.
constexpr const char* kSaveModeField = "dataCollection.saveMode";
// The loop below casts each index to Analysis and passes it to CollectionOf, so this order,
// CollectionOf's kinds and those Analysis values must agree.
constexpr std::array<const char*, 3> kCollectionOwners = {"optimizer", "sensitivity", "Monte Carlo"};

// The codes the program takes as the server gives them, read by their
// rules as the profile is read: one the analysis cannot take is its
// default from then on, and its engine says so at its start.
void ReadSettingCodes(ProfileContents& contents) {
  ReadSettingCode(contents, Analysis::Optimizer, "engine", opt::EngineRule(), contents.optimizer.engine);
  ReadSettingCode(contents, Analysis::Optimizer, "curveFitErrorMode", opt::CurveFitModeRule(),
                  contents.optimizer.curveFitErrorMode);
  for (int kind = 0; kind < static_cast<int>(kCollectionOwners.size()); ++kind) {
    // The loop never passes three, so CollectionOf never returns null here.
    ReadSettingCode(contents, static_cast<Analysis>(kind), kSaveModeField, SaveModeRule(kCollectionOwners[kind]),
                    CollectionOf(contents, kind)->saveMode);
  }
}

// Gives each engine's option set the server's limits.
void SetEngineRanges(COptEngineData& engine) {
  std::string name;
  engine.name(name);
  // Engines other than these three keep whatever ranges they had.
  switch (COptEngineData::strToEngineType(name)) {
    case COptEngineData::kLsq:
      // 0: the engine's own iteration limit, as the LSQ options' default.
      engine.setOptionRange("NumRuns", 0, limits::kOptimizerRunsMax);
      break;
    case COptEngineData::kRandom:
      engine.setOptionRange("NumRuns", 1, limits::kOptimizerRunsMax);
      engine.setOptionRange("ReplayBest", 0, limits::kOptimizerReplayBestMax);
      engine.setOptionRange("RandomSeed", 0, limits::kOptimizerSeedMax);
      break;
    case COptEngineData::kHybrid:
      engine.setOptionRange("maxiters", 1, limits::kOptimizerIterationsMax);
      break;
    default:
      break;
  }
}

}  // namespace

// options is copied into the other constructor, and its engine factory, when set, makes the
// engines; without one every analysis gets an empty EngineSet member.
QXServer::QXServer(ServerOptions options) : QXServer(options, options.engines ? options.engines() : EngineSet{}) {}

// Each analysis takes Services() and owns its engines from here on.
QXServer::QXServer(ServerOptions options, EngineSet engines)
    : options_(std::move(options)),
      designs_(options_.designs),
      simulator_(options_.simulator),
      profileObject_(store_),
      designProperties_(store_, designs_, lastError_),
      optimizer_(Services(), std::move(engines.optimizer)),
      sensitivity_(Services(), std::move(engines.sensitivity)),
      monteCarlo_(Services(), std::move(engines.monteCarlo)),
      smoke_(Services(), std::move(engines.smoke)),
      parametricPlot_(Services(), std::move(engines.parametricPlot)) {}

QXServer::~QXServer() {
  // Every job is told to stop before any is waited for; the members then join them.
  optimizer_.RequestShutdown();
  sensitivity_.RequestShutdown();
  monteCarlo_.RequestShutdown();
  smoke_.RequestShutdown();
  parametricPlot_.RequestShutdown();
}

template <class Function>
int QXServer::WithProfile(Function function) {
  // The lock is held while function runs, and a pointer the lambda hands out points into the open
  // profile's contents.
  auto profile = store_.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  return function(profile);
}

int QXServer::Failed(int status, std::string text) {
  lastError_.Set(std::move(text));
  return status;
}

int QXServer::QueryDesignValue(int& value) {
  // designValue_ grows by one on each open, so a caller can tell a newly opened profile from the
  // one it saw before.
  if (!IsProfileOpen()) return status::kNoProfile;
  value = designValue_;
  return status::kOk;
}

bool QXServer::IsProfileOpen() { return store_.Lock().IsOpen(); }

int QXServer::GetOptimizerEngineData(std::vector<COptEngineData*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) {
    ObjectList<COptEngineData>& engines = profile->optimizer.engines;
    // Every engine has an option set to answer, even one the profile has no options for yet.
    for (const char* name : kEngineNames) {
      // A profile holding only "Lsq" options gains Random, Hybrid, Discrete and Simulated
      // Annealing, in that order.
      bool known = false;
      engines.ForEach([&](const COptEngineData& engine) {
        std::string engineName;
        engine.name(engineName);
        known = known || engineName == name;
      });
      if (!known) engines.Add(std::make_unique<COptEngineData>(name));
    }
    // Ranges are set again on each get, so sets copied in by SetOptimizerEngineData regain the
    // server's limits the next time they are read.
    engines.ForEach(SetEngineRanges);
    list = engines.Pointers();
    return status::kOk;
  });
}

int QXServer::GetMonteCarloSettings(CMonteSettings*& settings) {
  return WithProfile([&](ProfileStore::Access& profile) {
    settings = &profile->monteCarlo.settings;
    // The limits go onto the profile's own settings each time they are read.
    settings->setNumOfRunsMinMax(1, limits::kMonteCarloRunsMax);
    settings->setSeedMinMax(0, limits::kMonteCarloSeedMax);
    settings->setNumOfBinsMinMax(1, limits::kMonteCarloBinsMax);
    settings->setStartingRunNumMinMax(1, limits::kMonteCarloRunsMax);
    return status::kOk;
  });
}

int QXServer::GetSensitivitySettings(CSensSettings*& settings) {
  return WithProfile([&](ProfileStore::Access& profile) {
    settings = &profile->sensitivity.settings;
    settings->setSensVarMinMax(limits::kSensitivityVariationMin, limits::kSensitivityVariationMax);
    return status::kOk;
  });
}

int QXServer::GetSmokeSettings(CSmokeSettings*& settings) {
  return WithProfile([&](ProfileStore::Access& profile) {
    settings = &profile->smoke.settings;
    return status::kOk;
  });
}

int QXServer::GetSimulationProfiles(std::vector<CProfileData*>& list) {
  std::string designFolder;
  std::vector<std::string> chosen;
  int status = WithProfile([&](ProfileStore::Access& profile) {
    // The design folder is the netlist's parent; an empty design path leaves nothing available.
    if (!profile->designPath.empty()) designFolder = fs::path(profile->designPath).parent_path().string();
    chosen = profile->simulationProfiles;
    return status::kOk;
  });
  // The simulation profile files are listed with the lock released.
  if (status != status::kOk) return status;
  std::vector<SimulationProfileInfo> available;
  if (!designFolder.empty()) available = designs_.Source().ListSimulationProfiles(designFolder);
  // A profile that chose none uses every simulation profile of its design.
  if (chosen.empty()) {
    for (const SimulationProfileInfo& info : available) chosen.push_back(info.profileName);
  }
  ObjectList<CProfileData> answer;
  for (const std::string& name : chosen) {
    auto& data = answer.Add(std::make_unique<CProfileData>());
    const SimulationProfileInfo* info = FindSimulationProfile(available, name);
    // A chosen name missing from the folder is still answered, with that name in each name field,
    // no path and the kind other.
    SimulationProfileInfo missing{name, name, "", name, CProfileData::kOther, ""};
    if (info == nullptr) info = &missing;
    data.setName(info->name.c_str());
    data.setProfileName(info->profileName.c_str());
    data.setPath(info->path.c_str());
    data.setVistelName(info->viewerName.c_str());
    data.setKind(info->kind);
    data.setExtraText(info->sweepName.c_str());
  }
  return WithProfile([&](ProfileStore::Access& profile) {
    // The answer is stored under a second lock, and the previous answer's objects go to the
    // profile's bin.
    simulationProfiles_.Replace(std::move(answer), profile.ProfileBin());
    list = simulationProfiles_.Pointers();
    return status::kOk;
  });
}

int QXServer::SetOptimizerEngineData(const std::vector<COptEngineData*>& list) {
  // The copies are made before the lock is taken, and the replaced sets go to the optimizer's bin.
  auto copies = ObjectList<COptEngineData>::CopyOf(list);
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->optimizer.engines.Replace(std::move(copies), profile.Bin(Analysis::Optimizer));
    return status::kOk;
  });
}

int QXServer::SetMonteCarloSettings(const CMonteSettings* settings) {
  // A null argument is refused before the profile is checked, so it wins over kNoProfile.
  if (settings == nullptr) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->monteCarlo.settings = *settings;
    return status::kOk;
  });
}

int QXServer::SetSensitivitySettings(const CSensSettings* settings) {
  if (settings == nullptr) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->sensitivity.settings = *settings;
    return status::kOk;
  });
}

int QXServer::SetSmokeSettings(const CSmokeSettings* settings) {
  if (settings == nullptr) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->smoke.settings = *settings;
    return status::kOk;
  });
}

int QXServer::GetPageSetup(CPageSetupData*& page) {
  return WithProfile([&](ProfileStore::Access& profile) {
    page = &profile->pageSetup;
    return status::kOk;
  });
}

int QXServer::SetPageSetup(const CPageSetupData* page) {
  int orientation = 0;
  std::array<int, 4> margins{};
  // Each read of page must return 0, so a null page or any nonzero read refuses the call.
  if (page == nullptr || page->orientation(orientation) != 0 || page->leftMargin(margins[0]) != 0 ||
      page->topMargin(margins[1]) != 0 || page->rightMargin(margins[2]) != 0 || page->bottomMargin(margins[3]) != 0)
    return status::kBadArguments;
  // Only portrait or landscape, with no negative margin, is taken.
  if ((orientation != CPageSetupData::kPortrait && orientation != CPageSetupData::kLandscape) ||
      std::any_of(margins.begin(), margins.end(), [](int margin) { return margin < 0; }))
    return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    // What a newer release wrote beside the page stays with it.
    CPageSetupData& kept = profile->pageSetup;
    // Only these five fields of the profile's own page change.
    kept.setOrientation(orientation);
    kept.setLeftMargin(margins[0]);
    kept.setTopMargin(margins[1]);
    kept.setRightMargin(margins[2]);
    kept.setBottomMargin(margins[3]);
    return status::kOk;
  });
}

int QXServer::SetCurrentEngine(int engine) {
  if (engine < 0 || engine >= kEngineCount) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    // The note from reading the code is dropped only when the value changes; setting the same
    // value keeps it.
    if (engine != profile->optimizer.engine) DropSettingNote(*profile, Analysis::Optimizer, "engine");
    profile->optimizer.engine = engine;
    return status::kOk;
  });
}

int QXServer::GetCurrentEngine(int& engine) {
  return WithProfile([&](ProfileStore::Access& profile) {
    engine = profile->optimizer.engine;
    return status::kOk;
  });
}

int QXServer::GetRunEngine(int run, int& engine) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const auto& runs = profile->optimizer.runs;
    // run indexes the profile's optimizer runs, so a negative run or one past the end is a bad
    // argument.
    if (run < 0 || static_cast<std::size_t>(run) >= runs.size()) return status::kBadArguments;
    engine = runs[static_cast<std::size_t>(run)].engine;
    return status::kOk;
  });
}

int QXServer::SetCurveFitErrorMode(int mode) {
  if (mode < 0 || mode >= kCurveFitModeCount) return status::kBadArguments;
  return WithProfile([&](ProfileStore::Access& profile) {
    if (mode != profile->optimizer.curveFitErrorMode) {
      DropSettingNote(*profile, Analysis::Optimizer, "curveFitErrorMode");
    }
    profile->optimizer.curveFitErrorMode = mode;
    return status::kOk;
  });
}

int QXServer::GetCurveFitErrorMode(int& mode) {
  return WithProfile([&](ProfileStore::Access& profile) {
    mode = profile->optimizer.curveFitErrorMode;
    return status::kOk;
  });
}

int QXServer::GetSaveMode(int kind) {
  auto profile = store_.Lock();
  // With no profile or an unknown kind the getter answers 0, with no status to say so.
  DataCollection* collection = profile.IsOpen() ? CollectionOf(*profile, kind) : nullptr;
  return collection == nullptr ? 0 : collection->saveMode;
}

int QXServer::SetSaveMode(int kind, int mode) {
  return WithProfile([&](ProfileStore::Access& profile) {
    DataCollection* collection = CollectionOf(*profile, kind);
    if (collection == nullptr) return status::kBadArguments;
    // Any nonzero mode is stored as 1.
    const int saveMode = mode == 0 ? 0 : 1;
    if (saveMode != collection->saveMode) DropSettingNote(*profile, static_cast<Analysis>(kind), kSaveModeField);
    collection->saveMode = saveMode;
    return status::kOk;
  });
}

bool QXServer::GetFilterNodes(int kind) {
  auto profile = store_.Lock();
  DataCollection* collection = profile.IsOpen() ? CollectionOf(*profile, kind) : nullptr;
  return collection != nullptr && collection->filterNodes;
}

int QXServer::SetFilterNodes(int kind, bool filter) {
  return WithProfile([&](ProfileStore::Access& profile) {
    DataCollection* collection = CollectionOf(*profile, kind);
    if (collection == nullptr) return status::kBadArguments;
    collection->filterNodes = filter;
    return status::kOk;
  });
}

int QXServer::Opened(std::string nativePath, ProfileContents contents) {
  // Codes are read before the profile is stored, so any call sees only codes the analyses take.
  ReadSettingCodes(contents);
  ReadResultCodes(contents);
  store_.Open(std::move(nativePath), std::move(contents));
  {
    auto profile = store_.Lock();
    // The cached answer is cleared under the lock, as GetSimulationProfiles replaces it under the
    // lock.
    simulationProfiles_ = {};
  }
  ++designValue_;
  // A successful open clears the last error.
  lastError_.Set({});
  return status::kOk;
}

bool QXServer::CheckSimulationProfiles(const std::string& nativePath, const ProfileOutline& outline,
                                       std::string& error) {
  // A design that is not there is said when an analysis needs it; a
  // simulation profile missing beside a design that is there would only
  // fail later runs, so the open is refused now.
  std::error_code missing;
  // A design path that is empty or names no regular file passes here.
  if (outline.designPath.empty() || !fs::is_regular_file(outline.designPath, missing)) return true;
  const std::string folder = fs::path(outline.designPath).parent_path().string();
  const std::vector<SimulationProfileInfo> available = designs_.Source().ListSimulationProfiles(folder);
  for (const std::string& name : outline.simulationProfiles) {
    // A profile naming "tran" and "ac" in a folder holding only "tran" fails on "ac", naming the
    // profile, the name and the folder.
    if (FindSimulationProfile(available, name) != nullptr) continue;
    error = "The profile " + nativePath + " names the simulation profile " + name +
            ", which does not exist in the design's folder " + folder + ".";
    return false;
  }
  // A profile that chose none runs every simulation profile of the folder.
  if (!outline.simulationProfiles.empty()) return true;
  std::vector<std::string> every;
  for (const SimulationProfileInfo& info : available) every.push_back(info.profileName);
  // On failure error holds SimulationProfilesApart's text, which is then prefixed with the profile
  // and folder.
  if (SimulationProfilesApart(every, error)) return true;
  error =
      "The profile " + nativePath + " runs every simulation profile of the design's folder " + folder + ": " + error;
  return false;
}

int QXServer::ReadFailed(std::string text) {
  // A read that ends while readStop_ is set reports kStopped; any other failure reports
  // kProfileUnreadable, both keeping the text.
  return Failed(Stopped(readStop_) ? status::kStopped : status::kProfileUnreadable, std::move(text));
}

int QXServer::OpenProfileFile(const std::string& path) {
  std::string nativePath = AbsoluteNative(path);
  ProfileContents contents;
  std::string error;
  // A failed check goes through ReadFailed too, so it reports kStopped if a stop was asked for
  // meanwhile.
  if (!reads_.Read(nativePath, contents, error, nullptr, readStop_) ||
      !CheckSimulationProfiles(nativePath, ProfileOutline::Of(contents), error)) {
    return ReadFailed(error);
  }
  return Opened(std::move(nativePath), std::move(contents));
}

int QXServer::CheckProfileFile(const std::string& path) {
  const std::string nativePath = AbsoluteNative(path);
  ProfileOutline outline;
  std::string error;
  if (!reads_.Check(nativePath, outline, error, readStop_) || !CheckSimulationProfiles(nativePath, outline, error)) {
    return ReadFailed(error);
  }
  lastError_.Set({});
  return status::kOk;
}

int QXServer::CopyProfileFile(const std::string& path, const std::string& copyPath) {
  const std::string nativePath = AbsoluteNative(path);
  const std::string nativeCopy = AbsoluteNative(copyPath);
  ProfileContents contents;
  std::string error;
  std::string read;
  // read receives the file's own text for reuse in the copy.
  if (!reads_.Read(nativePath, contents, error, &read, readStop_)) return ReadFailed(error);
  // The file's own bytes where they read the same from the copy's folder:
  // a profile of a hundred thousand results took seconds to write anew.
  std::optional<std::string> copied =
      CopiedProfileText(std::move(read), contents, platform::FolderOf(nativePath), platform::FolderOf(nativeCopy));
  // When the text cannot be reused, the contents are formatted anew for the copy's folder.
  const std::string text = copied ? std::move(*copied) : FormatProfile(contents, platform::FolderOf(nativeCopy));
  // A stop that arrived while formatting still fails the copy before anything is written.
  if (Stopped(readStop_)) return ReadFailed("Cannot copy the profile " + nativePath + ": " + kReadStopped);
  if (!WriteProfileText(nativeCopy, text, *options_.fileSteps, error)) return Failed(status::kWriteFailed, error);
  // reads_ is told of the copy's path with the text written and the contents read.
  reads_.Copied(nativeCopy, text, std::move(contents));
  lastError_.Set({});
  return status::kOk;
}

int QXServer::SetSavedDataFolder(const std::string& folder) {
  // An empty folder stays empty rather than becoming the current directory.
  store_.SetSavedDataFolder(folder.empty() ? std::string() : AbsoluteNative(folder));
  return status::kOk;
}

int QXServer::OpenProfileWithList(const std::string& path, const std::vector<std::string>& profiles) {
  std::string nativePath = AbsoluteNative(path);
  ProfileContents contents;
  std::error_code error;
  // An error from exists counts as absent, so a design is looked for instead of reading.
  if (fs::exists(nativePath, error)) {
    std::string text;
    if (!reads_.Read(nativePath, contents, text, nullptr, readStop_)) return ReadFailed(text);
  } else if (!LocateDesign(nativePath, *options_.designs, contents.designPath)) {
    return Failed(status::kDesignMissing, "No design was found for the new profile " + nativePath +
                                              ": a netlist of the same name beside it, of the folder's design, or "
                                              "the only netlist of its folder.");
  }
  // The list is checked after the read or search, so a bad list fails with nothing opened; a good
  // one replaces whatever the file named.
  if (std::string error; !SimulationProfilesApart(profiles, error)) return Failed(status::kBadArguments, error);
  contents.simulationProfiles = profiles;
  return Opened(std::move(nativePath), std::move(contents));
}

int QXServer::SetSimulationProfileList(const std::vector<std::string>& profiles) {
  // The list stays as it was.
  if (std::string error; !SimulationProfilesApart(profiles, error)) return Failed(status::kBadArguments, error);
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->simulationProfiles = profiles;
    return status::kOk;
  });
}

int QXServer::WriteProfile(const char* path) {
  std::string target;
  std::string text;
  ProfileOutline outline;
  const auto stopped = [this] {
    return Failed(status::kStopped, "The profile was not written: the write was stopped.");
  };
  // A stop already asked for fails before the lock is taken; later ones are seen by the steps of
  // the write.
  if (Stopped(writeStop_)) return stopped();
  std::string error;
  // The file names the data its results name, by the stamps their runs
  // bound them to, which the reads and the next open check.
  int status = WithProfile([&](ProfileStore::Access& profile) {
    // A null path writes the open profile back to its own file.
    target = path == nullptr ? profile.Path() : AbsoluteNative(path);
    // A file the open would refuse is not made: the work saved in it could
    // not be opened again, and the file it would replace still opens.
    if (!CheckProfileContents(*profile, error)) {
      error = "The profile " + target + " was not written, as it could not be opened again: " + error + ".";
      return status::kWriteFailed;
    }
    text = FormatProfile(*profile, platform::FolderOf(target));
    outline = ProfileOutline::Of(*profile);
    return status::kOk;
  });
  // Only the refused check returns kWriteFailed from the lambda, so error holds its text;
  // kNoProfile returns with the last error untouched.
  if (status == status::kWriteFailed) return Failed(status, error);
  if (status != status::kOk) return status;
  // StoppableSteps joins the file steps with writeStop_, and GaveUp tells a stop from a write
  // error.
  StoppableSteps steps(*options_.fileSteps, writeStop_);
  if (!WriteProfileText(target, text, steps, error))
    return steps.GaveUp() ? stopped() : Failed(status::kWriteFailed, error);
  // reads_ is told of the write with the outline taken alongside the text.
  reads_.Wrote(target, text, std::move(outline));
  lastError_.Set({});
  return status::kOk;
}

int QXServer::GetLastErrorText(std::string& text) {
  text = lastError_.Get();
  return status::kOk;
}

int QXServer::LoadDerateFile(const char* path, int flag) {
  std::string error;
  const int result = derate_.Load(path, flag, error);
  // The derate call's error text, empty or not, becomes the last error, so a success clears it.
  lastError_.Set(std::move(error));
  return result;
}

int QXServer::SaveDerateFile(const char* path) {
  std::string error;
  const int result = derate_.Save(path, *options_.fileSteps, error);
  // As with the load, the save's text replaces the last error either way.
  lastError_.Set(std::move(error));
  return result;
}

std::unique_ptr<IQXServer> CreateServer(ServerOptions options) {
  return std::make_unique<QXServer>(std::move(options));
}

}  // namespace corvant::server
