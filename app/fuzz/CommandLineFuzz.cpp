// Arbitrary words as the program's command line; zero bytes part the words,
// as no word the system hands over can hold one. Whatever the words, every
// path among them is the profile or a further path that start-up refuses;
// the output file and the analyses to run are the texts their switches
// give; and a switch reads alike whether it starts with "-" or, where the
// rule lets it, with "/".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/start/CorvantCommandLineInfo.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/win32/TextBuffer.h"

namespace {

using corvant::platform::EqualsNoCase;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

std::vector<std::string> Words(std::string_view input) {
  std::vector<std::string> words;
  while (!input.empty()) {
    const std::size_t end = input.find('\0');
    words.emplace_back(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  return words;
}

// Everything start-up takes from the command line.
auto Reading(const CCorvantCommandLineInfo& info) {
  std::vector<std::string> runs;
  for (int i = 0; i < info.GetRunNameCount(); ++i) runs.emplace_back(info.GetRunName(i));
  return std::make_tuple(info.m_strFileName.str(), info.GetExtraPaths(), info.GetUnknownSwitches(),
                         info.GetBadExitOptions(), info.HasOutputWithoutFile(), info.m_strOutputFile.str(), runs,
                         info.IsRun(), info.IsExit(), info.IsExitPrompt(), info.IsExitNoSave(), info.IsHelp(),
                         info.IsRegServer(), info.IsUnregServer(), info.m_bRunEmbedded, info.m_bRunAutomated,
                         static_cast<int>(info.m_nShellCommand));
}

void CheckWords(const std::vector<std::string>& words, const CCorvantCommandLineInfo& info) {
  std::string profile;
  std::vector<std::string> further;
  std::string output;
  std::vector<std::string> runs;
  for (const std::string& word : words) {
    if (!AfxIsCommandLineSwitch(word)) {
      // An empty word names no profile.
      (profile.empty() ? profile : further.emplace_back()) = word;
      continue;
    }
    const std::string name = word.substr(1);
    // The character after the switch's name separates its text, usually ":".
    if (StartsWithNoCase(name, "Output") && name.size() > 7) output = name.substr(7);
    if (StartsWithNoCase(name, "Run") && name.size() > 4) runs.push_back(name.substr(4));
  }
  CORVANT_FUZZ_REQUIRE(info.m_strFileName.str() == profile && info.GetExtraPaths() == further);
  CORVANT_FUZZ_REQUIRE(info.m_strOutputFile.str() == output && info.GetRunNameCount() == static_cast<int>(runs.size()));
  for (std::size_t i = 0; i < runs.size(); ++i) CORVANT_FUZZ_REQUIRE(info.GetRunName(static_cast<int>(i)) == runs[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = Words(std::string_view(reinterpret_cast<const char*>(data), size));
  CCorvantCommandLineInfo info;
  AfxParseCommandLine(info, words);
  CheckWords(words, info);

  std::vector<std::string> slashed = words;
  for (std::string& word : slashed) {
    const std::string name = word.substr(word.empty() ? 0 : 1);
    if (word.empty() || word[0] != '-' || name.find('/') != std::string::npos ||
        name.substr(0, name.find(':')).find('.') != std::string::npos)
      continue;
    word = "/" + name;
  }
  CCorvantCommandLineInfo slashedInfo;
  AfxParseCommandLine(slashedInfo, slashed);
  CORVANT_FUZZ_REQUIRE(Reading(slashedInfo) == Reading(info));
  return 0;
}
