/*
 * Implements the fake server, profile object, design properties, curve-fit reader, alias and
 * simulation data objects that tests install in place of the real ones. Each derives privately
 * from FakePart: a method first records itself through Call, which returns the status the test set
 * for that name or status::kOk, and only then takes the shared data lock and answers from FakeData
 * when that status is zero. The server object owns its five controllers, its profile object,
 * design properties and derate editor, and reports its construction and destruction to the
 * FakeServer so tests can count live servers.
 */
#include "server/fake/FakeObjects.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/OptimizerData.h"
#include "server/datamodel/PageSetupData.h"
#include "server/datamodel/SensitivityData.h"
#include "server/datamodel/SmokeData.h"
#include "server/design/SpiceText.h"
#include "server/engines/smoke/DerateEditing.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::fake {

namespace {

// Numbers are recorded as decimal text, since every recorded argument is a string.
std::string LongText(long value) { return std::to_string(value); }
// A null C string is recorded and matched as an empty string.
const char* Given(const char* text) { return text == nullptr ? "" : text; }

class FakeProfileObject : public IQXProfileObject, FakePart {
 public:
  using FakePart::FakePart;
  // The path is only joined, not looked up, so no data lock is taken: "runs" and "a.dat" give
  // "runs/a.dat".
  int GetDataFilePath(const std::string& directory, const std::string& fileName, std::string& path) override {
    int status = Call("ProfileObject.GetDataFilePath", {directory, fileName});
    if (status == 0) path = directory + "/" + fileName;
    return status;
  }
  // A kind with no entry in filePaths gives kBadArguments even when the recorded call succeeded.
  int GetFilePath(int kind, std::string& path) override {
    int status = Call("ProfileObject.GetFilePath", {LongText(kind)});
    auto lock = Lock();
    if (status != 0) return status;
    auto found = Data().filePaths.find(kind);
    if (found == Data().filePaths.end()) return status::kBadArguments;
    path = found->second;
    return 0;
  }
  // With dataRoot "/tmp/d" and profile "tran" the directory is "/tmp/d/tran".
  int GetDataDirectory(const std::string& simulationProfile, std::string& directory) override {
    int status = Call("ProfileObject.GetDataDirectory", {simulationProfile});
    auto lock = Lock();
    if (status == 0) directory = Data().dataRoot + "/" + simulationProfile;
    return status;
  }
  // Problems are keyed by "directory/fileName"; a failed call or a file with no entry sets problem
  // to empty text, so the caller always gets a string back.
  int CheckDataFile(const std::string& directory, const std::string& fileName, std::string& problem) override {
    int status = Call("ProfileObject.CheckDataFile", {directory, fileName});
    auto lock = Lock();
    auto found = Data().dataFileProblems.find(directory + "/" + fileName);
    problem = status == 0 && found != Data().dataFileProblems.end() ? found->second : std::string();
    return status;
  }
  // Every recorded problem is returned with its file key dropped; the list is cleared first, so a
  // failed call yields an empty list.
  int GetDataFileProblems(std::vector<std::string>& problems) override {
    int status = Call("ProfileObject.GetDataFileProblems");
    auto lock = Lock();
    problems.clear();
    if (status == 0)
      for (const auto& [file, problem] : Data().dataFileProblems) problems.push_back(problem);
    return status;
  }
  int GetRunDataFiles(std::vector<QXRunDataFile>& files) override {
    int status = Call("ProfileObject.GetRunDataFiles");
    auto lock = Lock();
    files = status == 0 ? Data().runDataFiles : std::vector<QXRunDataFile>();
    return status;
  }
};

// Serves the parts of the design in FakeData, matching part and property names without regard to
// case.
class FakeDesignProperties : public IQXDesignProperties, FakePart {
 public:
  using FakePart::FakePart;
  int GetParts(std::vector<std::string>& parts) override {
    int status = Call("Design.GetParts");
    auto lock = Lock();
    if (status != 0) return status;
    parts.clear();
    for (const DesignPartInfo& part : Data().design.parts) parts.push_back(part.name);
    return 0;
  }
  int GetProperties(const std::string& part, std::vector<std::string>& properties) override {
    return WithPart("Design.GetProperties", {part}, part, [&](const DesignPartInfo& found) {
      properties.clear();
      for (const DesignPropertyInfo& property : found.properties) properties.push_back(property.name);
      return 0;
    });
  }
  // The six values come in the order value, minimum, maximum, tolerance, distribution, source; a
  // known part without that property gives kBadArguments.
  int GetPropertyValues(const std::string& part, const std::string& property,
                        std::vector<std::string>& values) override {
    return WithPart("Design.GetPropertyValues", {part, property}, part, [&](const DesignPartInfo& found) {
      for (const DesignPropertyInfo& entry : found.properties) {
        if (!EqualsNoCase(entry.name, property)) continue;
        values = {entry.value, entry.minimum, entry.maximum, entry.tolerance, entry.distribution, entry.source};
        return 0;
      }
      return status::kBadArguments;
    });
  }
  int GetPartKind(const std::string& part, std::string& kind) override {
    return WithPart("Design.GetPartKind", {part}, part, [&](const DesignPartInfo& found) {
      kind = found.kind;
      return 0;
    });
  }

