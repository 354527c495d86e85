// The smoke engine through the server's smoke controller, on runs a function
// computes: 10 V peak at 1 kHz across a 100 ohm resistor and a capacitor,
// two periods. The resistor dissipates p(t) = (10 sin wt)^2 / 100 = sin^2 W:
// peak 1 W, average 1/2 W, RMS sqrt(3/8) = 0.6124 W.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "foundation/ini/SimulatorIni.h"
#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/NetlistDesignSource.h"
#include "server/core/ServerOptions.h"
#include "server/engines/smoke/SmokeAnalysis.h"
#include "server/interface/QXStatus.h"
#include "server/services/SimDataFile.h"
#include "server/simfake/FunctionSimulator.h"

namespace corvant::server {
namespace {

// There are four ratings in all: R1's pdm, rv and tmax and C1's cv. A completed check therefore
// yields four records.
constexpr const char* kNetlist =
    "smoke test\n"
    "V1 in 0 sin(0 10 1k)\n"
    "R1 in 0 100 ;@ pdm=1 rv=20 tmax=125\n"
    "C1 in 0 1u ;@ cv=16\n";

// The job is ignored, so every profile simulated gets this run. It has only v(in) and R1's power,
// with no currents or temperatures.
SimOutcome SineAcrossR1(const SimJob&) {
  SimOutcome outcome;
  WaveformVector time{"time", {}, {}}, voltage{"v(in)", {}, {}}, power{"@r1[p]", {}, {}};
  // 4001 points over 2 ms is a step of 0.5 us, or 1000 straight pieces per period, fine enough for
  // the tolerances the tests allow.
  const int points = 4001;
  for (int i = 0; i < points; ++i) {
    double t = 2e-3 * i / (points - 1);
    double v = 10 * std::sin(2 * std::numbers::pi * 1e3 * t);
    time.real.push_back(t);
    voltage.real.push_back(v);
    // p = v^2 / R with R = 100 ohm, so at the 10 V peak the power is 1 W.
    power.real.push_back(v * v / 100);
  }
  outcome.waveforms.scale = time;
  outcome.waveforms.vectors = {voltage, power};
  return outcome;
}

// Holds the getter values of one CSmokeResultsData, so they outlive the object, which Records
// deletes.
struct Record {
  std::string status;
  unsigned mask = 0;
  double rated = 0, derated = 0, peak = 0, average = 0, rms = 0, peakPercent = 0, averagePercent = 0,
         rmsPercent = 0;
};

class SmokeEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installation is the source tree's: its ini file and library folder.
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    folder_.WriteFile("smoke.cir", kNetlist);
    folder_.WriteFile("tran.sim", ".tran 1u 2m\n");
    folder_.WriteFile("ac.sim", ".ac dec 10 1 1k\n");
    // ac.sim is listed before tran.sim, so a started run must pass over a non-transient profile to
    // reach the first transient one.
    profilePath_ = folder_.WriteFile("smoke.qxp", R"({"format": 1, "design": "smoke.cir",
                                                    "simulationProfiles": ["ac.sim", "tran.sim"]})").string();
    MakeServer(SineAcrossR1);
  }

  // Builds a new server on a new simulator; tests call it again to swap in another run function.
  // The simulator factory returns simulator_ as it stands, so RunCount reads the simulator the
  // server actually used.
  void MakeServer(FunctionSimulator::RunFunction run) {
    simulator_ = std::make_shared<FunctionSimulator>(std::move(run));
    ServerOptions options;
    options.designs = std::make_shared<NetlistDesignSource>();
    options.simulator = [this] { return simulator_; };
    options.engines = [] {
      EngineSet engines;
      engines.smoke = std::make_unique<SmokeAnalysis>();
      return engines;
    };
    server_ = CreateServer(options);
    ASSERT_EQ(server_->OpenProfileFile(profilePath_), 0);
  }

  int Run(const char* profile, const char* derateFile) {
    // Zeroed so that a run writing no message leaves errorText_ empty.
    char text[1024] = {};
    int result = server_->GetSmokeController()->Run(profile, text, sizeof text, derateFile);
    errorText_ = text;
    return result;
  }

  // Keys join reference and keyword, e.g. "R1 PDM"; the keywords come back upper case although the
  // netlist writes them lower case. Each result object is released with deleteObject once its
  // values are copied.
  std::map<std::string, Record> Records() {
    std::vector<CSmokeResultsData*> list;
    EXPECT_EQ(server_->GetSmokeController()->GetResults(list), 0);
    std::map<std::string, Record> records;
    for (CSmokeResultsData* data : list) {
      std::string refDes, keyword;
      data->getRefDes(refDes);
      data->getKeyword(keyword);
      Record& r = records[refDes + " " + keyword];
      data->getErrorString(r.status);
      data->getMaxOpMask(r.mask);
      data->getMaxOpValue(r.rated);
      data->getPeakDeratedMax(r.derated);
      data->getPeakValue(r.peak);
      data->getAverageValue(r.average);
      data->getRMSValue(r.rms);
      data->getPeakPercent(r.peakPercent);
      data->getAveragePercent(r.averagePercent);
      data->getRMSPercent(r.rmsPercent);
      data->deleteObject();
    }
    return records;
  }

  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::TempDir folder_;
  std::string profilePath_;
  std::shared_ptr<FunctionSimulator> simulator_;
  std::unique_ptr<IQXServer> server_;
  std::string errorText_;
};

