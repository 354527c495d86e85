/*
 * Starts the corvant program for tests, either inside this process through RunCorvant or as a
 * child QProcess that runs headless on Qt's offscreen platform. StartProgram builds every child's
 * environment. RunProgram serves this thread's events in a QEventLoop until the child finishes or
 * the limit passes, and can run a step once the child's standard error shows it is ready.
 * RunProgramBlocking waits without serving events. Both hand the process to Ended, which kills a
 * child that is still running and fails the test. The fault helpers return environment changes
 * that preload the file-faults library and pass it its settings.
 */
#include "app/tests/ProgramRuns.h"

#include <gtest/gtest.h>

#include <csignal>

#include <QEventLoop>
#include <QTimer>

#include "platform/mfc/Wnd.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/FileSystem.h"

namespace corvant::app::testing {

namespace {

namespace fs = std::filesystem;

// A child still running here has outlived its limit: it is killed, given up to 5 s to go, and
// reported as a failure with a default ProgramRun (exit code -1, no errors).
ProgramRun Ended(QProcess& program) {
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(5000);
    ADD_FAILURE() << "the program did not end";
    return {};
  }
  ProgramRun run;
  // QProcess's exit code means nothing after a crash or signal, so that case becomes -1.
  run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  run.errors = program.readAllStandardError().toStdString();
  return run;
}

// The program of the environment has the faults' library watch the folder,
// and its faults give it the signal.
void PreloadFileFaults(QProcessEnvironment& environment, const fs::path& folder, int signal) {
  // Built beside the program, into the build's library folder.
  environment.insert("LD_PRELOAD", QString::fromStdString((fs::path(ProgramFile()).parent_path().parent_path() /
                                                           "lib" / "libcorvant_file_faults.so")
                                                              .string()));
  environment.insert("CORVANT_FAULT_PROGRAM", "corvant");
  environment.insert("CORVANT_FAULT_FOLDER", QString::fromStdString(folder.string()));
  environment.insert("CORVANT_FAULT_SIGNAL", QString::number(signal));
}

}  // namespace

void StartProgram(QProcess& program, const QStringList& arguments, const EnvironmentChange& change) {
  corvant::testing::TestApplication();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  // The change comes last, so it can override QT_QPA_PLATFORM or any inherited variable.
  if (change) change(environment);
  program.setProcessEnvironment(environment);
  program.start(QString::fromStdString(ProgramFile()), arguments);
}

std::string ProgramFile() { return (fs::path(corvant::platform::ModuleFileName()).parent_path() / "corvant").string(); }

int RunInProcess(const MainWindowShown& onShown) {
  char name[] = "corvant";
  char* argv[] = {name, nullptr};
  return RunCorvant(1, argv, [&onShown](CWnd& mainWindow) {
    // Closes on every way out, a failed assertion's early return too: a
    // window left open would keep the test program waiting for ever.
    // By its handle: the window may have closed already.
    struct Closer {
      HWND window;
      ~Closer() { ::PostMessage(window, WM_CLOSE, 0, 0); }
    } closer{mainWindow.GetSafeHwnd()};
    onShown(mainWindow);
  });
}

ProgramRun RunProgram(const QStringList& arguments, int limitMs) {
  RunOptions options;
  options.limitMs = limitMs;
  return RunProgram(arguments, options);
}

ProgramRun RunProgram(const QStringList& arguments, const RunOptions& options) {
  QProcess program;
  if (!options.folder.empty()) program.setWorkingDirectory(QString::fromStdString(options.folder));
  if (!options.ignoredSignals.empty()) {
    // The modifier runs in the child between fork and exec, so it gets its own copy of the list.
    // SIG_IGN dispositions survive exec, so the program starts with these signals ignored.
    const std::vector<int> ignored = options.ignoredSignals;
    program.setChildProcessModifier([ignored] {
      for (int number : ignored) ::signal(number, SIG_IGN);
    });
  }
  std::string errors;
  // With no step, stepped is true from the start: check then only collects output, and the
  // expectation below passes.
  bool stepped = !options.step;
  QTimer poll;
  // Each read drains QProcess's buffer, so errors must accumulate here. Ready is asked on every
  // growth or poll until the step has run once.
  const auto check = [&] {
    errors += program.readAllStandardError().toStdString();
    if (stepped || !options.ready(errors)) return;
    stepped = true;
    options.step(program.processId());
  };
  QObject::connect(&program, &QProcess::readyReadStandardError, check);
  QObject::connect(&poll, &QTimer::timeout, check);
  StartProgram(program, arguments, options.environment);
  // The poll catches readiness that arrives without new output.
  if (options.step) poll.start(50);
  QEventLoop loop;
  QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(options.limitMs, &loop, &QEventLoop::quit);
  // A child that failed to start or already ended sends no finished signal, so the loop would
  // otherwise wait out the whole limit.
  if (program.state() != QProcess::NotRunning) loop.exec();
  poll.stop();
  EXPECT_TRUE(stepped) << "the program ended before it was ready for the step: " << errors;
  ProgramRun run = Ended(program);
  // Output already drained by check comes first, followed by whatever arrived after its last read.
  run.errors = errors + run.errors;
  return run;
}

ProgramRun RunProgramBlocking(const QStringList& arguments, int limitMs) {
  QProcess program;
  StartProgram(program, arguments);
  // On timeout this returns with the child still running, and Ended kills it.
  program.waitForFinished(limitMs);
  return Ended(program);
}

EnvironmentChange WithFileFault(const FileFault& fault) {
  return [fault](QProcessEnvironment& environment) {
    PreloadFileFaults(environment, fault.folder, fault.signal);
    environment.insert("CORVANT_FAULT_ARM", QString::fromStdString(fault.arm));
    environment.insert("CORVANT_FAULT_KILL_AFTER", QString::number(fault.after));
    if (!fault.otherFileSystem.empty())
      environment.insert("CORVANT_FAULT_OTHER_FILE_SYSTEM", QString::fromStdString(fault.otherFileSystem.string()));
  };
}

EnvironmentChange WithSignalAtRead(const fs::path& folder, const std::string& name, int signal) {
  return [folder, name, signal](QProcessEnvironment& environment) {
    PreloadFileFaults(environment, folder, signal);
    environment.insert("CORVANT_FAULT_SIGNAL_AT_READ", QString::fromStdString(name));
  };
}

ExampleProfile::ExampleProfile(const std::string& text) {
  corvant::testing::CopyExampleFiles("sallen_key", m_dir.Path(), {"sallen_key.cir", "response.sim", "response.vtl"});
  m_profile = m_dir.WriteFile("filter.qxp", text).string();
}

}  // namespace corvant::app::testing
