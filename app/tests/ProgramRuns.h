#pragma once
// The program as its users start it, for tests: in this process (the test
// process's Qt application is the program's), or in a process of its own
// with this process's private folders, headless; and a copy of the filter
// example whose profile asks for a sensitivity analysis.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/start/CorvantMain.h"
#include "platform/testing/Sandbox.h"

namespace corvant::app::testing {

// The corvant program beside the test program.
std::string ProgramFile();

// Runs the program in this process, without arguments; onShown runs once its
// main window shows, and the window is closed once it returns, however it
// returns. The program's exit status.
int RunInProcess(const MainWindowShown& onShown);

// What a test changes in the environment a program starts with.
using EnvironmentChange = std::function<void(QProcessEnvironment& environment)>;

// Starts the program in a process of its own, headless, with this
// process's private folders (and the change, last); the caller waits for it.
void StartProgram(QProcess& program, const QStringList& arguments, const EnvironmentChange& change = nullptr);

struct ProgramRun {
  // -1 when a signal ended the program.
  int exitCode = -1;
  std::string errors;
};

// How a program run starts and what is done to it while it runs.
struct RunOptions {
  // The folder it starts in; this process's when empty.
  std::string folder;
  // Signals it starts with ignored, as a script's background job starts
  // with SIGINT ignored and one under nohup with SIGHUP.
  std::vector<int> ignoredSignals;
  // Once ready (asked with the standard error so far, whenever it grows and
  // every 50 ms) the step runs, once, with the program's process id; the
  // test fails when the program ends before.
  std::function<bool(const std::string& errors)> ready;
  std::function<void(qint64 processId)> step;
  // Applied to the environment it starts with (a HOME of its own, no
  // display at all, ...).
  EnvironmentChange environment;
  int limitMs = 120000;
};

// What a machine does to the program's files while it changes them, from
// within the program (platform/testing/faults/FileFaults.cpp): after the
// change of the folder's files counted `after`, from the first rename onto
// a file named `arm`, the program gets the signal (SIGKILL: a crash or a
// power cut); renames into `otherFileSystem` from elsewhere fail as between
// two file systems.
struct FileFault {
  std::filesystem::path folder;
  std::string arm;
  int after = 0;
  int signal = SIGKILL;
  std::filesystem::path otherFileSystem;
};
EnvironmentChange WithFileFault(const FileFault& fault);
// The program gets the signal as it first opens the folder's file of that
// name for reading, so that the read which follows meets it as a user's
// Ctrl+C meets a read of a large file. Each change of the folder's files
// is written to standard error as "file fault: change N: <call> <path>".
EnvironmentChange WithSignalAtRead(const std::filesystem::path& folder, const std::string& name, int signal);

// Runs the program in a process of its own, serving this thread's events
// meanwhile (the program may have to be answered from here), and fails the
// test when it has not ended within the limit.
ProgramRun RunProgram(const QStringList& arguments, int limitMs = 120000);
ProgramRun RunProgram(const QStringList& arguments, const RunOptions& options);
// The same without serving anything on this thread while it waits: this
// thread is as busy as a program whose user-interface thread runs something long.
ProgramRun RunProgramBlocking(const QStringList& arguments, int limitMs = 120000);

// The filter example's design with a profile of its own.
class ExampleProfile {
 public:
  explicit ExampleProfile(const std::string& text = kText);
  const std::string& Path() const { return m_profile; }
  std::string Text() const { return corvant::testing::ReadFile(m_profile); }
  std::filesystem::path operator/(const std::string& name) const { return m_dir / name; }
  // A file beside the profile.
  std::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
    return m_dir.WriteFile(name, text);
  }

  // A Monte Carlo analysis far too long to finish while a test looks at it.
  static constexpr const char* kLongMonteCarlo =
      "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
      " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"20000\", \"seed\": \"1\"}, \"specifications\": "
      "[{\"state\": true,\n  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";
  // A sensitivity analysis of the corner frequency.
  static constexpr const char* kText =
      "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
      " \"sensitivity\": {\"settings\": {\"sensVar\": \"1\"}, \"specifications\": [{\"state\": true,\n"
      "  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";

 private:
  corvant::testing::TempDir m_dir;
  std::string m_profile;
};

}  // namespace corvant::app::testing
