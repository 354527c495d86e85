#pragma once
// A server for an engine's tests: a design folder in a temporary folder with
// a netlist and simulation profiles, an analysis profile naming it, the
// engines under test and a computed simulator (FunctionSimulator) whose runs
// the test counts. Runs are started and awaited through the server's
// controllers, as the program does. The profile may be given as the file
// holds it, and the files the engines keep may be written through steps of
// the test's (a full disk).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/NetlistDesignSource.h"
#include "server/core/ServerOptions.h"
#include "server/interface/QXStatus.h"
#include "server/simfake/FunctionSimulator.h"

namespace corvant::server::testing {

class EngineServer {
 public:
  // `files`: the design folder's files besides the netlist, by name
  // ("tran.sim" and the like).
  static constexpr const char* kProfile = "{\"format\": 1, \"design\": \"design.cir\"}";

  EngineServer(const std::string& netlist, const std::map<std::string, std::string>& files,
               std::function<EngineSet()> engines, FunctionSimulator::RunFunction run, int threads = 1,
               const std::string& profile = kProfile,
               std::shared_ptr<platform::ReplaceSteps> fileSteps = std::make_shared<platform::ReplaceSteps>())
      : simulator_(std::make_shared<FunctionSimulator>(std::move(run), threads)) {
    netlistPath_ = folder_.WriteFile("design/design.cir", netlist).string();
    for (const auto& [name, text] : files) folder_.WriteFile("design/" + name, text);
    profilePath_ = folder_.WriteFile("design/analysis.qxp", profile).string();
    ServerOptions options;
    options.designs = std::make_shared<NetlistDesignSource>();
    options.engines = std::move(engines);
    options.simulator = [simulator = simulator_] { return simulator; };
    options.fileSteps = std::move(fileSteps);
    server_ = CreateServer(std::move(options));
    EXPECT_EQ(server_->OpenProfileFile(profilePath_), 0);
  }

  IQXServer& Server() { return *server_; }
  FunctionSimulator& Simulator() { return *simulator_; }
  const std::string& ProfilePath() const { return profilePath_; }
  std::filesystem::path Folder() const { return folder_ / "design"; }

  // Starts the controller's analysis and waits (bounded) for its 10119; the
  // recorder gets every code and text, and no more once this returns.
  template <class Controller>
  static bool RunToEnd(Controller& controller, CallbackRecorder& recorder) {
    Listen(controller, &recorder);
    bool ended = controller.Start(1, 0) == 0 && recorder.WaitFor(status::kComplete);
    Listen(controller, nullptr);
    return ended;
  }
  // Sends the controller's codes and texts to the recorder; null: nowhere.
  template <class Controller>
  static void Listen(Controller& controller, CallbackRecorder* recorder) {
    controller.SetProgressCallback(recorder ? &CallbackRecorder::OnProgress : nullptr, recorder);
    controller.SetTextCallback(recorder ? &CallbackRecorder::OnText : nullptr, recorder);
  }

 private:
  corvant::testing::TempDir folder_;
  std::shared_ptr<FunctionSimulator> simulator_;
  std::string netlistPath_;
  std::string profilePath_;
  std::unique_ptr<IQXServer> server_;
};

}  // namespace corvant::server::testing
