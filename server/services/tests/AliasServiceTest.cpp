/*
 * Tests the alias service over a fake design source holding one sample design: listing devices and
 * nodes, a device's pins and the nodes they meet, the design's own spelling of names and output
 * variables, and failures of Open. The fixture opens the design with backslashes although it is
 * stored with forward slashes.
 */
#include <gtest/gtest.h>

#include "server/fake/FakeDesignSource.h"
#include "server/interface/QXStatus.h"
#include "server/services/AliasService.h"

namespace corvant::server {
namespace {

class AliasServiceTest : public ::testing::Test {
 protected:
  // The ASSERT ends each test here if the design cannot be opened.
  void SetUp() override {
    designs->SetDesign("/d/filter.cir", fake::SampleDesign());
    ASSERT_EQ(alias.Open("\\d\\filter.cir", "r"), 0);
  }
  // Returns a plain vector and frees the service's list at once. After Close, an empty list is
  // expected rather than a failure.
  std::vector<std::string> Names(int category) {
    QXAliasList* list = nullptr;
    EXPECT_EQ(alias.GetNames(category, list), 0);
    std::vector<std::string> names = *list;
    alias.FreeList(list);
    return names;
  }

  // Must precede alias, which is initialized from it.
  std::shared_ptr<fake::FakeDesignSource> designs = std::make_shared<fake::FakeDesignSource>();
  AliasService alias{designs};
};

TEST_F(AliasServiceTest, ListsDevicesAndBothKindsOfNodes) {
  EXPECT_EQ(Names(IQXAlias::kDevices), (std::vector<std::string>{"R1", "C1", "Q1"}));
  EXPECT_EQ(Names(IQXAlias::kNamedNodes), (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(Names(IQXAlias::kNumberedNodes), std::vector<std::string>{"7"});
  QXAliasList* list = nullptr;
  // A category outside the three defined ones gives kBadArguments.
  EXPECT_EQ(alias.GetNames(9, list), status::kBadArguments);
}

TEST_F(AliasServiceTest, GivesADevicesPinsAndTheNodesTheyMeet) {
  // Lowercase "q1" finds "Q1": lookup ignores case.
  const QXAliasDevice* transistor = alias.GetDevice("q1", 0);
  ASSERT_NE(transistor, nullptr);
  QXAliasList* pins = nullptr;
  QXAliasList* nodes = nullptr;
  ASSERT_EQ(alias.GetDevicePins(transistor, pins, nodes), 0);
  EXPECT_EQ(*pins, (std::vector<std::string>{"c", "b", "e"}));
  EXPECT_EQ(*nodes, (std::vector<std::string>{"out", "in", "7"}));
  alias.FreeList(pins);
  alias.FreeList(nodes);
  EXPECT_EQ(alias.GetDevice("X9", 0), nullptr);
}

TEST_F(AliasServiceTest, AnswersTheDesignsOwnWritingOfANameOrOutputVariable) {
  struct Case {
    const char* name;
    const char* alias;
  };
  // A voltage of one or two nodes gives its first node, and a current or power of a device or pin
  // gives the device.
  for (const Case& c : {Case{"r1", "R1"}, Case{"OUT", "out"}, Case{"V(OUT)", "out"}, Case{"v(in,out)", "in"},
                        Case{"I(q1:c)", "Q1"}, Case{"W(c1)", "C1"}}) {
    char* text = nullptr;
    ASSERT_EQ(alias.GetAlias(c.name, text), 0) << c.name;
    EXPECT_STREQ(text, c.alias) << c.name;
    alias.FreeString(text);
  }
  char* text = nullptr;
  // V() of a device name is refused.
  EXPECT_NE(alias.GetAlias("V(R1)", text), 0) << "a voltage names a node, not a device";
  EXPECT_NE(alias.GetAlias("nothing", text), 0);
}

TEST_F(AliasServiceTest, AFileThatIsNoDesignOrAModeOtherThanReadingFails) {
  EXPECT_EQ(alias.Open("/d/other.cir", "r"), status::kDesignUnreadable);
  EXPECT_EQ(alias.Open("/d/filter.cir", "w"), status::kBadArguments);
  EXPECT_EQ(alias.Close(1), 0);
  // No device of the design opened in SetUp is listed after these calls.
  EXPECT_TRUE(Names(IQXAlias::kDevices).empty());
}

}  // namespace
}  // namespace corvant::server
