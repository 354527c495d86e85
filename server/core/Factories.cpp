// The exported create functions: the server's own objects, unless a test
// put fakes in their place (FactoryOverrides).

#include "server/core/ServerOptions.h"
#include "server/interface/FactoryOverrides.h"
#include "server/interface/IQXAlias.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXSimData.h"
#include "server/services/AliasService.h"
#include "server/services/MdpHeader.h"
#include "server/services/SimDataService.h"

using corvant::server::GetFactoryOverrides;

extern "C" IQXServer* createInterface() {
  // A test's override, when set, makes the object instead of the server's own, and the caller gets
  // whatever it returns.
  if (auto made = GetFactoryOverrides().server) return made();
  // release hands the server's ownership to the caller of the C function.
  return corvant::server::CreateServer(corvant::server::DefaultServerOptions()).release();
}

extern "C" IQXMdpHeader* getCurveFitObj() {
  if (auto made = GetFactoryOverrides().curveFit) return made();
  return new corvant::server::MdpHeader;
}

extern "C" IQXAlias* createAliasInterface() {
  if (auto made = GetFactoryOverrides().alias) return made();
  // The alias service takes the default options' design source, not that of any server already
  // created.
  return new corvant::server::AliasService(corvant::server::DefaultServerOptions().designs);
}

extern "C" IQXSimData* createSimData() {
  if (auto made = GetFactoryOverrides().simData) return made();
  return new corvant::server::SimDataService;
}
