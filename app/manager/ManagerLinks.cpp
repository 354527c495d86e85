// The manager's short trips to outside components: the simulator's
// advanced-run server (troubleshooting a run, traces and plots in the
// waveform viewer), the simulation-data service, the curve-fit object and
// the parametric-plot controller's plot files.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/com/InstalledViewer.h"
#include "app/com/TevraAdvancedRunClient.h"
#include "app/com/ViewerResult.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/StatusOutput.h"
#include "core/document/AnalysisDataFile.h"
#include "foundation/system/ZWSplitPath.h"
#include "messages/AnalysisMessages.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"
#include "server/interface/QXStatus.h"

namespace {

// "Failed to connect to Tevra."
constexpr UINT kConnectFailedId = 3884;
// "The simulator's waveform viewer could not be reached."
constexpr unsigned long kViewerFailedMessage = 2101;

// The data file of a run the simulator troubleshoots: an optimizer,
// sensitivity or Monte Carlo run's; null for the other analyses, whose rows
// offer no troubleshooting.
const char* TroubleshootDataFile(int type) {
  const bool troubleshot = type == AnalysisOptimizer || type == AnalysisSensitivity || type == AnalysisMonteCarlo;
  return troubleshot ? AnalysisDataFileName(type) : nullptr;
}

// "The waveform viewer could not be started: %s."
constexpr const char* kViewerNotStarted = "The waveform viewer could not be started: ";
// A viewer that was reached but could not show everything, with its reason.
constexpr const char* kViewerRefused = "The waveform viewer could not show everything it was asked to: ";

// A client connected to the server, or null, with the reason, when it cannot be.
std::unique_ptr<CTevraAdvancedRunClient> ConnectedClient(std::string* problem = nullptr) {
  auto client = std::make_unique<CTevraAdvancedRunClient>();
  if (client->Connect()) return client;
  // No viewer registered, or its program gone: the one installed beside the
  // program is started instead.
  std::string missing;
  if (corvant::app::RegisterInstalledViewer(&missing) && client->Connect()) return client;
  if (problem) *problem = missing.empty() ? client->ConnectProblem() : missing;
  return nullptr;
}

}  // namespace

