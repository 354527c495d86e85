/*
 * Keeps the process-wide host in a file-local pointer; Set swaps it and returns the old one.
 */
#include "app/automation/AutomationHost.h"

namespace {
CQXAutomationHost* g_host = nullptr;
}  // namespace

CQXAutomationHost* CQXAutomationHost::Get() { return g_host; }

CQXAutomationHost* CQXAutomationHost::Set(CQXAutomationHost* host) {
  CQXAutomationHost* previous = g_host;
  g_host = host;
  return previous;
}
