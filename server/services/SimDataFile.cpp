#include "server/services/SimDataFile.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "server/profile/JsonFields.h"

namespace corvant::server {

namespace {

constexpr std::array<std::pair<AnalysisKind, const char*>, 4> kKinds = {
    {{AnalysisKind::Transient, "tran"}, {AnalysisKind::Ac, "ac"}, {AnalysisKind::Dc, "dc"},
     {AnalysisKind::OperatingPoint, "op"}}};

Json NumbersToJson(const std::vector<double>& values) {
  Json array = Json::array();
  for (double value : values) array.push_back(NumberToJson(value));
  return array;
}

bool NumbersFromJson(const Json& json, std::vector<double>& values) {
  if (!json.is_array()) return false;
  values.clear();
  for (const Json& element : json) {
    double value = 0;
    if (!NumberFromJson(element, value)) return false;
    values.push_back(value);
  }
  return true;
}

Json VectorToJson(const WaveformVector& vector) {
  Json json = {{"name", vector.name}, {"real", NumbersToJson(vector.real)}};
  if (vector.IsComplex()) json["imag"] = NumbersToJson(vector.imag);
  return json;
}

bool VectorFromJson(const Json& json, WaveformVector& vector) {
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string() || !json.contains("real") ||
      !NumbersFromJson(json["real"], vector.real)) {
    return false;
  }
  vector.name = json["name"].get<std::string>();
  vector.imag.clear();
  if (json.contains("imag") && (!NumbersFromJson(json["imag"], vector.imag) || vector.imag.size() != vector.real.size())) {
    return false;
  }
  return true;
}

bool RunFromJson(const Json& json, SimDataRun& run) {
  if (!json.is_object() || !json.contains("run") || !json["run"].is_number_integer() || !json.contains("kind") ||
      !json.contains("scale") || !VectorFromJson(json["scale"], run.waveforms.scale) || !json.contains("vectors") ||
      !json["vectors"].is_array()) {
    return false;
  }
  auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& entry) { return json["kind"] == entry.second; });
  if (kind == kKinds.end()) return false;
  run.run = json["run"].get<int>();
  run.waveforms.kind = kind->first;
  run.waveforms.vectors.clear();
  for (const Json& element : json["vectors"]) {
    WaveformVector vector;
    if (!VectorFromJson(element, vector)) return false;
    run.waveforms.vectors.push_back(std::move(vector));
  }
  return true;
}

std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

SimDataWriter::~SimDataWriter() { Abandon(); }

void SimDataWriter::Abandon() {
  if (fd_ < 0) return;
  steps_.Close(fd_);
  ::unlink(temporary_.c_str());
  fd_ = -1;
}

bool SimDataWriter::Begin(const std::string& nativePath, std::string& error) {
  Abandon();
  target_ = nativePath;
  std::filesystem::path folder = std::filesystem::path(nativePath).parent_path();
  fd_ = steps_.CreateTemporary(folder.empty() ? "." : folder.string(),
                               "." + std::filesystem::path(nativePath).filename().string() + ".", temporary_);
  if (fd_ < 0) {
    error = "Cannot create a data file beside " + nativePath;
    return false;
  }
  return Put(Json{{"format", kSimDataFormat}}.dump(), error);
}

bool SimDataWriter::Put(const std::string& line, std::string& error) {
  if (fd_ >= 0 && steps_.Write(fd_, line + "\n")) return true;
  error = fd_ < 0 ? "The data file " + target_ + " was not begun" : SystemError(temporary_);
  Abandon();
  return false;
}

bool SimDataWriter::Append(int run, const WaveformSet& waveforms, std::string& error) {
  auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& entry) { return entry.first == waveforms.kind; });
  Json json = {{"run", run}, {"kind", kind->second}, {"scale", VectorToJson(waveforms.scale)}};
  Json vectors = Json::array();
  for (const WaveformVector& vector : waveforms.vectors) vectors.push_back(VectorToJson(vector));
  json["vectors"] = std::move(vectors);
  return Put(json.dump(-1, ' ', false, Json::error_handler_t::replace), error);
}

bool SimDataWriter::Commit(std::string& error) {
  if (fd_ < 0) {
    error = "The data file " + target_ + " was not begun";
    return false;
  }
  bool synced = steps_.Sync(fd_);
  bool closed = steps_.Close(fd_);
  fd_ = -1;
  if (!synced || !closed || !steps_.Rename(temporary_, target_)) {
    error = SystemError(target_);
    ::unlink(temporary_.c_str());
    return false;
  }
  std::filesystem::path folder = std::filesystem::path(target_).parent_path();
  if (!steps_.SyncFolder(folder.empty() ? "." : folder.string())) {
    error = SystemError(target_);
    return false;
  }
  return true;
}

bool ReadSimData(const std::string& nativePath, std::vector<SimDataRun>& runs, std::string& error) {
  std::ifstream file(nativePath, std::ios::binary);
  if (!file) {
    error = "Cannot open the data file " + nativePath;
    return false;
  }
  std::string line;
  std::vector<SimDataRun> read;
  for (std::size_t number = 1; std::getline(file, line); ++number) {
    Json json = Json::parse(line, nullptr, false);
    bool valid = number == 1 ? json.is_object() && json.value("format", 0) == kSimDataFormat
                             : RunFromJson(json, read.emplace_back());
    if (!valid) {
      error = nativePath + ", line " + std::to_string(number) + ": not a run of simulation data format " +
              std::to_string(kSimDataFormat);
      return false;
    }
  }
  runs = std::move(read);
  return true;
}

}  // namespace corvant::server
