// Arbitrary bytes as a message catalog file, as an installation's language
// folder brings them. A catalog is read or refused with what is wrong; the
// texts of one that reads come back unchanged when raised without
// parameters, and with parameters of every kind they are filled without
// ever growing beyond the padding a placeholder may ask for.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/msglib/CatalogFile.h"
#include "platform/msglib/MessageFormat.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/testing/Sandbox.h"

namespace {

// The most one placeholder gives with the parameters below: a width or
// precision is held at 1024, and no parameter is longer than a few digits.
constexpr std::size_t kMostPerPlaceholder = 2 * 1024 + 64;

const std::string& CatalogFile() {
  static const std::string path = (corvant::testing::PrepareFuzzProcess() / "zkXMRFuzz.xml").string();
  return path;
}

void CheckTexts(const std::map<unsigned long, YbCatalogEntry>& entries) {
  const std::vector<YbParam> params = {std::string("p"), 42, -2.5e300, 'c', -7L, 8UL, std::string("%s%n")};
  for (const auto& [number, entry] : entries) {
    CORVANT_FUZZ_REQUIRE(number != 0);
    CORVANT_FUZZ_REQUIRE(SubstituteMessageParameters(entry.text, {}) == entry.text);
    const std::string filled = SubstituteMessageParameters(entry.text, params);
    CORVANT_FUZZ_REQUIRE(filled.size() <= entry.text.size() + params.size() * kMostPerPlaceholder);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvant::testing::WriteFile(CatalogFile(), std::string_view(reinterpret_cast<const char*>(data), size));
  std::map<unsigned long, YbCatalogEntry> entries;
  CatalogFileProblem problem;
  std::string prefix = "ZKTVRQX";
  bool read = ReadCatalogFile(CatalogFile(), prefix, entries, problem);
  if (!read && problem.kind == CatalogFileProblem::kWrongPrefix) {
    // A catalog of another prefix reads when asked for as that prefix.
    CORVANT_FUZZ_REQUIRE(!problem.filePrefix.empty() && problem.filePrefix != prefix);
    prefix = problem.filePrefix;
    entries.clear();
    read = ReadCatalogFile(CatalogFile(), prefix, entries, problem);
  }
  if (!read) {
    CORVANT_FUZZ_REQUIRE(problem.kind == CatalogFileProblem::kInvalid && !problem.detail.empty());
    return 0;
  }
  CORVANT_FUZZ_REQUIRE(problem.kind == CatalogFileProblem::kNone);
  CheckTexts(entries);
  return 0;
}