 private:
  // Records the call, returns a set failure before searching, then hands the first part whose name
  // matches ignoring case to use and returns what use returns; the lock is held while use reads
  // the part, and no match gives kBadArguments.
  template <class Use>
  int WithPart(const std::string& call, std::vector<std::string> arguments, const std::string& part, Use use) {
    int status = Call(call, std::move(arguments));
    auto lock = Lock();
    if (status != 0) return status;
    for (const DesignPartInfo& candidate : Data().design.parts) {
      if (EqualsNoCase(candidate.name, part)) return use(candidate);
    }
    return status::kBadArguments;
  }
};

class FakeServerObject : public IQXServer, FakePart {
 public:
  // The controllers come from the factory functions and the profile and design objects share this
  // server; the count goes up only after every member is built, and the destructor takes it back
  // down, so ServersAlive follows live objects.
  explicit FakeServerObject(FakeServer& server)
      : FakePart(server),
        optimizer_(MakeFakeOptimizer(server)),
        sensitivity_(MakeFakeSensitivity(server)),
        monteCarlo_(MakeFakeMonteCarlo(server)),
        smoke_(MakeFakeSmoke(server)),
        parametricPlot_(MakeFakePPlot(server)),
        profileObject_(server),
        design_(server) {
    server.CountServer(1);
  }
  ~FakeServerObject() override { Server().CountServer(-1); }

