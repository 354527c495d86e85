// Profiles as the program saved them before it read profiles straight into
// their contents: the two examples after a run of every analysis (saved/),
// and the filter's grown to a thousand sensitivity measurements and 30,000
// Monte Carlo runs a measurement, as the writer lays out such lists: one
// entry a line, and a list of values on one. Each opens to the values the
// text holds, read here by the JSON library's own reader, and is saved as it
// was, byte for byte. The examples as committed, laid out by hand in an
// older format, open to the values they hold too, and what they are saved
// as opens to those values and is saved again byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "platform/win32/FileContents.h"
#include "server/profile/QxpFormat.h"
#include "server/profile/TextSizeEstimate.h"

namespace corvant::server {
namespace {

std::string SourceText(const std::filesystem::path& relative) {
  return platform::ReadFileContents((corvant::testing::SourceDir() / relative).string()).value_or("");
}

std::string Saved(const char* name) { return SourceText(std::filesystem::path("server/profile/tests/saved") / name); }

std::string Example(const char* name) {
  return SourceText(std::filesystem::path("examples") / name / (std::string(name) + ".qxp"));
}

// The entry lines of the list that `marker` opens after `section`'s start.
struct ListLines {
  std::size_t begin = 0;
  std::size_t end = 0;
};

ListLines FindList(std::string_view text, std::string_view section, std::string_view marker) {
  const std::size_t start = text.find(marker, text.find(section));
  ListLines lines{start + marker.size(), 0};
  lines.end = text.find("\n    ]", lines.begin);
  return lines;
}

// Each entry line of the list again `copies` times, each copy's name with
// "+k" added, so that the names stay unique.
void RepeatEntries(std::string& text, std::string_view section, std::string_view marker, int copies) {
  const ListLines list = FindList(text, section, marker);
  const std::string entries = text.substr(list.begin, list.end - list.begin);
  std::string grown = entries;
  for (int k = 1; k <= copies; ++k) {
    std::string copy = entries;
    constexpr std::string_view kName = "\"name\":\"";
    for (std::size_t at = copy.find(kName); at != std::string::npos; at = copy.find(kName, at + 1)) {
      const std::string suffix = "+" + std::to_string(k);
      copy.insert(copy.find('"', at + kName.size()), suffix);
    }
    grown += ",\n" + copy;
  }
  text.replace(list.begin, list.end - list.begin, grown);
}

// Every Monte Carlo measurement's values `copies` times over, with the runs
// the settings ask for to match.
void RepeatRuns(std::string& text, int copies, const std::string& runs) {
  constexpr std::string_view kResults = "\"results\":[";
  for (std::size_t at = text.find(kResults, text.find("\"monteCarlo\"")); at != std::string::npos;
       at = text.find(kResults, at + 1)) {
    const std::size_t begin = at + kResults.size();
    const std::size_t end = text.find(']', begin);
    const std::string values = text.substr(begin, end - begin);
    std::string grown = values;
    for (int k = 1; k < copies; ++k) grown += "," + values;
    text.replace(begin, end - begin, grown);
  }
  const std::string asked = "\"numOfRuns\": \"100\"";
  text.replace(text.find(asked), asked.size(), "\"numOfRuns\": \"" + runs + "\"");
}

std::string Grown(int measurementCopies, int runCopies) {
  std::string text = Saved("sallen_key.qxp");
  RepeatEntries(text, "\"sensitivity\"", "\"specifications\": [\n", measurementCopies);
  RepeatEntries(text, "\"sensitivity\"", "\"results\": [\n", measurementCopies);
  RepeatRuns(text, runCopies, std::to_string(100 * runCopies));
  return text;
}

// The texts of an object's fields as the getters give them, and as the
// file holds them: "<key>=<text>", or "<key> unset".
template <class Object>
using TextGetter = int (Object::*)(std::string&) const;

template <class Object>
void AddTexts(const Object& object, const Json& json,
              std::initializer_list<std::pair<const char*, TextGetter<Object>>> fields, std::vector<std::string>& read,
              std::vector<std::string>& held) {
  for (const auto& [key, getter] : fields) {
    const std::string name = key;
    std::string value;
    read.push_back((object.*getter)(value) == 0 ? name + "=" + value : name + " unset");
    held.push_back(json.contains(name) ? name + "=" + json.at(name).get_ref<const std::string&>() : name + " unset");
  }
}

void ExpectSensitivity(const SensitivitySection& section, const Json& json) {
  std::vector<std::string> read, held;
  const Json& specifications = json["specifications"];
  ASSERT_EQ(section.specifications.size(), specifications.size());
  for (std::size_t i = 0; i < specifications.size(); ++i) {
    const CSensSpecification& specification = section.specifications[i];
    AddTexts(specification, specifications[i],
             {{"profileName", &CSensSpecification::profileName},
              {"name", &CSensSpecification::name},
              {"nominal", &CSensSpecification::nominal},
              {"min", &CSensSpecification::min},
              {"max", &CSensSpecification::max},
              {"notes", &CSensSpecification::notes}},
             read, held);
    bool state = false;
    int severity = 0;
    specification.state(state);
    specification.severity(severity);
    read.push_back(std::to_string(state) + " " + std::to_string(severity));
    held.push_back(std::to_string(specifications[i]["state"].get<bool>()) + " " +
                   std::to_string(specifications[i]["severity"].get<int>()));
  }
  const Json& results = json["results"];
  ASSERT_EQ(section.results.size(), results.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    const SensitivityResult& result = section.results[i];
    read.push_back(result.profileName + " " + result.name);
    held.push_back(results[i]["profileName"].get<std::string>() + " " + results[i]["name"].get<std::string>());
    const Json& parameters = results[i]["parameters"];
    ASSERT_EQ(result.parameters.size(), parameters.size()) << result.name;
    for (std::size_t j = 0; j < parameters.size(); ++j) {
      AddTexts(result.parameters[j], parameters[j],
               {{"refDes", &CSensParameter::refDes},
                {"paramName", &CSensParameter::paramName},
                {"paramVal", &CSensParameter::paramVal},
                {"min", &CSensParameter::min},
                {"max", &CSensParameter::max},
                {"absSens", &CSensParameter::absSens},
                {"relSens", &CSensParameter::relSens},
                {"absSensLinearBar", &CSensParameter::absSensLinearBar},
                {"absSensLogBar", &CSensParameter::absSensLogBar},
                {"relSensLinearBar", &CSensParameter::relSensLinearBar},
                {"relSensLogBar", &CSensParameter::relSensLogBar}},
               read, held);
    }
  }
  EXPECT_EQ(read, held);
}

void ExpectMonteCarlo(const MonteCarloSection& section, const Json& json) {
  const Json& specifications = json["specifications"];
  ASSERT_EQ(section.specifications.size(), specifications.size());
  for (std::size_t i = 0; i < specifications.size(); ++i) {
    std::vector<double> values, held;
    section.specifications[i].getResults(values);
    for (const Json& value : specifications[i]["results"])
      held.push_back(value.is_string() ? (value == "failed" ? DBL_MAX : FLT_MIN) : value.get<double>());
    EXPECT_EQ(values, held) << "specifications[" << i << "]";
  }
}

// Reads the text, expects the values it holds, and gives what it is saved as.
std::string OpenAndSave(const std::string& text) {
  ProfileContents read;
  std::string error;
  EXPECT_TRUE(ParseProfile(text, "/home/designer/filter", read, error)) << error;
  const Json json = Json::parse(text);
  ExpectSensitivity(read.sensitivity, json["sensitivity"]);
  ExpectMonteCarlo(read.monteCarlo, json["monteCarlo"]);
  EXPECT_EQ(read.optimizer.runs.size(), json["optimizer"]["runs"].size());
  EXPECT_EQ(read.parametricPlot.runValues.size(), json["parametricPlot"]["runValues"].size());
  EXPECT_EQ(read.sensitivity.engineState, json["sensitivity"]["engineState"]);
  EXPECT_EQ(read.smoke.results.size(), json["smoke"]["results"].size());
  const std::string saved = FormatProfile(read, "/home/designer/filter");
  // The writer makes room for the text once, rather than grow it.
  EXPECT_GE(EstimatedText(read), saved.size());
  return saved;
}

void ExpectSame(const std::string& saved, const std::string& text) {
  EXPECT_EQ(saved.size(), text.size());
  EXPECT_TRUE(saved == text) << "the first difference at byte "
                             << std::mismatch(saved.begin(), saved.end(), text.begin(), text.end()).first -
                                    saved.begin();
}

struct SavedCase {
  const char* name;
  std::string text;
  // Saved by the program, rather than laid out by hand.
  bool savedByTheProgram;
};

TEST(SavedProfiles, EachOpensToTheValuesItHoldsAndIsSavedAsItWas) {
  const SavedCase cases[] = {
      {"sallen_key", Saved("sallen_key.qxp"), true},
      {"ce_amplifier", Saved("ce_amplifier.qxp"), true},
      {"sallen_key grown", Grown(500, 300), true},
      {"sallen_key example", Example("sallen_key"), false},
      {"ce_amplifier example", Example("ce_amplifier"), false},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.text.empty());
    const std::string saved = OpenAndSave(c.text);
    if (c.savedByTheProgram) {
      ExpectSame(saved, c.text);
    } else {
      SCOPED_TRACE("saved again");
      ExpectSame(OpenAndSave(saved), saved);
    }
  }
}

}  // namespace
}  // namespace corvant::server
