#pragma once
// What the create functions (createInterface, getCurveFitObj,
// createAliasInterface, createSimData) make instead of the server's own
// objects: a test puts a fake in the server's place here. An empty member
// leaves the server's own object.

#include <functional>

class IQXAlias;
class IQXMdpHeader;
class IQXServer;
class IQXSimData;

namespace corvant::server {

struct FactoryOverrides {
  std::function<IQXServer*()> server;
  std::function<IQXMdpHeader*()> curveFit;
  std::function<IQXAlias*()> alias;
  std::function<IQXSimData*()> simData;
};

// Installs the overrides for every thread; an empty set restores the server's own.
void SetFactoryOverrides(FactoryOverrides overrides);
FactoryOverrides GetFactoryOverrides();

}  // namespace corvant::server
