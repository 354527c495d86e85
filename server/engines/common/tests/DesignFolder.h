#pragma once
// A design folder for the plumbing's tests: a voltage divider whose output
// is V1 × R2 / (R1 + R2), with one transient profile "tran" and its stored
// measurements, and the design cache the engines read it through.

#include <memory>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/control/DesignCache.h"
#include "server/core/NetlistDesignSource.h"

namespace corvant::server::testing {

inline constexpr const char* kDividerNetlist =
    "divider\n"
    ".param vin=10 ;@ tol=2% min=1 max=20\n"
    "V1 in 0 {vin}\n"
    "R1 in out 1k ;@ tol=1% dist=uniform min=100 max=10k table=E24 pdm=0.25\n"
    "R2 out 0 3k ;@ tol=+2%/-5% pdm=0.125\n"
    "C1 out 0 1n ;@ cv=50\n";

class DesignFolder {
 public:
  explicit DesignFolder(const std::string& vtl = "[MACROS]\nHALF(x) = x/2\nVOUT = V(out)\n",
                        const std::string& netlist = kDividerNetlist) {
    netlist_ = folder_.WriteFile("divider.cir", netlist).string();
    folder_.WriteFile("tran.sim", ".tran 1u 1m\n");
    folder_.WriteFile("tran.vtl", vtl);
  }

  const std::string& Netlist() const { return netlist_; }
  std::string Write(const std::string& name, const std::string& text) const {
    return folder_.WriteFile(name, text).string();
  }
  DesignCache& Designs() { return designs_; }

 private:
  corvant::testing::TempDir folder_;
  std::string netlist_;
  DesignCache designs_{std::make_shared<NetlistDesignSource>()};
};

}  // namespace corvant::server::testing
