#include "smoke/records/SmokeCtl.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "core/document/AnalysisDataFile.h"
#include "platform/win32/PathName.h"
#include "server/datamodel/SmokeData.h"
#include "server/interface/IQXServer.h"

IMPLEMENT_DYNAMIC(CSmokeCtl, CObject)

namespace {

constexpr int kCtlDigits = 14;
// The smoke check's simulation data in the profile's data folder, and the
// profile object's file number of the design property map.
constexpr const char* kDataFileName = AnalysisDataFileName(AnalysisSmoke);
constexpr int kPropertyMapFile = 5;
// The controller writes its error text into this much room.
constexpr std::size_t kErrorTextSize = 1024;

double Read(const CSmokeResultsData& data, int (CSmokeResultsData::*getter)(double&) const) {
  double value = 0;
  (data.*getter)(value);
  return value;
}

std::string ReadText(const CSmokeResultsData& data, int (CSmokeResultsData::*getter)(std::string&) const) {
  std::string text;
  (data.*getter)(text);
  return text;
}

// The limit's derating in per cent of the rated maximum, whole per cents:
// 0 without a rated maximum and for a share that is not above 0 (or not a
// number at all), and no more than an unsigned 32-bit number holds.
double DeratingPercent(double deratedMax, double ratedMax) {
  if (ratedMax == 0) return 0;
  const double percent = deratedMax * 100 / ratedMax;
  if (!(percent > 0)) return 0;
  constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
  return percent >= kLargest ? kLargest : std::floor(percent);
}

}  // namespace

CSmokeCtl::~CSmokeCtl() { ClearResults(); }

int CSmokeCtl::Run(const char* profileName, std::string& errorText, const char* derateFile) {
  if (!m_pController) return 1;
  std::string buffer(kErrorTextSize, '\0');
  const int result = m_pController->Run(profileName, buffer.data(), buffer.size(), derateFile);
  errorText = buffer.c_str();
  return result;
}

void CSmokeCtl::Stop() {
  if (m_pController) m_pController->Stop();
}

bool CSmokeCtl::CheckDataFile(const char* profileName, CString& dataFile, int& status, const CString& derateFile) {
  if (!profileName) return false;
  dataFile.Empty();
  status = QX_SMOKE_DATA_UNKNOWN;
  if (!m_pProfileObject) return false;
  std::string folder, path;
  if (m_pProfileObject->GetDataDirectory(profileName, folder) != 0 ||
      m_pProfileObject->GetDataFilePath(folder, kDataFileName, path) != 0) {
    return false;
  }
  namespace fs = std::filesystem;
  const fs::path data = corvant::platform::ToNativePath(path);
  std::error_code fault;
  // Before the profile's first check there is no data that could be out of date.
  if (!fs::exists(data, fault)) return false;
  dataFile = path.c_str();
  const fs::file_time_type dataTime = fs::last_write_time(data, fault);
  if (fault) {
    status = QX_SMOKE_DATA_MISSING;
    return true;
  }
  std::string map;
  fs::file_time_type mapTime;
  if (m_pProfileObject->GetFilePath(kPropertyMapFile, map) == 0) {
    mapTime = fs::last_write_time(corvant::platform::ToNativePath(map), fault);
  }
  if (map.empty() || fault) {
    status = QX_SMOKE_MAP_MISSING;
    return true;
  }
  status = dataTime >= mapTime ? QX_SMOKE_DATA_CURRENT : QX_SMOKE_DATA_OUTDATED;
  if (status == QX_SMOKE_DATA_CURRENT && !derateFile.IsEmpty()) {
    // A derate file edited since the check derates otherwise now; one that
    // cannot be read leaves the results as they are.
    const fs::file_time_type derateTime = fs::last_write_time(corvant::platform::ToNativePath(derateFile.str()), fault);
    if (!fault && derateTime > dataTime) status = QX_SMOKE_DATA_OUTDATED;
  }
  return true;
}

int CSmokeCtl::GetResults(std::vector<CQXSmokeResults>& results) {
  results.clear();
  if (!m_pController) return 1;
  ClearResults();
  if (const int status = m_pController->GetResults(m_results); status != 0) return status;
  for (const CSmokeResultsData* data : m_results) {
    if (!data) continue;
    CQXSmokeResults row;
    row.SetStatusText(ReadText(*data, &CSmokeResultsData::getErrorString));
    row.SetRefDes(ReadText(*data, &CSmokeResultsData::getRefDes));
    row.SetKeyword(ReadText(*data, &CSmokeResultsData::getKeyword));
    row.SetDescription(ReadText(*data, &CSmokeResultsData::getDescription));
    unsigned mask = 0;
    data->getMaxOpMask(mask);
    row.SetValueMask(static_cast<int>(mask));
    const double rated = Read(*data, &CSmokeResultsData::getMaxOpValue);
    row.RatedMax() = CZWDoubleEx(rated, kCtlDigits);
    auto limit = [&](CZWDoubleEx& deratedMax, CZWDoubleEx& derating, CZWDoubleEx& value, CZWDoubleEx& percent,
                     int (CSmokeResultsData::*maxGetter)(double&) const,
                     int (CSmokeResultsData::*valueGetter)(double&) const,
                     int (CSmokeResultsData::*percentGetter)(double&) const) {
      const double max = Read(*data, maxGetter);
      deratedMax = CZWDoubleEx(max, kCtlDigits);
      derating = CZWDoubleEx(DeratingPercent(max, rated), kCtlDigits);
      value = CZWDoubleEx(Read(*data, valueGetter), kCtlDigits);
      percent = CZWDoubleEx(Read(*data, percentGetter), kCtlDigits);
    };
    limit(row.RmsDeratedMax(), row.RmsDeratingPercent(), row.RmsValue(), row.RmsPercent(),
          &CSmokeResultsData::getRMSDeratedMax, &CSmokeResultsData::getRMSValue, &CSmokeResultsData::getRMSPercent);
    limit(row.AverageDeratedMax(), row.AverageDeratingPercent(), row.AverageValue(), row.AveragePercent(),
          &CSmokeResultsData::getAverageDeratedMax, &CSmokeResultsData::getAverageValue,
          &CSmokeResultsData::getAveragePercent);
    limit(row.PeakDeratedMax(), row.PeakDeratingPercent(), row.PeakValue(), row.PeakPercent(),
          &CSmokeResultsData::getPeakDeratedMax, &CSmokeResultsData::getPeakValue, &CSmokeResultsData::getPeakPercent);
    results.push_back(row);
  }
  return 0;
}

void CSmokeCtl::ClearResults() {
  for (CSmokeResultsData* data : m_results) {
    if (data) data->deleteObject();
  }
  m_results.clear();
}
