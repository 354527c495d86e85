/*
 * Points the message catalogs at the source tree's messages/catalogs/ENU folder for as long as the
 * object lives, resetting the error manager on entry and on exit.
 */
#include "core/tests/FrameworkTestSupport.h"

#include "messages/MessageCatalogFolder.h"
#include "messages/zkErrorManager.h"
#include "platform/testing/Sandbox.h"

namespace corvant::core::testing {

SourceCatalogs::SourceCatalogs() {
  zkErrorManager::ResetForTesting();
  messages::SetMessageCatalogFolder((corvant::testing::SourceDir() / "messages" / "catalogs" / "ENU").string());
}

SourceCatalogs::~SourceCatalogs() {
  zkErrorManager::ResetForTesting();
  messages::SetMessageCatalogFolder("");
}

}  // namespace corvant::core::testing
