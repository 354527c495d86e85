#include "app/run/QXSimMgrClient.h"

namespace {
constexpr long kCallFailed = 1;
}

int CQXSimMgrClient::Connect() { return 0; }

long CQXSimMgrClient::Register(const char*, const char*) { return kCallFailed; }

long CQXSimMgrClient::Unregister() { return kCallFailed; }

long CQXSimMgrClient::SetRunStatus(long, const char*) { return kCallFailed; }

bool PromptBeforeRun(CQXSimMgrClient*, bool) { return true; }