TEST_F(SmokeEngine, AResistorsPowerAgainstItsRatingDeratedByTheStandardFactor) {
  ASSERT_EQ(Run("tran.sim", "standard.drt"), 0) << errorText_;
  EXPECT_EQ(errorText_, "");
  auto records = Records();
  ASSERT_EQ(records.size(), 4u);

  // The standard derating of a resistor's power is 0.55: 0.55 W allowed.
  const Record& power = records["R1 PDM"];
  // Percentages are of the derated 0.55 W: peak 1 / 0.55 = 181.818 %, average 0.5 / 0.55 = 90.909
  // %, RMS 0.6124 / 0.55 = 111.35 %. Only the average is limited, so the peak's 181 % raises
  // nothing.
  EXPECT_EQ(power.rated, 1.0);
  EXPECT_DOUBLE_EQ(power.derated, 0.55);
  EXPECT_EQ(power.mask, 2u) << "a power rating limits the average";
  EXPECT_NEAR(power.peak, 1.0, 1e-6);
  EXPECT_NEAR(power.average, 0.5, 1e-6);
  EXPECT_NEAR(power.rms, std::sqrt(3.0 / 8), 1e-5);
  EXPECT_NEAR(power.peakPercent, 181.818, 1e-3);
  EXPECT_NEAR(power.averagePercent, 90.909, 1e-3);
  EXPECT_NEAR(power.rmsPercent, 111.35, 1e-2);
  EXPECT_EQ(power.status, "") << "the average is within the derated maximum";

  // Its voltage, 10 V peak, against 0.9 x 20 V.
  const Record& voltage = records["R1 RV"];
  // Mask 1 is the peak; 0.9 x 20 = 18 V is allowed, and 10 / 18 gives 55.6 %.
  EXPECT_EQ(voltage.mask, 1u);
  EXPECT_NEAR(voltage.peakPercent, 10 / 18.0 * 100, 1e-6);
  // The capacitor's, against 0.9 x 16 V.
  EXPECT_NEAR(records["C1 CV"].peakPercent, 10 / 14.4 * 100, 1e-6);
  // C1 sees the whole sine, whose RMS is 10 / sqrt 2 = 7.071 V.
  EXPECT_NEAR(records["C1 CV"].rms, 10 / std::sqrt(2.0), 1e-4);
  EXPECT_EQ(records["R1 TMAX"].mask, 0u);
  EXPECT_EQ(records["R1 TMAX"].status, "Warning: not checked: the simulation gives no temperatures.");

  // The run is kept where the program's data check looks for it.
  std::string directory, dataFile;
  // The data file is found through the profile object in tran.sim's data directory. It must hold
  // exactly one run with R1's power, and be no older than the file the profile returns for that
  // index.
  IQXProfileObject* files = server_->GetProfileObject();
  ASSERT_EQ(files->GetDataDirectory("tran.sim", directory), 0);
  ASSERT_EQ(files->GetDataFilePath(directory, kSmokeDataFile, dataFile), 0);
  std::vector<SimDataRun> runs;
  std::string error;
  ASSERT_TRUE(ReadSimData(dataFile, runs, error)) << error;
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].waveforms.Find("@r1[p]"), nullptr);
  std::string netlist;
  ASSERT_EQ(files->GetFilePath(5, netlist), 0);
  EXPECT_GE(std::filesystem::last_write_time(dataFile), std::filesystem::last_write_time(netlist));
}