bool CCorvantManager::GetAnalysisDataPaths(const char* profileName, int type, std::string& directory,
                                          std::string& dataFile) const {
  directory.clear();
  dataFile.clear();
  const char* fileName = TroubleshootDataFile(type);
  if (!fileName || !profileName) return false;
  if (m_link.profileObject) {
    m_link.profileObject->GetDataDirectory(profileName, directory);
    m_link.profileObject->GetDataFilePath(directory, fileName, dataFile);
  } else if (m_link.profileOpen && !m_profilePath.empty()) {
    directory = std::string(CZWSplitPath(m_profilePath.c_str()).GetDriveDir().GetString()) + profileName;
    dataFile = std::string(CZWSplitPath(directory.c_str()).GetPathNoExt().GetString()) + "." + fileName;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> CCorvantManager::RunDataProblems() const {
  std::vector<std::string> problems;
  if (m_link.profileObject && m_link.profileObject->GetDataFileProblems(problems) != 0) problems.clear();
  return problems;
}

std::string CCorvantManager::GetRunDataFiles(std::vector<QXRunDataFile>& files) const {
  files.clear();
  if (!m_link.profileObject) return {};
  if (const int status = m_link.profileObject->GetRunDataFiles(files); status != 0) {
    files.clear();
    return "The data files the profile's results name could not be found out (status " + std::to_string(status) +
           "), so their data cannot be saved with it.";
  }
  return {};
}

std::string CCorvantManager::RunDataProblem(const char* profileName, const char* fileName) const {
  std::string directory;
  std::string problem;
  if (!m_link.profileObject || !profileName || !fileName ||
      m_link.profileObject->GetDataDirectory(profileName, directory) != 0 ||
      m_link.profileObject->CheckDataFile(directory, fileName, problem) != 0)
    return {};
  return problem;
}

bool CCorvantManager::TroubleshootInSimulator(const char* profileName, const char* measurement, int type) {
  corvant::app::WaitCursor wait(*this);
  std::string directory;
  std::string dataFile;
  if (!GetAnalysisDataPaths(profileName, type, directory, dataFile)) return false;
  // The viewer is never sent to look for a file whose absence the profile
  // can explain, nor for one of another save, which no read takes.
  if (const std::string missing = RunDataProblem(profileName, TroubleshootDataFile(type)); !missing.empty()) {
    const std::string text = "Troubleshoot cannot show " + std::string(measurement ? measurement : "") + " of " +
                             profileName + ". " + missing;
    corvant::app::PrintOutput(OutputError, text.c_str());
    corvant::app::ShowTextBox(MB_OK | MB_ICONWARNING, text.c_str());
    return false;
  }
  std::unique_ptr<CTevraAdvancedRunClient> client(std::exchange(m_pAdvancedRunClient, nullptr));
  if (!client) client = ConnectedClient();
  if (!client) {
    corvant::app::PrintOutputString(OutputError, kConnectFailedId);
    return false;
  }
  const long result = client->OpenTroubleshoot(directory.c_str(), dataFile.c_str(), measurement ? measurement : "");
  m_bViewerShowsProfile = m_bViewerShowsProfile || client->Reached();
  client.reset();
  if (result != 0) corvant::app::PrintOutputString(OutputError, kConnectFailedId);
  return true;
}

bool CCorvantManager::ShowTracesInViewer(const char* text1, const char* text2, const char* text3, const char* text4,
                                         const char* text5, const char* text6, int mode) {
  corvant::app::WaitCursor wait(*this);
  return AskViewer([&](CTevraAdvancedRunClient& client) {
    return client.ShowTraces(text1, text2, text3, text4, text5, text6, static_cast<short>(mode));
  });
}

bool CCorvantManager::ShowPlotInViewer(const char* dataFile, const char* text, int flag, const char* text2) {
  corvant::app::WaitCursor wait(*this);
  // Every plot is the user's command, which gets its answer.
  m_strViewerProblem.clear();
  return AskViewer(
      [&](CTevraAdvancedRunClient& client) { return client.ShowPlot(dataFile, text, static_cast<short>(flag), text2); });
}

void CCorvantManager::SayRunEndedInViewer(const char* reason) {
  if (m_pAdvancedRunClient) m_pAdvancedRunClient->RunEnded(reason ? reason : "");
}

bool CCorvantManager::AskViewer(const std::function<long(CTevraAdvancedRunClient&)>& request) {
  std::string notStarted;
  if (!m_pAdvancedRunClient) m_pAdvancedRunClient = ConnectedClient(&notStarted).release();
  const bool shown = m_pAdvancedRunClient && request(*m_pAdvancedRunClient) == 0;
  // A viewer reached shows what it could, in front.
  const bool reached = m_pAdvancedRunClient && m_pAdvancedRunClient->Reached();
  m_bViewerInFront = m_bViewerInFront || reached;
  m_bViewerShowsProfile = m_bViewerShowsProfile || reached;
  // The viewer's answer says whether it holds the data now.
  g_vistelDataLoaded = shown;
  if (shown) {
    m_strViewerProblem.clear();
    return true;
  }
  std::string problem;
  if (m_pAdvancedRunClient && m_pAdvancedRunClient->Reached() && m_pAdvancedRunClient->LastProblem(problem)) {
    SayViewerProblem(OutputWarning, kViewerRefused + (problem.empty() ? std::string("no reason given.") : problem));
    return false;
  }
  // A viewer that has gone is started again by the next request.
  delete std::exchange(m_pAdvancedRunClient, nullptr);
  SayViewerProblem(OutputError, notStarted.empty() ? std::string() : kViewerNotStarted + notStarted + ".",
                   kViewerFailedMessage);
  return false;
}

void CCorvantManager::SayViewerProblem(int level, const std::string& problem, unsigned long catalogMessage) {
  const std::string said = std::to_string(catalogMessage) + problem;
  if (said == m_strViewerProblem) return;
  m_strViewerProblem = said;
  if (catalogMessage != 0) corvant::app::PrintCatalog(level, catalogMessage);
  if (!problem.empty()) corvant::app::PrintOutput(level, problem.c_str());
}

void CCorvantManager::ReleaseAdvancedRunClient(bool closeFirst) {
  m_strViewerProblem.clear();
  if (!m_pAdvancedRunClient) return;
  if (closeFirst) {
    m_pAdvancedRunClient->Disconnect();
    m_bViewerShowsProfile = false;
  }
  delete m_pAdvancedRunClient;
  m_pAdvancedRunClient = nullptr;
}

void CCorvantManager::CloseViewerDisplay() {
  if (!m_pAdvancedRunClient && m_bViewerShowsProfile) {
    auto client = std::make_unique<CTevraAdvancedRunClient>();
    if (client->ConnectToRunning()) m_pAdvancedRunClient = client.release();
  }
  ReleaseAdvancedRunClient(true);
}

int CCorvantManager::GetRunDataSection(const char* dataFilePath) {
  if (!EnsureServer()) return -1;
  const std::string path = dataFilePath ? dataFilePath : "";
  // Another file than the one open is opened in its place.
  if (m_link.simData && path != m_link.simDataPath) {
    delete m_link.simData;
    m_link.simData = nullptr;
  }
  if (!m_link.simData) {
    m_link.simData = createSimData();
    if (!m_link.simData) return 0;
    m_link.simDataPath = path;
    m_link.simData->Open(path.c_str(), "r");
  }
  int section = 0;
  if (m_link.simData->GetRunSection(std::min(m_SelectedRun, m_PreviousRun), section) != 0) return 0;
  return section;
}

int CCorvantManager::ReadCurveFitFileLines(const char* path, std::vector<std::string>& lines) {
  if (!EnsureServer() || !m_link.curveFit) return -1;
  return m_link.curveFit->ReadFileLines(path ? path : "", lines);
}

bool CCorvantManager::ConvertCurveFitReference(const char* path, const char* convertedPath) {
  if (!EnsureServer() || !m_link.curveFit) return false;
  const std::string reference = path ? path : "";
  const std::string converted = convertedPath ? convertedPath : "";
  // The file goes into the session's working data (ConvertedReferencePath),
  // which no run may have made yet: a folder of the program's own, as
  // private as the profile, and never a link to somewhere else.
  const std::string folder =
      std::filesystem::path(corvant::platform::ToNativePath(converted)).parent_path().string();
  const DWORD fault = folder.empty() ? ERROR_SUCCESS
                                     : corvant::platform::MakeOwnFolder(
                                           folder, corvant::platform::ToNativePath(m_profilePath));
  if (fault != ERROR_SUCCESS) {
    const std::string text = "The curve-fit reference " + reference + " cannot be converted into " + converted +
                             ": its folder " + folder + " cannot be made, " +
                             corvant::platform::FileErrorText(fault) + ".";
    corvant::app::PrintOutput(OutputWarning, text.c_str());
    return false;
  }
  const int status = m_link.curveFit->WriteConvertedFile(reference, converted);
  if (status == 0) return true;
  // The status's own text names what it is about: the reference read, or the file written.
  std::string text;
  StatusGroup group = 0;
  GetAnalysisMessageText(static_cast<AnalysisStatusCode>(status), text, group);
  if (!text.empty() && text.back() != ' ') text += ' ';
  text += status == corvant::server::status::kWriteFailed ? converted : reference;
  corvant::app::PrintOutput(OutputWarning, text.c_str());
  return false;
}

bool CCorvantManager::WritePlotDataFile(const char* sweepTablePath, int plot) {
  if (!EnsureServer()) return false;
  return m_link.pplotController->WritePlotData(sweepTablePath ? sweepTablePath : "", plot) == 0;
}
