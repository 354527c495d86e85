/*
 * Tests OutputVariables against a scripted IQXAlias. The tests cover loading a design's names into
 * voltage, current, power and magnetic-field lists, failure and exceptions from the service, and
 * wildcard patterns setting each variable's match flag. The fake counts the lists it hands out, so
 * the tests can check that Load returns every one through FreeList, even when a call throws.
 */
#include "measure/dialogs/OutputVariables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/interface/IQXAlias.h"

namespace {

// A design for the dialog: node and device names, devices with their pins,
// categories that fail, and a device whose pins throw. It counts the lists
// it hands out and takes back.
class FakeAlias : public IQXAlias {
 public:
  // Name lists per category. A category never set yields an empty list, because operator[] inserts
  // one.
  std::map<int, QXAliasList> names;
  std::map<std::string, QXAliasDevice> devices;
  // Categories for which GetNames reports failure with 1 and hands out no list.
  std::set<int> failingCategories;
  // The device of this name throws from GetDevicePins instead of handing out its lists.
  std::string throwingDevice;
  // Lists handed out minus lists freed; zero after Load means each list given out was returned.
  int listsOut = 0;

  int Close(int) override { return 0; }
  int Open(const char*, const char*) override { return 0; }
  const QXAliasDevice* GetDevice(const char* name, int) override {
    auto found = devices.find(name);
    // Unknown names give null, as for a name listed among the devices but missing from the map.
    return found == devices.end() ? nullptr : &found->second;
  }
  void FreeList(QXAliasList* list) override {
    --listsOut;
    delete list;
  }
  int GetDevicePins(const QXAliasDevice* device, QXAliasList*& pins, QXAliasList*& nodes) override {
    // Throws before any list is handed out, so the count stays unchanged by this call.
    if (device->name == throwingDevice) throw std::runtime_error("broken design");
    pins = Hand(device->pins);
    nodes = Hand(device->nodes);
    return 0;
  }
  int GetNames(int category, QXAliasList*& list) override {
    if (failingCategories.count(category)) return 1;
    list = Hand(names[category]);
    return 0;
  }
  int GetAlias(const char*, char*&) override { return 1; }
  void FreeString(char*) override {}

  void AddDevice(const std::string& name, QXAliasList pins) {
    names[kDevices].push_back(name);
    // Every pin is tied to node 0, one node per pin, so pins and nodes have equal length.
    devices[name] = {name, pins, QXAliasList(pins.size(), "0")};
  }

