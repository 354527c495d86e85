/*
 * Stores the application's source function and calls it afresh on every AppUIIntegration request.
 */
#include "core/frame/UIIntegrationSource.h"

namespace {
UIIntegrationSource g_source = nullptr;
}  // namespace

void SetUIIntegrationSource(UIIntegrationSource source) { g_source = source; }

zk::CZkPrmUIIntegration* AppUIIntegration() { return g_source ? g_source() : nullptr; }
