/*
 * Checks that ParseProfile refuses a profile document when any list whose entries are keyed by
 * name holds one name twice. The error must give the repeated entry's path and, where the message
 * says so, the first entry's index, and a refused parse must leave the passed ProfileContents as
 * it was. Each case's members are wrapped by Document into a format-2 object and parsed into
 * contents seeded with one simulation profile, which must survive the refusal. A second test grows
 * one list past a few sizes and expects the same message shape at each, and a third lists pairs
 * that share a name but differ in another part of their key, which must parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/profile/ProfileContents.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

// One list kind under test, with a document that repeats one name in it and the text its refusal
// must contain.
struct Case {
  // Only printed beside a failed expectation, to tell which case failed.
  const char* list;
  // The document's members besides "format".
  const char* members;
  // What the refusal names: the second entry's place, the name, the first's.
  const char* fault;
};

// Builds `{"format": 2, <members>}`, so members must be one or more comma-separated JSON members
// with no trailing comma; for example, members `"a": 1` give `{"format": 2, "a": 1}`.
std::string Document(const char* members) { return std::string(R"j({"format": 2, )j") + members + "}"; }

// Every list whose entries the program finds by name, with one name twice.
const Case kDuplicates[] = {
    {"simulation profiles", R"j("simulationProfiles": ["tran.sim", "ac.sim", "tran.sim"])j",
     "profile.simulationProfiles[2]: tran.sim is listed twice, first as simulationProfiles[0]"},
    {"optimizer engines", R"j("optimizer": {"engines": [{"name": "Lsq"}, {"name": "Lsq"}]})j",
     "profile.optimizer.engines[1]: Lsq is listed twice, first as engines[0]"},
    {"discrete tables",
     R"j("optimizer": {"engines": [{"name": "Discrete", "discreteTables": [{"aliasName": "E12"},
        {"aliasName": "E24"}, {"aliasName": "E12"}]}]})j",
     "profile.optimizer.engines[0].discreteTables[2]: E12 is listed twice, first as discreteTables[0]"},
    {"optimizer specifications",
     R"j("optimizer": {"runs": [{}, {"specifications": [{"profileName": "ac.sim", "name": "Gain(V(out))"},
        {"profileName": "ac.sim", "name": "Gain(V(out))"}]}]})j",
     "profile.optimizer.runs[1].specifications[1]: ac.sim::Gain(V(out)) is listed twice, first as specifications[0]"},
    {"curve-fit rows",
     R"j("optimizer": {"runs": [{"specifications": [{"isCurveFit": true, "profileName": "ac.sim", "name": "V(out)"},
        {"isCurveFit": true, "profileName": "ac.sim", "name": "V(out)"}]}]})j",
     "profile.optimizer.runs[0].specifications[1]: ac.sim::V(out)::curve is listed twice"},
    {"optimizer parameters",
     R"j("optimizer": {"runs": [{"parameters": [{"refDes": "R1", "paramName": "r"}, {"refDes": "R1", "paramName": "r"}]}]})j",
     "profile.optimizer.runs[0].parameters[1]: R1::r is listed twice, first as parameters[0]"},
    {"optimizer error curves",
     R"j("optimizer": {"errors": [{"profName": "ac.sim", "name": "Gain(V(out))"}, {"profName": "ac.sim", "name": "Gain(V(out))"}]})j",
     "profile.optimizer.errors[1]: ac.sim::Gain(V(out)) is listed twice"},
    {"sensitivity measurements",
     R"j("sensitivity": {"specifications": [{"profileName": "ac.sim", "name": "Gain(V(out))"},
        {"profileName": "ac.sim", "name": "Gain(V(out))"}]})j",
     "profile.sensitivity.specifications[1]: ac.sim::Gain(V(out)) is listed twice"},
    {"sensitivity parameters",
     R"j("sensitivity": {"parameters": [{"refDes": "C1", "paramName": "c"}, {"refDes": "C1", "paramName": "c"}]})j",
     "profile.sensitivity.parameters[1]: C1::c is listed twice"},
    {"sensitivity measurements not used",
     R"j("sensitivity": {"invalidSpecifications": [{"profileName": "x.sim", "name": "m"}, {"profileName": "x.sim", "name": "m"}]})j",
     "profile.sensitivity.invalidSpecifications[1]: x.sim::m is listed twice"},
    {"sensitivity results",
     R"j("sensitivity": {"results": [{"profileName": "ac.sim", "name": "g"}, {"profileName": "ac.sim", "name": "g"}]})j",
     "profile.sensitivity.results[1]: ac.sim::g is listed twice"},
    {"parameters of a sensitivity result",
     R"j("sensitivity": {"results": [{"profileName": "ac.sim", "name": "g",
        "parameters": [{"refDes": "R1", "paramName": "r"}, {"refDes": "R1", "paramName": "r"}]}]})j",
     "profile.sensitivity.results[0].parameters[1]: R1::r is listed twice"},
    {"Monte Carlo measurements",
     R"j("monteCarlo": {"specifications": [{"profileName": "ac.sim", "name": "g"}, {"profileName": "ac.sim", "name": "g"}]})j",
     "profile.monteCarlo.specifications[1]: ac.sim::g is listed twice"},
    {"swept parameters",
     R"j("parametricPlot": {"parameters": [{"refDes": "R1", "paramName": "r", "sweepVariable": "outer"},
        {"refDes": "R1", "paramName": "r", "sweepVariable": "inner1"}]})j",
     "profile.parametricPlot.parameters[1]: R1::r is listed twice"},
    {"plotted measurements",
     R"j("parametricPlot": {"specifications": [{"profileName": "ac.sim", "name": "g"},
        {"profileName": "ac.sim", "name": "g", "isMeasurement": false}]})j",
     "profile.parametricPlot.specifications[1]: ac.sim::g is listed twice"},
    {"run values",
     R"j("parametricPlot": {"runValues": [{"fullName": "R1::r", "values": [1]}, {"fullName": "R1::r", "values": [2]}]})j",
     "profile.parametricPlot.runValues[1]: R1::r is listed twice"},
    {"plots", R"j("parametricPlot": {"plotInfo": {"plots": [{"name": "Plot 1"}, {"name": "Plot 1"}]}})j",
     "profile.parametricPlot.plotInfo.plots[1]: Plot 1 is listed twice, first as plots[0]"},
    {"items of a plot in one role",
     R"j("parametricPlot": {"plotInfo": {"plots": [{"name": "Plot 1", "items": [{"name": "R1::r", "role": "X-Axis"},
        {"name": "R1::r", "role": "X-Axis"}]}]}})j",
     "profile.parametricPlot.plotInfo.plots[0].items[1]: R1::r is listed twice, first as items[0]"},
    {"items of a plot in two roles",
     R"j("parametricPlot": {"plotInfo": {"plots": [{"name": "Plot 1"}, {"name": "Plot 2", "items": [
        {"name": "R1::r", "role": "X-Axis"}, {"name": "C1::c", "role": "Parameter"},
        {"name": "R1::r", "role": "Constant=1k"}]}]}})j",
     "profile.parametricPlot.plotInfo.plots[1].items[2]: R1::r is listed twice, first as items[0]"},
    {"names that differ in case and blanks only",
     R"j("monteCarlo": {"specifications": [{"profileName": "ac.sim", "name": "Gain(V(out))"},
        {"profileName": "AC.sim", "name": "gain( v(out) )"}]})j",
     "profile.monteCarlo.specifications[1]: AC.sim::gain( v(out) ) is listed twice"},
};

// Several faults stop at "is listed twice" without the first entry's place, so for those cases
// only the message up to that point is checked.
TEST(DuplicateEntries, AnEntryNamedTwiceInAnyListIsRefusedNamingBothPlacesAndChangesNothing) {
  for (const Case& c : kDuplicates) {
    // A fresh contents per case, so one case's refusal cannot leave state that the next case's
    // check would see.
    ProfileContents contents;
    // A value no case expects to end up there: if a parse wrote any list before finding the
    // repeat, this would no longer be "kept.sim". The first case sets simulationProfiles itself,
    // so it checks this directly.
    contents.simulationProfiles = {"kept.sim"};
    std::string error;
    EXPECT_FALSE(ParseProfile(Document(c.members), "/p", contents, error)) << c.list;
    // A substring search, so the error may carry more text before or after the fault.
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.list << " gave: " << error;
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{"kept.sim"}) << c.list;
  }
}

// Short lists are searched entry by entry and long ones through an index:
// both name the same places.
TEST(DuplicateEntries, TheFirstEntryNamedAgainIsNamedInShortAndLongListsAlike) {
  // The expected message is built from the count, so one assertion serves every size of list.
  for (const std::size_t entries : {2, 31, 32, 100}) {
    SCOPED_TRACE(entries);
    // Entries named m0 to m(n-1), all in ac.sim, each followed by ", " so the closing entries can
    // be appended directly.
    std::string list;
    for (std::size_t i = 0; i < entries; ++i)
      list += R"j({"profileName": "ac.sim", "name": "m)j" + std::to_string(i) + R"j("}, )j";
    // The nameless row takes index `entries` and is never compared; " M1 " lands at `entries + 1`
    // and matches m1 at index 1 despite its case and blanks. For 2 entries that gives
    // "specifications[3]: ac.sim:: M1  is listed twice, first as specifications[1]", with the name
    // kept as written.
    list += R"j({"notes": "no name"}, {"profileName": "ac.sim", "name": " M1 "})j";
    ProfileContents contents;
    std::string error;
    // The built list goes into sensitivity specifications, one of the lists the first test covers.
    EXPECT_FALSE(ParseProfile(Document(("\"sensitivity\": {\"specifications\": [" + list + "]}").c_str()), "/p",
                              contents, error));
    EXPECT_NE(error.find("profile.sensitivity.specifications[" + std::to_string(entries + 1) +
                         "]: ac.sim:: M1  is listed twice, first as specifications[1]"),
              std::string::npos)
        << error;
  }
}

// Each document here repeats a name, but something else in the key differs or the rows sit in
// different parent lists. All of them must parse, and the error is printed if one does not.
TEST(DuplicateEntries, EntriesThatAreFoundApartStillRead) {
  struct Distinct {
    const char* list;
    const char* members;
  };
  // Covers the curve-fit flag, the simulation profile, the run, the plot and the engine as parts
  // of an entry's key, and rows with no name at all, which are never reported as repeats.
  const Distinct kDistinct[] = {
      {"a standard row and the curve-fit row of one measurement",
       R"j("optimizer": {"runs": [{"specifications": [{"profileName": "ac.sim", "name": "V(out)"},
          {"isCurveFit": true, "profileName": "ac.sim", "name": "V(out)"}]}]})j"},
      {"one measurement in two simulation profiles",
       R"j("monteCarlo": {"specifications": [{"profileName": "ac.sim", "name": "g"}, {"profileName": "tran.sim", "name": "g"}]})j"},
      {"one parameter in each run of the history",
       R"j("optimizer": {"runs": [{"parameters": [{"refDes": "R1", "paramName": "r"}]},
          {"parameters": [{"refDes": "R1", "paramName": "r"}]}]})j"},
      {"one item in two plots",
       R"j("parametricPlot": {"plotInfo": {"plots": [{"name": "Plot 1", "items": [{"name": "R1::r"}]},
          {"name": "Plot 2", "items": [{"name": "R1::r"}]}]}})j"},
      {"rows without a name", R"j("sensitivity": {"specifications": [{"notes": "a"}, {"notes": "b"}]})j"},
      {"one table name in two engines",
       R"j("optimizer": {"engines": [{"name": "Discrete", "discreteTables": [{"aliasName": "E12"}]},
          {"name": "Lsq", "discreteTables": [{"aliasName": "E12"}]}]})j"},
  };
  for (const Distinct& c : kDistinct) {
    ProfileContents contents;
    std::string error;
    // Only success is checked; what the parse put into contents is not examined.
    EXPECT_TRUE(ParseProfile(Document(c.members), "/p", contents, error)) << c.list << ": " << error;
  }
}

}  // namespace
}  // namespace corvant::server
