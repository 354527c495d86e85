// The interfaces' destructors live here, so each class has one home for its
// virtual table; and the factory overrides.

#include <mutex>

#include "server/interface/FactoryOverrides.h"
#include "server/interface/IQXAlias.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"

IQXController::~IQXController() = default;
IQXProfileObject::~IQXProfileObject() = default;
IQXDesignProperties::~IQXDesignProperties() = default;
IQXServer::~IQXServer() = default;
IQXDerate::~IQXDerate() = default;
IQXMdpHeader::~IQXMdpHeader() = default;
IQXAlias::~IQXAlias() = default;
IQXSimData::~IQXSimData() = default;

namespace corvant::server {

namespace {

struct OverrideSlot {
  std::mutex mutex;
  FactoryOverrides overrides;
};

OverrideSlot& Slot() {
  static OverrideSlot slot;
  return slot;
}

}  // namespace

void SetFactoryOverrides(FactoryOverrides overrides) {
  std::lock_guard lock(Slot().mutex);
  Slot().overrides = std::move(overrides);
}

FactoryOverrides GetFactoryOverrides() {
  std::lock_guard lock(Slot().mutex);
  return Slot().overrides;
}

}  // namespace corvant::server
