/*
 * Reads macros and goal functions from definitions files into two lists: a section is found by
 * rewinding and scanning for its marker line, then fresh definitions read themselves from the file
 * one after another until one reads an empty line or fails. Failures of single definitions become
 * texts in definitionErrors_, while file failures come back as library codes whose texts
 * GetErrorText finds by their offset from kFirstLibraryCode.
 */
#include "measure/defs/VistelFunctions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "foundation/ini/IniPathList.h"
#include "foundation/ini/SimulatorIni.h"
#include "measure/defs/DefinitionLine.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "platform/win32/StdioFile.h"

namespace {

constexpr const char* kMacrosMarker = "[MACROS]";
constexpr const char* kGoalFunctionsMarker = "[GOAL FUNCTIONS]";

// GetErrorText indexes this table by the code minus 2602: 2603 gives "No data file has been
// specified.", 2612 gives "Cannot read file.", and codes outside 2602 to 2613 give the first
// entry.
constexpr int kFirstLibraryCode = 2602;
constexpr std::array<const char*, 12> kLibraryErrors = {
    "Unknown error.",
    "No data file has been specified.",
    "Initialization error.",
    "Expression evaluation failed.",
    "Memory allocation error.",
    "No data file has been loaded.",
    "Cannot get section count for data file.",
    "Could not load data file.",
    "Measurement definitions file does not exist.",
    "Cannot open file.",
    "Cannot read file.",
    "Unknown error.",
};

// The global file's key is read as a path of at most this many characters.
constexpr DWORD kGlobalPathSize = 261;

enum class Seek { Found, Missing, Failed };

// Moves to the line after the section's marker line.
Seek SeekSection(std::FILE* file, const char* marker) {
  // Each search starts over from the top with the end-of-file and error flags cleared, so the goal
  // functions are found after the macros were read to the end, whatever order the sections stand
  // in.
  std::clearerr(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return Seek::Failed;
  const std::size_t length = std::strlen(marker);
  std::string line;
  for (;;) {
    switch (ReadDefinitionLine(file, line)) {
      case LineRead::Error:
        return Seek::Failed;
      case LineRead::End:
        return Seek::Missing;
      case LineRead::Line:
        // The marker only has to begin the line.
        if (line.compare(0, length, marker) == 0) return Seek::Found;
        break;
    }
  }
}

bool IsAbsolutePath(const std::string& path) {
  return (!path.empty() && corvant::platform::IsPathSeparator(path.front())) || corvant::platform::HasDriveLetter(path);
}

}  // namespace

std::vector<std::string> GlobalDefinitionsFiles() {
  std::vector<std::string> files;
  const std::string ini = GetSimulatorIniPath();
  if (ini.empty()) return files;
  std::array<char, kGlobalPathSize> value{};
  GetExpandedProfileString("VISTEL", "VTLFILE", "", value.data(), kGlobalPathSize, ini.c_str(), false);
  std::string_view list(value.data());
  while (!list.empty()) {
    // Without a ';' the cut is the rest of the list and the prefix removal empties it;
    // "a.vtl;;b.vtl" gives "a.vtl" and "b.vtl", the empty entry being skipped.
    std::size_t cut = std::min(list.find(';'), list.size());
    std::string entry(list.substr(0, cut));
    list.remove_prefix(std::min(cut + 1, list.size()));
    if (entry.empty()) continue;
    if (!IsAbsolutePath(entry)) {
      std::replace(entry.begin(), entry.end(), '\\', '/');
      std::string found = FindSimulatorSetupFile(entry);
      if (!found.empty()) entry = found;
    }
    files.push_back(entry);
  }
  return files;
}

int CVistelFunctions::Load(const char* path) {
  definitionErrors_.clear();
  if (!globalFileLoaded_) {
    // Set before the global loads, which call Load again, so those calls do not load the global
    // files once more.
    globalFileLoaded_ = true;
    // The global definitions are a help, not a condition: a missing or
    // faulty global file leaves only the file asked for.
    for (const std::string& global : GlobalDefinitionsFiles()) Load(global.c_str());
  }
  // Reached after the global loads, so a null or empty path still reads the global files.
  if (!path || !*path) return kVtlNoDataFile;
  if (!PathFileExists(path)) return kVtlFileMissing;
  path_ = path;
  corvant::platform::StdioFile file = corvant::platform::OpenStdioFile(path, "r");
  if (!file) return kVtlCannotOpen;
  return Read(file.get());
}

int CVistelFunctions::Read(std::FILE* file) {
  if (!file) return kVtlCannotOpen;
  int result = ReadMacros(file);
  return result == kVtlOk ? ReadGoalFunctions(file) : result;
}

int CVistelFunctions::ReadMacros(std::FILE* file) { return ReadSection(file, kMacrosMarker, macros_); }

int CVistelFunctions::ReadGoalFunctions(std::FILE* file) {
  return ReadSection(file, kGoalFunctionsMarker, goalFunctions_);
}

template <typename Definition>
int CVistelFunctions::ReadSection(std::FILE* file, const char* marker,
                                  std::vector<std::unique_ptr<Definition>>& definitions) {
  switch (SeekSection(file, marker)) {
    case Seek::Failed:
      return kVtlCannotRead;
    case Seek::Missing:
      return kVtlOk;
    case Seek::Found:
      break;
  }
  for (;;) {
    // A failed allocation gives kVtlNoMemory instead of an exception; a definition that fails or
    // reads nothing is discarded, not kept.
    std::unique_ptr<Definition> definition(new (std::nothrow) Definition);
    if (!definition) return kVtlNoMemory;
    int result = definition->ReadFromFile(file);
    if (result != kDefinitionOk) {
      KeepDefinitionError(*definition, result);
      return kVtlOk;
    }
    if (definition->GetSourceLine().empty()) return kVtlOk;
    definitions.push_back(std::move(definition));
  }
}

void CVistelFunctions::KeepDefinitionError(const CCustomFunctionDefinition& definition, int code) {
  std::string text;
  // A read failure takes the library text; every other code takes the definition's own text.
  if (code == kDefinitionReadFailed) {
    GetErrorText(kVtlCannotRead, text);
  } else {
    definition.GetErrorText(code, text);
  }
  definitionErrors_.push_back(path_.empty() ? text : path_ + ": " + text);
}

void CVistelFunctions::Clear() {
  goalFunctions_.clear();
  macros_.clear();
  // Clearing the flag makes the next Load read the global files again.
  globalFileLoaded_ = false;
  path_.clear();
  definitionErrors_.clear();
}

void CVistelFunctions::GetErrorText(int code, std::string& out) {
  int index = code - kFirstLibraryCode;
  bool known = index >= 0 && static_cast<std::size_t>(index) < kLibraryErrors.size();
  out = kLibraryErrors[known ? static_cast<std::size_t>(index) : 0];
}