  int QueryDesignValue(int& value) override { return GetNumber("Server.QueryDesignValue", value, Data().designValue); }
  // The controller pointers stay owned by this object and are valid only while it lives.
  IQXSensitivityController* GetSensitivityController() override { return sensitivity_.get(); }
  IQXOptimizerController* GetOptimizerController() override { return optimizer_.get(); }
  IQXSmokeController* GetSmokeController() override { return smoke_.get(); }
  IQXMonteCarloController* GetMonteCarloController() override { return monteCarlo_.get(); }
  IQXPPlotController* GetPPlotController() override { return parametricPlot_.get(); }
  IQXProfileObject* GetProfileObject() override { return &profileObject_; }
  // The recorded status is ignored here; the answer comes only from profileOpen.
  bool IsProfileOpen() override {
    Call("Server.IsProfileOpen");
    auto lock = Lock();
    return Data().profileOpen;
  }
  int GetOptimizerEngineData(std::vector<COptEngineData*>& list) override {
    int status = Call("Server.GetOptimizerEngineData");
    auto lock = Lock();
    if (status == 0) list = Data().profile.optimizer.engines.Pointers();
    return status;
  }
  // The caller gets the address of the stored settings, so writes through it change the fake data
  // directly.
  int GetMonteCarloSettings(CMonteSettings*& settings) override {
    return Hand("Server.GetMonteCarloSettings", Data().profile.monteCarlo.settings, settings);
  }
  int GetSensitivitySettings(CSensSettings*& settings) override {
    return Hand("Server.GetSensitivitySettings", Data().profile.sensitivity.settings, settings);
  }
  int GetSmokeSettings(CSmokeSettings*& settings) override {
    return Hand("Server.GetSmokeSettings", Data().profile.smoke.settings, settings);
  }
  int GetSimulationProfiles(std::vector<CProfileData*>& list) override {
    int status = Call("Server.GetSimulationProfiles");
    auto lock = Lock();
    if (status == 0) list = Data().simulationProfiles.Pointers();
    return status;
  }
  int SetOptimizerEngineData(const std::vector<COptEngineData*>& list) override {
    int status = Call("Server.SetOptimizerEngineData", {LongText(static_cast<long>(list.size()))});
    auto lock = Lock();
    if (status == 0) Data().profile.optimizer.engines = ObjectList<COptEngineData>::CopyOf(list);
    return status;
  }
  // A null settings pointer with a zero status is accepted and changes nothing.
  int SetMonteCarloSettings(const CMonteSettings* settings) override {
    return Take("Server.SetMonteCarloSettings", settings, Data().profile.monteCarlo.settings);
  }
  int SetSensitivitySettings(const CSensSettings* settings) override {
    return Take("Server.SetSensitivitySettings", settings, Data().profile.sensitivity.settings);
  }
  int SetSmokeSettings(const CSmokeSettings* settings) override {
    return Take("Server.SetSmokeSettings", settings, Data().profile.smoke.settings);
  }
  int GetPageSetup(CPageSetupData*& page) override {
    return Hand("Server.GetPageSetup", Data().profile.pageSetup, page);
  }
  int SetPageSetup(const CPageSetupData* page) override {
    return Take("Server.SetPageSetup", page, Data().profile.pageSetup);
  }
  int SetCurrentEngine(int engine) override { return SetNumber("Server.SetCurrentEngine", engine, Data().currentEngine); }
  int GetCurrentEngine(int& engine) override { return GetNumber("Server.GetCurrentEngine", engine, Data().currentEngine); }
  // The run is an index into the optimizer runs: with two runs, -1 or 2 give kBadArguments.
  int GetRunEngine(int run, int& engine) override {
    int status = Call("Server.GetRunEngine", {LongText(run)});
    auto lock = Lock();
    const auto& runs = Data().profile.optimizer.runs;
    if (status != 0) return status;
    if (run < 0 || static_cast<std::size_t>(run) >= runs.size()) return status::kBadArguments;
    engine = runs[static_cast<std::size_t>(run)].engine;
    return 0;
  }
  int SetCurveFitErrorMode(int mode) override {
    return SetNumber("Server.SetCurveFitErrorMode", mode, Data().curveFitErrorMode);
  }
  int GetCurveFitErrorMode(int& mode) override {
    return GetNumber("Server.GetCurveFitErrorMode", mode, Data().curveFitErrorMode);
  }
  // The save mode itself is returned, not a status, so a status the test set is ignored and an
  // unknown kind reads as 0.
  int GetSaveMode(int kind) override {
    Call("Server.GetSaveMode", {LongText(kind)});
    auto lock = Lock();
    DataCollection* collection = Collection(kind);
    return collection == nullptr ? 0 : collection->saveMode;
  }
  int SetSaveMode(int kind, int mode) override {
    int status = Call("Server.SetSaveMode", {LongText(kind), LongText(mode)});
    auto lock = Lock();
    DataCollection* collection = Collection(kind);
    if (status == 0 && collection != nullptr) collection->saveMode = mode;
    return status;
  }
  // As with the save mode, the recorded status is ignored and an unknown kind reads as false.
  bool GetFilterNodes(int kind) override {
    Call("Server.GetFilterNodes", {LongText(kind)});
    auto lock = Lock();
    DataCollection* collection = Collection(kind);
    return collection != nullptr && collection->filterNodes;
  }
  int SetFilterNodes(int kind, bool filter) override {
    int status = Call("Server.SetFilterNodes", {LongText(kind), filter ? "true" : "false"});
    auto lock = Lock();
    DataCollection* collection = Collection(kind);
    if (status == 0 && collection != nullptr) collection->filterNodes = filter;
    return status;
  }
  // The path and then each profile name in order are the recorded arguments; nothing in the data
  // changes.
  int OpenProfileWithList(const std::string& path, const std::vector<std::string>& profiles) override {
    std::vector<std::string> arguments{path};
    arguments.insert(arguments.end(), profiles.begin(), profiles.end());
    return Call("Server.OpenProfileWithList", std::move(arguments));
  }
  int OpenProfileFile(const std::string& path) override { return Call("Server.OpenProfileFile", {path}); }
  int CheckProfileFile(const std::string& path) override { return Call("Server.CheckProfileFile", {path}); }
  int CopyProfileFile(const std::string& path, const std::string& copyPath) override {
    return Call("Server.CopyProfileFile", {path, copyPath});
  }
  int SetSavedDataFolder(const std::string& folder) override { return Call("Server.SetSavedDataFolder", {folder}); }
  // The fake reads and writes no file: nothing of its own asks the questions.
  void SetReadStop(std::function<bool()>) override {}
  void SetWriteStop(std::function<bool()>) override {}
  // The profile names themselves are the recorded arguments, so tests can check the exact list
  // sent.
  int SetSimulationProfileList(const std::vector<std::string>& profiles) override {
    int status = Call("Server.SetSimulationProfileList", profiles);
    auto lock = Lock();
    if (status == 0) Data().profile.simulationProfiles = profiles;
    return status;
  }
  // A null path is recorded as "(none)" so it can be told apart from an empty one.
  int WriteProfile(const char* path) override { return Call("Server.WriteProfile", {path == nullptr ? "(none)" : path}); }
  IQXDesignProperties* GetDesignProperties() override { return &design_; }
  // The stored text is returned whatever status the test set for this call.
  int GetLastErrorText(std::string& text) override {
    int status = Call("Server.GetLastErrorText");
    auto lock = Lock();
    text = Data().lastErrorText;
    return status;
  }
  // Derate files are loaded and saved for real, unless the test set a
  // status for the call; a failure's text becomes the last error text.
  int LoadDerateFile(const char* path, int flag) override {
    int status = Call("Server.LoadDerateFile", {path == nullptr ? "(none)" : path, LongText(flag)});
    // A status the test set is returned without calling derate_, so the file is neither read nor
    // changed.
    return status != 0 ? status : Derate([&](std::string& error) { return derate_.Load(path, flag, error); });
  }
  int SaveDerateFile(const char* path) override {
    int status = Call("Server.SaveDerateFile", {path == nullptr ? "(none)" : path});
    return status != 0 ? status : Derate([&](std::string& error) { return derate_.Save(path, error); });
  }
  IQXDerate* GetDerateObject() override { return derate_.Object(); }

