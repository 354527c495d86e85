// The batch run's queue on its own: it hands out its analyses in order and
// then none, hands out nothing outside a batch, and returns the batch's exit
// once, so that a second end cannot close the program again.

#include <gtest/gtest.h>

#include <optional>

#include "app/run/RunQueue.h"

namespace {

TEST(RunQueueTest, HandsOutTheQueueInOrderThenNothing) {
  CRunQueue queue;
  queue.SetQueue({AnalysisSensitivity, AnalysisMonteCarlo});
  EXPECT_EQ(queue.TakeNext(), std::nullopt) << "outside a batch";
  queue.SetExitOptions(0, false, false, false);
  EXPECT_EQ(queue.TakeNext(), std::optional(AnalysisSensitivity));
  EXPECT_EQ(queue.TakeNext(), std::optional(AnalysisMonteCarlo));
  EXPECT_EQ(queue.TakeNext(), std::nullopt);
}

TEST(RunQueueTest, TheEndOfABatchReturnsItsExitOnceAndForgetsTheQueue) {
  CRunQueue queue;
  queue.SetExitOptions(0, true, false, true);
  queue.SetQueue({AnalysisSmoke});
  const CRunQueue::Exit exit = queue.EndBatch();
  EXPECT_TRUE(exit.exitAfterRun);
  EXPECT_TRUE(exit.noSave);
  EXPECT_FALSE(exit.prompt);
  EXPECT_FALSE(queue.InBatch());
  EXPECT_TRUE(queue.GetQueue().empty());
  EXPECT_FALSE(queue.EndBatch().exitAfterRun);
}

}  // namespace