TEST_F(SmokeEngine, WithoutDeratingThePercentagesAreOfTheRating) {
  // The profile is also found by its name without extension. With no derate file the derated
  // maximum is the 1 W rating, so the average is 0.5 / 1 = 50 %.
  ASSERT_EQ(Run("tran", nullptr), 0) << errorText_;
  auto records = Records();
  EXPECT_EQ(records["R1 PDM"].derated, 1.0);
  EXPECT_NEAR(records["R1 PDM"].averagePercent, 50, 1e-4);
}

TEST_F(SmokeEngine, ACustomDerateFileAppliesItsFactorsAndItsErrorsNameTheLine) {
  std::string strict = folder_.WriteFile("strict.drt", "(\"FILE_TYPE\" \"Derate File\"\n"
                                                       "  (\"Tight\" (\"Category\" \"RES\") (\"PDM\" \"0.4\")))\n")
                           .string();
  // strict.drt limits RES power to 0.4 x 1 W, so the average is 0.5 / 0.4 = 125 %. That is only a
  // warning, since it is still below the 1 W rating.
  ASSERT_EQ(Run("tran.sim", strict.c_str()), 0) << errorText_;
  auto records = Records();
  EXPECT_DOUBLE_EQ(records["R1 PDM"].derated, 0.4);
  EXPECT_EQ(records["R1 PDM"].status, "Warning: above the derated maximum 0.4: average 125.0%.");
  EXPECT_EQ(records["R1 RV"].derated, 20.0) << "a factor the file lacks leaves the rating as it is";
  EXPECT_EQ(records["C1 CV"].derated, 16.0) << "so does a category it lacks";

  std::string broken = folder_.WriteFile("broken.drt", "(\"FILE_TYPE\" \"Derate File\"\n"
                                                       "  (\"Tight\" (\"Category\" \"RES\")\n"
                                                       "     (\"PDM\" \"0.4\" \"0.5\")))\n")
                           .string();
  // A factor followed by a second value is refused with 10360, and the message gives the file and
  // line; a missing file gives 10356.
  EXPECT_EQ(Run("tran.sim", broken.c_str()), 10360);
  EXPECT_NE(errorText_.find("broken.drt, line 3:"), std::string::npos) << errorText_;
  EXPECT_EQ(Run("tran.sim", (folder_ / "gone.drt").c_str()), 10356);
  EXPECT_NE(errorText_.find("was not found"), std::string::npos) << errorText_;
  // A device is there, but is no file to read: said so, at once.
  EXPECT_EQ(Run("tran.sim", "/dev/zero"), 10360);
  EXPECT_NE(errorText_.find("The derate file /dev/zero cannot be read: it is no regular file"), std::string::npos)
      << errorText_;
  // A folder is named a folder, not a FIFO or a device.
  std::filesystem::create_directory(folder_ / "folder.drt");
  EXPECT_EQ(Run("tran.sim", (folder_ / "folder.drt").c_str()), 10360);
  EXPECT_NE(
      errorText_.find("The derate file " + (folder_ / "folder.drt").string() + " cannot be read: it is a folder."),
      std::string::npos)
      << errorText_;
  // The failed runs leave the four records of the strict.drt run.
  EXPECT_EQ(Records().size(), 4u) << "a failed check keeps the records of the last one";
}