 private:
  QXAliasList* Hand(const QXAliasList& items) {
    ++listsOut;
    // Each list is a counted heap copy; FreeList deletes it and takes it off the count.
    return new QXAliasList(items);
  }
};

std::vector<std::string> Texts(const OutputVariables& variables, OutputVariables::Kind kind) {
  std::vector<std::string> texts;
  for (const OutputVariable& variable : variables.Of(kind)) texts.push_back(variable.text);
  return texts;
}

class OutputVariablesTest : public ::testing::Test {
 protected:
  // Two numbered and two named nodes, and four devices: R1, K1 and V1 with two pins each, and Q1
  // with three.
  OutputVariablesTest() {
    alias.names[IQXAlias::kNumberedNodes] = {"1", "2"};
    alias.names[IQXAlias::kNamedNodes] = {"out", "in"};
    alias.AddDevice("R1", {"1", "2"});
    alias.AddDevice("Q1", {"c", "b", "e"});
    alias.AddDevice("K1", {"a", "b"});
    alias.AddDevice("V1", {"p", "n"});
  }
  FakeAlias alias;
  OutputVariables variables;
};

TEST_F(OutputVariablesTest, TheDesignGivesVoltagesCurrentsPowerAndTheCoupledInductorsFields) {
  // Voltages follow the numbered nodes, then the named ones. A two-pin device gives one current,
  // Q1 gives one per pin, and every device gives power. Only K1 gives the B and H fields.
  ASSERT_TRUE(variables.Load(&alias));
  EXPECT_EQ(Texts(variables, OutputVariables::kVoltages),
            (std::vector<std::string>{"V(1)", "V(2)", "V(out)", "V(in)"}));
  EXPECT_EQ(Texts(variables, OutputVariables::kCurrents),
            (std::vector<std::string>{"I(R1)", "I(Q1:c)", "I(Q1:b)", "I(Q1:e)", "I(K1)", "I(V1)"}));
  EXPECT_EQ(Texts(variables, OutputVariables::kPower),
            (std::vector<std::string>{"W(R1)", "W(Q1)", "W(K1)", "W(V1)"}));
  EXPECT_EQ(Texts(variables, OutputVariables::kMagnetic), (std::vector<std::string>{"B(K1)", "H(K1)"}));
  EXPECT_EQ(alias.listsOut, 0) << "every list handed out is given back";
  // After Load, no voltage or power entry has its match flag set until a pattern is applied.
  for (OutputVariables::Kind kind : {OutputVariables::kVoltages, OutputVariables::kPower}) {
    for (const OutputVariable& variable : variables.Of(kind)) EXPECT_FALSE(variable.matchesFilter);
  }
}

TEST_F(OutputVariablesTest, WhatTheServiceCannotGiveIsLeftOutAndAnotherLoadStartsAfresh) {
  // Numbered nodes fail, so only the named voltages remain. X9 is listed without a device, so it
  // gets power but no current, and the currents stay at six.
  alias.failingCategories = {IQXAlias::kNumberedNodes};
  alias.names[IQXAlias::kDevices].push_back("X9");  // a name without a device: power only
  ASSERT_TRUE(variables.Load(&alias));
  EXPECT_EQ(Texts(variables, OutputVariables::kVoltages), (std::vector<std::string>{"V(out)", "V(in)"}));
  EXPECT_EQ(Texts(variables, OutputVariables::kPower).back(), "W(X9)");
  EXPECT_EQ(Texts(variables, OutputVariables::kCurrents).size(), 6u);
  // Load without a service returns false and clears what the previous load read.
  EXPECT_FALSE(variables.Load(nullptr));
  EXPECT_TRUE(variables.Of(OutputVariables::kVoltages).empty());
}

TEST_F(OutputVariablesTest, AServiceThatThrowsKeepsWhatWasReadBefore) {
  // Q1 throws after R1's pins were read. Load returns false but keeps the voltages and I(R1), and
  // the lists handed out before the throw are still freed.
  alias.throwingDevice = "Q1";
  EXPECT_FALSE(variables.Load(&alias));
  EXPECT_EQ(Texts(variables, OutputVariables::kVoltages).size(), 4u);
  EXPECT_EQ(Texts(variables, OutputVariables::kCurrents), std::vector<std::string>{"I(R1)"});
  EXPECT_EQ(alias.listsOut, 0);
}

TEST_F(OutputVariablesTest, APatternSetsTheMatchFlagsOfEveryKind) {
  ASSERT_TRUE(variables.Load(&alias));
  // The pattern needs one character and then 1 after the parenthesis. I(R1) and B(K1) match, but
  // V(1) does not, because its 1 follows the parenthesis directly.
  variables.ApplyPattern("*(?1*");
  std::vector<std::string> matching;
  for (int kind = 0; kind < OutputVariables::kKindCount; ++kind) {
    for (const OutputVariable& variable : variables.Of(static_cast<OutputVariables::Kind>(kind)))
      if (variable.matchesFilter) matching.push_back(variable.text);
  }
  EXPECT_EQ(matching, (std::vector<std::string>{"I(R1)", "I(Q1:c)", "I(Q1:b)", "I(Q1:e)", "I(K1)", "I(V1)", "W(R1)",
                                                "W(Q1)", "W(K1)", "W(V1)", "B(K1)", "H(K1)"}));
  // A lone star matches every variable of every kind, so it clears the effect of a narrower
  // pattern.
  variables.ApplyPattern("*");
  for (int kind = 0; kind < OutputVariables::kKindCount; ++kind) {
    for (const OutputVariable& variable : variables.Of(static_cast<OutputVariables::Kind>(kind)))
      EXPECT_TRUE(variable.matchesFilter) << variable.text;
  }
}

}  // namespace