 private:
  // Only an address is taken, so no lock is needed; the caller then reads and writes the object
  // itself.
  template <class T>
  int Hand(const std::string& call, T& object, T*& out) {
    int status = Call(call);
    if (status == 0) out = &object;
    return status;
  }
  // Copies the caller's object into the fake data under the lock; the caller keeps ownership of
  // its own object.
  template <class T>
  int Take(const std::string& call, const T* object, T& target) {
    int status = Call(call);
    auto lock = Lock();
    if (status == 0 && object != nullptr) target = *object;
    return status;
  }
  // The value is recorded as the call's argument and stored only when the call succeeds.
  int SetNumber(const std::string& call, int value, int& target) {
    int status = Call(call, {LongText(value)});
    auto lock = Lock();
    if (status == 0) target = value;
    return status;
  }
  int GetNumber(const std::string& call, int& value, const int& source) {
    int status = Call(call);
    auto lock = Lock();
    if (status == 0) value = source;
    return status;
  }
  // The step does its file work before the lock is taken; only a failure's text is stored, so
  // success leaves any earlier last error text in place.
  template <class Step>
  int Derate(Step step) {
    std::string error;
    const int status = step(error);
    auto lock = Lock();
    if (status != 0) Data().lastErrorText = error;
    return status;
  }
  // Kind 0 is the optimizer, 1 sensitivity and 2 Monte Carlo; any other kind gives null, which the
  // save-mode and filter-node methods treat as nothing to read or change. The result points into
  // the data, so callers hold the lock while using it.
  DataCollection* Collection(int kind) {
    switch (kind) {
      case 0:
        return &Data().profile.optimizer.dataCollection;
      case 1:
        return &Data().profile.sensitivity.dataCollection;
      case 2:
        return &Data().profile.monteCarlo.dataCollection;
      default:
        return nullptr;
    }
  }

