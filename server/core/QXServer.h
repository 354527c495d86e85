#pragma once
// The analysis server: the open profile in its store, the settings calls,
// the profile object, the design-properties object and the five controllers.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "server/control/DesignCache.h"
#include "server/control/MonteCarloController.h"
#include "server/control/OptimizerController.h"
#include "server/control/PPlotController.h"
#include "server/control/SensitivityController.h"
#include "server/control/SmokeController.h"
#include "server/core/DesignProperties.h"
#include "server/core/LastErrorText.h"
#include "server/core/ProfileObject.h"
#include "server/core/ServerOptions.h"
#include "server/datamodel/ProfileData.h"
#include "server/engines/smoke/DerateEditing.h"
#include "server/profile/ProfileReads.h"
#include "server/profile/ProfileStore.h"

namespace corvant::server {

class QXServer : public IQXServer {
 public:
  explicit QXServer(ServerOptions options);
  ~QXServer() override;

  int QueryDesignValue(int& value) override;
  IQXSensitivityController* GetSensitivityController() override { return &sensitivity_; }
  IQXOptimizerController* GetOptimizerController() override { return &optimizer_; }
  IQXSmokeController* GetSmokeController() override { return &smoke_; }
  IQXMonteCarloController* GetMonteCarloController() override { return &monteCarlo_; }
  IQXPPlotController* GetPPlotController() override { return &parametricPlot_; }
  IQXProfileObject* GetProfileObject() override { return &profileObject_; }
  bool IsProfileOpen() override;
  int GetOptimizerEngineData(std::vector<COptEngineData*>& list) override;
  int GetMonteCarloSettings(CMonteSettings*& settings) override;
  int GetSensitivitySettings(CSensSettings*& settings) override;
  int GetSmokeSettings(CSmokeSettings*& settings) override;
  int GetSimulationProfiles(std::vector<CProfileData*>& list) override;
  int SetOptimizerEngineData(const std::vector<COptEngineData*>& list) override;
  int SetMonteCarloSettings(const CMonteSettings* settings) override;
  int SetSensitivitySettings(const CSensSettings* settings) override;
  int SetSmokeSettings(const CSmokeSettings* settings) override;
  int GetPageSetup(CPageSetupData*& page) override;
  int SetPageSetup(const CPageSetupData* page) override;
  int SetCurrentEngine(int engine) override;
  int GetCurrentEngine(int& engine) override;
  int GetRunEngine(int run, int& engine) override;
  int SetCurveFitErrorMode(int mode) override;
  int GetCurveFitErrorMode(int& mode) override;
  int GetSaveMode(int kind) override;
  int SetSaveMode(int kind, int mode) override;
  bool GetFilterNodes(int kind) override;
  int SetFilterNodes(int kind, bool filter) override;
  int OpenProfileWithList(const std::string& path, const std::vector<std::string>& profiles) override;
  int OpenProfileFile(const std::string& path) override;
  int CheckProfileFile(const std::string& path) override;
  int CopyProfileFile(const std::string& path, const std::string& copyPath) override;
  int SetSavedDataFolder(const std::string& folder) override;
  void SetReadStop(std::function<bool()> stopped) override { readStop_ = std::move(stopped); }
  void SetWriteStop(std::function<bool()> stopped) override { writeStop_ = std::move(stopped); }
  int SetSimulationProfileList(const std::vector<std::string>& profiles) override;
  int WriteProfile(const char* path) override;
  IQXDesignProperties* GetDesignProperties() override { return &designProperties_; }
  int GetLastErrorText(std::string& text) override;
  int LoadDerateFile(const char* path, int flag) override;
  int SaveDerateFile(const char* path) override;
  IQXDerate* GetDerateObject() override { return derate_.Object(); }

 private:
  QXServer(ServerOptions options, EngineSet engines);
  EngineServices Services() { return {store_, designs_, simulator_, *options_.fileSteps}; }
  // Calls the function with an Access to the open profile; 10301 without one.
  template <class Function>
  int WithProfile(Function function);
  // Whether every simulation profile the profile at the native path names
  // is there; false with the text that says why not.
  bool CheckSimulationProfiles(const std::string& nativePath, const ProfileOutline& outline, std::string& error);
  // Makes the contents the open profile and answers 0.
  int Opened(std::string nativePath, ProfileContents contents);
  int Failed(int status, std::string text);
  // A read of a profile that failed: stopped (10104) when its stop answers
  // true, else unreadable (10339).
  int ReadFailed(std::string text);

  ServerOptions options_;
  LastErrorText lastError_;
  ProfileReads reads_;
  ReadStop readStop_;
  std::function<bool()> writeStop_;
  std::atomic<int> designValue_{0};
  ProfileStore store_;
  DesignCache designs_;
  SimulatorProvider simulator_;
  ProfileObject profileObject_;
  DesignProperties designProperties_;
  // The simulation profiles last answered; read and replaced under the store's lock.
  ObjectList<CProfileData> simulationProfiles_;
  // The derate file being edited; only the program's user-interface thread edits it.
  DerateEditing derate_;
  // The controllers come last, so their threads end before the rest goes.
  OptimizerController optimizer_;
  SensitivityController sensitivity_;
  MonteCarloController monteCarlo_;
  SmokeController smoke_;
  PPlotController parametricPlot_;
};

}  // namespace corvant::server
