#pragma once
// For the tests of every folder above the messages: catalog messages read
// from the source tree's catalogs, with a fresh error manager, while the
// object lives; afterwards the error manager is fresh again and the folder
// is the installation's.

#include "messages/MessageCatalogFolder.h"
#include "messages/zkErrorManager.h"
#include "platform/testing/Sandbox.h"

namespace corvant::messages::testing {

class SourceCatalogs {
 public:
  SourceCatalogs() {
    zkErrorManager::ResetForTesting();
    SetMessageCatalogFolder((corvant::testing::SourceDir() / "messages" / "catalogs" / "ENU").string());
  }
  ~SourceCatalogs() {
    zkErrorManager::ResetForTesting();
    SetMessageCatalogFolder("");
  }
  SourceCatalogs(const SourceCatalogs&) = delete;
  SourceCatalogs& operator=(const SourceCatalogs&) = delete;
};

}  // namespace corvant::messages::testing
