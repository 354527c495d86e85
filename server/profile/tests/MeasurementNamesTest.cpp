#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/profile/MeasurementNames.h"
#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

// A text of `count` copies of the piece, for a JSON string.
std::string Repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// An expression of the given length in characters: a measurement and a sum.
std::string Expression(std::size_t characters) {
  const std::string start = "Max(V(out))";
  return start + Repeated("+", characters - start.size());
}

struct ListCase {
  const char* list;
  // The document's members besides "format", with NAME where the second
  // entry's measurement goes.
  const char* members;
  // Where the refusal says the entry stands.
  const char* place;
};

// Every list whose entries are measurement expressions, its second entry
// too long.
const ListCase kLists[] = {
    {"optimizer specifications",
     R"j("optimizer": {"runs": [{}, {"specifications": [{"profileName": "ac.sim", "name": "Gain(V(out))"},
        {"profileName": "ac.sim", "name": "NAME"}]}]})j",
     "profile.optimizer.runs[1].specifications[1]: the measurement of ac.sim \"Max(V(out))+"},
    {"optimizer error curves",
     R"j("optimizer": {"errors": [{"profName": "ac.sim", "name": "g"}, {"profName": "ac.sim", "name": "NAME"}]})j",
     "profile.optimizer.errors[1]: the measurement of ac.sim \"Max(V(out))+"},
    {"sensitivity measurements",
     R"j("sensitivity": {"specifications": [{"profileName": "ac.sim", "name": "g"},
        {"profileName": "ac.sim", "name": "NAME"}]})j",
     "profile.sensitivity.specifications[1]: the measurement of ac.sim \"Max(V(out))+"},
    {"sensitivity measurements not used",
     R"j("sensitivity": {"invalidSpecifications": [{"profileName": "x.sim", "name": "m"},
        {"profileName": "x.sim", "name": "NAME"}]})j",
     "profile.sensitivity.invalidSpecifications[1]: the measurement of x.sim \"Max(V(out))+"},
    {"sensitivity results",
     R"j("sensitivity": {"results": [{"profileName": "ac.sim", "name": "g"},
        {"profileName": "ac.sim", "name": "NAME"}]})j",
     "profile.sensitivity.results[1]: the measurement of ac.sim \"Max(V(out))+"},
    {"Monte Carlo measurements",
     R"j("monteCarlo": {"specifications": [{"profileName": "ac.sim", "name": "g"},
        {"profileName": "ac.sim", "name": "NAME"}]})j",
     "profile.monteCarlo.specifications[1]: the measurement of ac.sim \"Max(V(out))+"},
    {"plotted measurements",
     R"j("parametricPlot": {"specifications": [{"profileName": "ac.sim", "name": "g"}, {"name": "NAME"}]})j",
     "profile.parametricPlot.specifications[1]: the measurement \"Max(V(out))+"},
};

std::string Document(const std::string& members, const std::string& name) {
  std::string text = R"j({"format": 2, )j" + members + "}";
  text.replace(text.find("NAME"), 4, name);
  return text;
}

TEST(MeasurementNames, AMeasurementTooLongInAnyListIsRefusedNamingItsEntryAndChangesNothing) {
  const std::string name = Expression(kLongestMeasurement + 1);
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.list);
    ProfileContents contents;
    contents.simulationProfiles = {"kept.sim"};
    std::string error;
    EXPECT_FALSE(ParseProfile(Document(c.members, name), "/p", contents, error));
    EXPECT_EQ(error.rfind(c.place, 0), 0u) << error;
    EXPECT_NE(error.find("+\" is 4097 characters long, longer than any measurement can be: a measurement holds at "
                         "most 4096 characters"),
              std::string::npos)
        << error;
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{"kept.sim"});
  }
}

// Characters are counted, not bytes: a name of the limit's characters
// reads whatever they are, one more is refused; a name of a megabyte is refused
// with a message of a line's length.
TEST(MeasurementNames, TheLimitCountsCharactersAndTheMessageStaysShort) {
  struct Case {
    const char* what;
    std::string name;
    // The characters a refusal counts; 0 for a name that reads.
    std::size_t refused;
  };
  const Case cases[] = {
      {"the limit's characters", Expression(kLongestMeasurement), 0},
      {"one more", Expression(kLongestMeasurement + 1), kLongestMeasurement + 1},
      {"the limit's characters of two bytes each", Repeated("\u00b5", kLongestMeasurement), 0},
      {"one more of two bytes", Repeated("\u00b5", kLongestMeasurement + 1), kLongestMeasurement + 1},
      {"a megabyte", Expression(1u << 20), 1u << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileContents contents;
    std::string error;
    const bool read = ParseProfile(
        Document(R"j("monteCarlo": {"specifications": [{"profileName": "ac.sim", "name": "NAME"}]})j", c.name), "/p",
        contents, error);
    EXPECT_EQ(read, c.refused == 0) << error;
    if (c.refused == 0) continue;
    EXPECT_NE(error.find("\" is " + std::to_string(c.refused) + " characters long"), std::string::npos) << error;
    EXPECT_LT(error.size(), 1000u) << error;
  }
}

}  // namespace
}  // namespace corvant::server
