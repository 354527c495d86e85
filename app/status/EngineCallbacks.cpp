/*
 * Turns the controllers' callbacks, which run on a controller's thread, into messages posted to
 * the manager window whose handle each callback gets as its context. A report with a null context
 * is dropped. Text is posted as a heap copy. Optimizer and sensitivity codes are filtered through
 * their own lists. Monte Carlo and PPlot reports go through RunCountPosts, so that other codes are
 * not posted ahead of a run count it holds back.
 */
#include "app/status/EngineCallbacks.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/status/ManagerMessages.h"
#include "app/status/RunCountPosts.h"
#include "platform/win32/Message.h"
#include "server/interface/QXStatus.h"

namespace {

// The codes each analysis's handler acts on; the others are not posted.
constexpr int kOptimizerCodes[] = {10103, 10104, 10108, 10109, 10110, 10119, 10121,
                                   10601, 10602, 10603, 10604, 10605, 10610};
constexpr int kSensitivityCodes[] = {10103, 10104, 10106, 10111, 10112, 10113, 10114, 10116,
                                     10117, 10118, 10119, 10329, 10606, 10607, 10608};
constexpr int kMonteCarloCodes[] = {10103, 10104, 10106, 10119, 10120, 10609};

// The context is the manager window's handle, cast back; nothing here checks that the window still
// exists.
HWND Target(void* context) { return static_cast<HWND>(context); }

template <std::size_t N>
bool Listed(const int (&codes)[N], int code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

template <std::size_t N>
void PostIfListed(const int (&codes)[N], UINT message, int code, long value, void* context) {
  // A null context or an unlisted code posts nothing; otherwise the code goes in wParam and its
  // value in lParam.
  if (!context || !Listed(codes, code)) return;
  PostMessage(Target(context), message, static_cast<WPARAM>(code), static_cast<LPARAM>(value));
}

// The run counts of the analyses that report one per run go through
// RunCountPosts, the other codes after the count they may hold back.
void PostCounted(UINT message, int code, long value, void* context) {
  if (code == corvant::server::status::kRunCompleted) corvant::app::PostRunCount(Target(context), message, value);
  else corvant::app::PostAfterRunCount(Target(context), message, code, value);
}

}  // namespace

void OnEngineText(int severity, const char* text, void* context) {
  if (!context) return;
  // A null text gives an empty pointer instead of a copy; ownership of the copy moves into the
  // post.
  std::unique_ptr<std::string> copy = text ? std::make_unique<std::string>(text) : nullptr;
  corvant::platform::PostMessageWithPayload(Target(context), WM_TEVRA_QX_OUTPUT_MSG, static_cast<WPARAM>(severity),
                                            std::move(copy));
}

void OnOptimizerProgress(int code, long value, void* context) {
  PostIfListed(kOptimizerCodes, WM_TEVRA_QX_OPTIMIZER_MSG, code, value, context);
}

void OnSensitivityProgress(int code, long value, void* context) {
  PostIfListed(kSensitivityCodes, WM_TEVRA_QX_SENSITIVITY_MSG, code, value, context);
}

void OnMonteCarloProgress(int code, long value, void* context) {
  // Monte Carlo codes are filtered by their list before taking the counted route.
  if (context && Listed(kMonteCarloCodes, code)) PostCounted(WM_TEVRA_QX_MONTE_CARLO_MSG, code, value, context);
}

void OnPPlotProgress(int code, long value, void* context) {
  // Unlike the other analyses, every PPlot code is posted; only a null context drops one.
  if (!context) return;
  PostCounted(WM_TEVRA_QX_PPLOT_MSG, code, value, context);
}
