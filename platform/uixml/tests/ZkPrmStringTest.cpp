/*
 * Tests CZkPrmString's byte-wise comparison and the observer list it carries. Observers are called
 * in address order, the first false answer stops the rest, and a copy of a string starts with no
 * observers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/uixml/ZkPrmString.h"

namespace zk {
namespace {

class Recorder : public CZkPrmObserver {
 public:
  Recorder(std::vector<const Recorder*>& log, bool answer) : log_(log), answer_(answer) {}
  bool NotifyFirst(CZkPrmObservable&) override { return Record(); }
  bool NotifySecond(CZkPrmObservable&) override { return Record(); }

 private:
  bool Record() {
    log_.push_back(this);
    return answer_;
  }
  std::vector<const Recorder*>& log_;
  bool answer_;
};

TEST(CZkPrmString, ComparesTheValueByteWise) {
  CZkPrmString name("Toolbar");
  EXPECT_TRUE(name == "Toolbar");
  EXPECT_FALSE(name == "toolbar");
  EXPECT_TRUE(name < "Zz");
  EXPECT_FALSE(name < "Toolbar");
  EXPECT_TRUE(CZkPrmString(nullptr) == "");
}

TEST(CZkPrmObservable, NotifiesInAddressOrderAndStopsAtTheFirstRefusal) {
  std::vector<const Recorder*> log;
  // The vector's elements lie at rising addresses. Adding them in reverse shows that the call
  // order follows their addresses, not the order they were added.
  std::vector<Recorder> observers{{log, true}, {log, false}, {log, true}};
  CZkPrmString value("v");
  EXPECT_TRUE(value.NotifyFirst());
  for (auto it = observers.rbegin(); it != observers.rend(); ++it) value.AddObserver(&*it);
  EXPECT_FALSE(value.NotifySecond());
  // The third observer is never called, because the second one refused.
  EXPECT_EQ(log, (std::vector<const Recorder*>{&observers[0], &observers[1]}));
  CZkPrmString copy(value);
  log.clear();
  EXPECT_TRUE(copy.NotifyFirst());
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zk