// The standard derating found as a FIFO on the library path is said to be
// no file to read, not to be missing.
TEST_F(SmokeEngine, AFifoInTheStandardDeratingsPlaceIsNamedForWhatItIs) {
  // The library path is set to folder/lib, both through TEVRAINIPATH and in the file
  // GetSimulatorIniPath names, so standard.drt is looked for there.
  const std::string text = "[TEVRA]\nLIBPATH=" + (folder_ / "lib").string() + "\n";
  platform::SetEnv("TEVRAINIPATH", folder_.WriteFile("Tevra.ini", text).string());
  const std::string ini = GetSimulatorIniPath();
  ASSERT_FALSE(ini.empty());
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::create_directories(folder_ / "lib");
  const std::string fifo = (folder_ / "lib" / "standard.drt").string();
  // Reading a FIFO could wait for a writer, so it must be refused by its kind; RunCount 0 shows
  // this happens before any simulation.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Run("tran.sim", "standard.drt"), 10360);
  EXPECT_EQ(errorText_,
            "The derate file " + fifo + " cannot be read: it is no regular file (a FIFO, a device or a socket).");
  EXPECT_EQ(simulator_->RunCount(), 0u);
}

TEST_F(SmokeEngine, AStartedRunChecksTheFirstTransientProfileAsTheSettingsDerateIt) {
  CSmokeSettings settings;
  // DerateType "2" with SelectedFileIndex "1" picks CustomFile1, half.drt. CustomFile0 names no
  // existing file, so a derated 0.5 shows index 1 was the file read.
  settings.setSmokeSetting("DerateType", "2");
  settings.setSmokeSetting("SelectedFileIndex", "1");
  settings.setSmokeSetting("CustomFile0", "none.drt");
  std::string half = folder_.WriteFile("half.drt", "(\"FILE_TYPE\" \"Derate File\"\n"
                                                   "  (\"RES\" (\"Category\" \"RES\") (\"PDM\" \"0.5\")))\n")
                         .string();
  settings.setSmokeSetting("CustomFile1", half.c_str());
  ASSERT_EQ(server_->SetSmokeSettings(&settings), 0);
  testing::CallbackRecorder recorder;
  server_->GetSmokeController()->SetTextCallback(&testing::CallbackRecorder::OnText, &recorder);
  // Start returns before the run ends, so the test waits on the recorder's text callback.
  ASSERT_EQ(server_->GetSmokeController()->Start(1, 0), 0);
  {
    // Smoke has no progress callback; the run's last line says it is over.
    std::unique_lock lock(recorder.mutex);
    // The predicate also catches a line recorded before the wait began; ten seconds bounds a run
    // that never finishes.
    ASSERT_TRUE(recorder.changed.wait_for(lock, std::chrono::seconds(10), [&] {
      return std::find(recorder.texts.begin(), recorder.texts.end(), "1 Analysis complete") != recorder.texts.end();
    }));
  }
  EXPECT_DOUBLE_EQ(Records()["R1 PDM"].derated, 0.5) << ::testing::PrintToString(recorder.texts);
}

TEST_F(SmokeEngine, OnlyATransientProfileOfTheDesignIsChecked) {
  // ac.sim is in the profile but is not transient (10502), and an unknown profile gives 10501;
  // neither reaches the simulator.
  EXPECT_EQ(Run("ac.sim", nullptr), 10502);
  EXPECT_NE(errorText_.find("needs a transient run"), std::string::npos) << errorText_;
  EXPECT_EQ(Run("nosuch", nullptr), 10501);
  EXPECT_EQ(simulator_->RunCount(), 0u);
}

TEST_F(SmokeEngine, AFailedSimulationIsReported) {
  // A simulator failure gives 10509, and the simulator's own message is passed on in the error
  // text.
  MakeServer([](const SimJob&) { return SimOutcome{SimStatus::SimulationFailed, {}, "no convergence", {}, {}}; });
  EXPECT_EQ(Run("tran.sim", nullptr), 10509);
  EXPECT_NE(errorText_.find("no convergence"), std::string::npos) << errorText_;
}

}  // namespace
}  // namespace corvant::server