  std::unique_ptr<IQXOptimizerController> optimizer_;
  std::unique_ptr<IQXSensitivityController> sensitivity_;
  std::unique_ptr<IQXMonteCarloController> monteCarlo_;
  std::unique_ptr<IQXSmokeController> smoke_;
  std::unique_ptr<IQXPPlotController> parametricPlot_;
  FakeProfileObject profileObject_;
  FakeDesignProperties design_;
  DerateEditing derate_;
};

// Serves file lines from curveFitLines by exact path; a path with no entry gives
// kCurveFitUnreadable rather than kBadArguments.
class FakeCurveFit : public IQXMdpHeader, FakePart {
 public:
  using FakePart::FakePart;
  int ReadFileLines(const std::string& path, std::vector<std::string>& lines) override {
    int status = Call("CurveFit.ReadFileLines", {path});
    auto lock = Lock();
    if (status != 0) return status;
    auto found = Data().curveFitLines.find(path);
    if (found == Data().curveFitLines.end()) return status::kCurveFitUnreadable;
    lines = found->second;
    return 0;
  }
  int WriteConvertedFile(const std::string& path, const std::string& convertedPath) override {
    return Call("CurveFit.WriteConvertedFile", {path, convertedPath});
  }
};

// Open copies the design's devices into devices_, and GetDevice returns pointers into that copy,
// which stay valid only until the next Open or Close clears it.
class FakeAlias : public IQXAlias, FakePart {
 public:
  using FakePart::FakePart;
  // The devices are dropped before the call is recorded, so even a Close the test made fail leaves
  // none.
  int Close(int release) override {
    devices_.clear();
    return Call("Alias.Close", {LongText(release)});
  }
  int Open(const char* path, const char* mode) override {
    int status = Call("Alias.Open", {Given(path), Given(mode)});
    auto lock = Lock();
    if (status != 0) return status;
    devices_.clear();
    for (const DesignDeviceInfo& device : Data().design.devices) {
      devices_.push_back({device.name, device.pins, device.nodes});
    }
    return 0;
  }
  // The recorded status is ignored; a name matched ignoring case returns its device, and no match,
  // or no Open yet, returns null.
  const QXAliasDevice* GetDevice(const char* name, int flags) override {
    Call("Alias.GetDevice", {Given(name), LongText(flags)});
    for (const QXAliasDevice& device : devices_) {
      if (EqualsNoCase(device.name, Given(name))) return &device;
    }
    return nullptr;
  }
  // Lists from GetDevicePins and GetNames are made with new, and this deletes them.
  void FreeList(QXAliasList* list) override {
    Call("Alias.FreeList");
    delete list;
  }
  // A status the test set wins over a null device; on success the caller gets two new lists to
  // release through FreeList.
  int GetDevicePins(const QXAliasDevice* device, QXAliasList*& pins, QXAliasList*& nodes) override {
    int status = Call("Alias.GetDevicePins", {device == nullptr ? "" : device->name});
    if (status != 0) return status;
    if (device == nullptr) return status::kBadArguments;
    pins = new QXAliasList(device->pins);
    nodes = new QXAliasList(device->nodes);
    return 0;
  }
  // kDevices lists the device names; any other category splits the nodes by whether every
  // character is a digit, so with the sample design kNumberedNodes gives "7" and the rest gives
  // "in" and "out". An empty node name counts as numbered.
  int GetNames(int category, QXAliasList*& names) override {
    int status = Call("Alias.GetNames", {LongText(category)});
    auto lock = Lock();
    if (status != 0) return status;
    auto list = std::make_unique<QXAliasList>();
    if (category == kDevices) {
      for (const DesignDeviceInfo& device : Data().design.devices) list->push_back(device.name);
    } else {
      for (const std::string& node : Data().design.nodes) {
        bool numbered = std::all_of(node.begin(), node.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
        if (numbered == (category == kNumberedNodes)) list->push_back(node);
      }
    }
    names = list.release();
    return 0;
  }
  // The alias is copied with its terminating null into a new[] buffer, which FreeString releases
  // with delete[]; an unknown name gives kBadArguments.
  int GetAlias(const char* name, char*& alias) override {
    int status = Call("Alias.GetAlias", {Given(name)});
    auto lock = Lock();
    if (status != 0) return status;
    auto found = Data().aliases.find(Given(name));
    if (found == Data().aliases.end()) return status::kBadArguments;
    alias = new char[found->second.size() + 1];
    std::memcpy(alias, found->second.c_str(), found->second.size() + 1);
    return 0;
  }
  void FreeString(char* text) override {
    Call("Alias.FreeString");
    delete[] text;
  }

 private:
  std::vector<QXAliasDevice> devices_;
};

// Open only records its call; GetRunSection answers from runSections and gives kBadArguments for a
// run with no entry.
class FakeSimData : public IQXSimData, FakePart {
 public:
  using FakePart::FakePart;
  int Open(const char* path, const char* mode) override { return Call("SimData.Open", {Given(path), Given(mode)}); }
  int GetRunSection(int run, int& section) override {
    int status = Call("SimData.GetRunSection", {LongText(run)});
    auto lock = Lock();
    if (status != 0) return status;
    auto found = Data().runSections.find(run);
    if (found == Data().runSections.end()) return status::kBadArguments;
    section = found->second;
    return 0;
  }
};

}  // namespace

// Each call makes a new object that keeps a reference to the given FakeServer, which must outlive
// it.
IQXServer* MakeFakeServer(FakeServer& server) { return new FakeServerObject(server); }
IQXMdpHeader* MakeFakeCurveFit(FakeServer& server) { return new FakeCurveFit(server); }
IQXAlias* MakeFakeAlias(FakeServer& server) { return new FakeAlias(server); }
IQXSimData* MakeFakeSimData(FakeServer& server) { return new FakeSimData(server); }

}  // namespace corvant::server::fake
