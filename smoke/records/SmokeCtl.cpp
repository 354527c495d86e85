#include "smoke/records/SmokeCtl.h"

#include <cstdint>

#include "server/datamodel/SmokeData.h"
#include "server/interface/IQXControllers.h"

IMPLEMENT_DYNAMIC(CSmokeCtl, CObject)

namespace {

constexpr int kDigits = 14;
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

// The limit's derating in per cent of the rated maximum, whole per cents.
double DeratingPercent(double deratedMax, double ratedMax) {
  if (ratedMax == 0) return 0;
  return static_cast<double>(static_cast<std::uint32_t>(static_cast<std::int64_t>(deratedMax * 100 / ratedMax)));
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

bool CSmokeCtl::CheckDataFile(const char* profileName, CString& dataFile, int& status) {
  if (!profileName) return false;
  dataFile.Empty();
  status = QX_SMOKE_DATA_UNKNOWN;
  return false;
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
    row.RatedMax() = CZWDoubleEx(rated, kDigits);
    auto limit = [&](CZWDoubleEx& deratedMax, CZWDoubleEx& derating, CZWDoubleEx& value, CZWDoubleEx& percent,
                     int (CSmokeResultsData::*maxGetter)(double&) const,
                     int (CSmokeResultsData::*valueGetter)(double&) const,
                     int (CSmokeResultsData::*percentGetter)(double&) const) {
      const double max = Read(*data, maxGetter);
      deratedMax = CZWDoubleEx(max, kDigits);
      derating = CZWDoubleEx(DeratingPercent(max, rated), kDigits);
      value = CZWDoubleEx(Read(*data, valueGetter), kDigits);
      percent = CZWDoubleEx(Read(*data, percentGetter), kDigits);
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
