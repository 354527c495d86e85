// Arbitrary bytes as the help-topic map (topics.map beside the help pages),
// which an installation or a user may bring. Every topic it gives must name
// a page joined to the help folder; and the topics, written back as a map,
// must load again to the same topics.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "core/help/HelpTopics.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/testing/Sandbox.h"

namespace {

constexpr const char* kHelpRoot = "C:\\Help\\Corvant";

const std::string& MapFile() {
  static const std::string path = (corvant::testing::PrepareFuzzProcess() / "topics.map").string();
  return path;
}

// Every id a line of the text can give: its runs of digits, with and
// without a sign, the ids of lines without a number and those held at the
// ends of an int.
std::set<int> CandidateIds(const std::string& text) {
  std::set<int> ids = {0, INT_MAX, INT_MIN};
  for (std::size_t start = text.find_first_of("0123456789"); start != std::string::npos;) {
    const std::size_t end = text.find_first_not_of("0123456789", start);
    const long long value =
        std::strtoll(text.substr(start, std::min<std::size_t>(end - start, 12)).c_str(), nullptr, 10);
    for (long long id : {value, -value})
      if (id >= INT_MIN && id <= INT_MAX) ids.insert(static_cast<int>(id));
    start = end == std::string::npos ? end : text.find_first_of("0123456789", end);
  }
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  corvant::testing::WriteFile(MapFile(), text);
  CHelpTopics topics;
  topics.Load(MapFile().c_str(), kHelpRoot);
  const std::string root = kHelpRoot;
  std::string written;
  for (int id : CandidateIds(text)) {
    const CHelpTopicData* topic = topics.Find(id);
    if (!topic) continue;
    const std::string& path = topic->m_strPath.str();
    CORVANT_FUZZ_REQUIRE(topic->m_nId == id && (topic->m_nType == 0 || topic->m_nType == 1));
    CORVANT_FUZZ_REQUIRE(path.size() > root.size() && path.compare(0, root.size(), root) == 0);
    CORVANT_FUZZ_REQUIRE(path[root.size()] == '\\' || path[root.size()] == '/');
    const std::string page = path.substr(root.size());
    // A page ending in a carriage return cannot be written on a line of its own.
    if (page.back() == '\r') return 0;
    written += std::to_string(id) + ";" + page + (topic->m_nType ? ";popup" : "") + "\n";
  }
  corvant::testing::WriteFile(MapFile(), written);
  CHelpTopics again;
  again.Load(MapFile().c_str(), kHelpRoot);
  for (int id : CandidateIds(text)) {
    const CHelpTopicData* first = topics.Find(id);
    const CHelpTopicData* second = again.Find(id);
    CORVANT_FUZZ_REQUIRE((first == nullptr) == (second == nullptr));
    if (first) CORVANT_FUZZ_REQUIRE(first->m_strPath == second->m_strPath && first->m_nType == second->m_nType);
  }
  return 0;
}
