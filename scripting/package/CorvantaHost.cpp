/*
 * Holds the one process-wide host pointer that the package's commands ask for.
 */
#include "scripting/package/CorvantaHost.h"

namespace corvanta {

namespace {
CorvantaHost* g_host = nullptr;
}  // namespace

CorvantaHost* GetCorvantaHost() { return g_host; }

void SetCorvantaHost(CorvantaHost* host) { g_host = host; }

}  // namespace corvanta
