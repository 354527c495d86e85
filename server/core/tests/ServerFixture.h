/*
 * Gives each server test a temporary folder holding filter/filter.cir, a fake design source that
 * knows that netlist and three simulation profiles, and a profile path filter/filter.qxp that is
 * not yet written. Options() puts the fixture's shared design source, the FailingSteps object and
 * an engine factory into ServerOptions. Because these are shared, a test can set optimizerRun or
 * steps->failing before or after MakeServer and the server sees the change. The scripted plotter
 * records each store as operation and path in plotterCalls. The scripted optimizer runs
 * optimizerRun, or returns 0 at once when none is set.
 */
#pragma once
// A server over a design folder in a temporary folder, with a fake design
// source, scripted engines and file-system steps a test can make fail.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "server/core/ServerOptions.h"
#include "server/interface/IQXServer.h"
#include "server/fake/FakeDesignSource.h"
#include "server/fake/ScriptedEngines.h"

namespace corvant::server::testing {

// Fails one chosen step of a safe save, as a full disk or a lost device would.
class FailingSteps : public platform::ReplaceSteps {
 public:
  // kNone, the default, lets every step pass. Only the one step equal to failing fails, so a test
  // that sets failing must set it back to kNone before it can write again.
  enum Step { kNone, kCreate, kWrite, kSync, kClose, kRename, kSyncFolder };
  Step failing = kNone;

  // A failed create answers -1 and sets the Win32 last error to ERROR_DISK_FULL, while the other
  // steps set errno through Passes, so each of the two error paths gets exercised.
  int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) override {
    if (failing != kCreate) return ReplaceSteps::CreateTemporary(folder, prefix, path);
    SetLastError(ERROR_DISK_FULL);
    return -1;
  }
  // Passes is checked first, so on the failing step the real write, sync, rename or folder sync is
  // never made.
  bool Write(int fd, std::string_view text) override { return Passes(kWrite) && ReplaceSteps::Write(fd, text); }
  bool Sync(int fd) override { return Passes(kSync) && ReplaceSteps::Sync(fd); }
  // The real close runs before the check, so the descriptor is released even when the close is
  // reported as failed and no handle stays open on the temporary file.
  bool Close(int fd) override {
    bool closed = ReplaceSteps::Close(fd);
    return Passes(kClose) && closed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return Passes(kRename) && ReplaceSteps::Rename(from, to);
  }
  bool SyncFolder(const std::string& folder) override { return Passes(kSyncFolder) && ReplaceSteps::SyncFolder(folder); }

 private:
  // Sets errno to EIO only on the chosen step, so the server has an error number to put into its
  // failure text.
  bool Passes(Step step) const {
    if (step != failing) return true;
    errno = EIO;
    return false;
  }
};

// The text of the server's last failure.
inline std::string LastError(IQXServer& server) {
  std::string text;
  server.GetLastErrorText(text);
  return text;
}

class ServerFixture : public ::testing::Test {
 protected:
  // Runs before each test. The netlist exists on disk, but its parsed design comes from
  // fake::SampleDesign. The profiles are registered in the fake with values that the profile tests
  // read back, e.g. dcin with kind 1 and extra text vin.
  void SetUp() override {
    designFolder = folder / "filter";
    netlist = folder.WriteFile("filter/filter.cir", "* filter\n").string();
    designs->SetDesign(netlist, fake::SampleDesign());
    designs->SetProfiles(designFolder.string(),
                         {{"tran", "tran.sim", (designFolder / "tran.sim").string(), "tran.sim", 0, ""},
                          {"ac", "ac.sim", (designFolder / "ac.sim").string(), "ac.sim", 2, ""},
                          {"dcin", "dcin.sim", (designFolder / "dcin.sim").string(), "dcin.sim", 1, "vin"}});
    // profilePath is not written here, so each test decides whether that file exists.
    profilePath = (designFolder / "filter.qxp").string();
  }

  ServerOptions Options() {
    ServerOptions options;
    options.designs = designs;
    options.fileSteps = steps;
    // The factory builds new engines on each call. Both engines capture this, so they read
    // optimizerRun and append to plotterCalls at run time, and the fixture must outlive every
    // server it makes.
    options.engines = [this] {
      EngineSet engines;
      auto optimizer = std::make_unique<fake::ScriptedEngine>();
      // optimizerRun is read when a run starts, not when the server is made, so a test may set it
      // after MakeServer.
      optimizer->run = [this](EngineContext& context) { return optimizerRun ? optimizerRun(context) : 0; };
      engines.optimizer = std::move(optimizer);
      auto plotter = std::make_unique<fake::ScriptedPPlotEngine>();
      plotter->onStore = [this](const std::string& operation, const std::string& path, int) {
        plotterCalls.push_back(operation + " " + path);
        return 0;
      };
      engines.parametricPlot = std::move(plotter);
      return engines;
    };
    return options;
  }
  // Each call makes an independent server that shares the fixture's design source and file steps.
  std::unique_ptr<IQXServer> MakeServer() { return CreateServer(Options()); }

  corvant::testing::TempDir folder;
  std::filesystem::path designFolder;
  std::string netlist;
  std::string profilePath;
  // Shared ownership lets the server and the test hold the same fake and the same steps object.
  std::shared_ptr<fake::FakeDesignSource> designs = std::make_shared<fake::FakeDesignSource>();
  std::shared_ptr<FailingSteps> steps = std::make_shared<FailingSteps>();
  std::function<int(EngineContext&)> optimizerRun;
  std::vector<std::string> plotterCalls;
};

}  // namespace corvant::server::testing
