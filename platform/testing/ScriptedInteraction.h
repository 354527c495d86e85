#pragma once
// The interaction service that tests install: it answers message boxes from a
// queue, records everything it was shown, steps a fake clock on Sleep, and
// fails the running test on a box that nobody queued an answer for.

#include <deque>
#include <mutex>
#include <vector>

#include "platform/win32/InteractionService.h"

namespace corvant::testing {

class ScriptedInteraction : public platform::InteractionService {
 public:
  // Installs itself for its lifetime and restores the previous service after.
  ScriptedInteraction();
  ~ScriptedInteraction() override;
  ScriptedInteraction(const ScriptedInteraction&) = delete;
  ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

  void QueueMessageBoxAnswer(int button);
  const std::vector<platform::MessageBoxRequest>& MessageBoxes() const { return shown_; }
  void ClearShown() { shown_.clear(); }

  // Moves the fake clocks forward; Sleep does the same.
  void Advance(std::uint64_t milliseconds);
  void SetNow(std::time_t now) { now_ = now; }
  std::uint64_t SleptMilliseconds() const { return slept_; }

  int MessageBox(const platform::MessageBoxRequest& request) override;
  std::uint64_t TickCount() override;
  std::time_t Now() override;
  void Sleep(DWORD milliseconds) override;

 private:
  std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<platform::MessageBoxRequest> shown_;
  std::uint64_t ticks_ = 1000;
  std::uint64_t slept_ = 0;
  std::time_t now_ = 1'700'000'000;
  platform::InteractionService* previous_ = nullptr;
};

}  // namespace corvant::testing
