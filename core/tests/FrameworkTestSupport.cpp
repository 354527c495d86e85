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

PreferredStrings::PreferredStrings(const std::string& stringTable) : previous_(platform::PreferredResources()) {
  const std::string bundle =
      "CORVANT-RESOURCES 1\nSTRINGTABLE test " + std::to_string(stringTable.size()) + "\n" + stringTable + "\n";
  module_ = platform::ResourceModule::FromBytes(bundle);
  EXPECT_TRUE(module_) << "the test's string table is not well formed";
  platform::SetPreferredResources(module_.get());
}

PreferredStrings::~PreferredStrings() { platform::SetPreferredResources(previous_); }

}  // namespace corvant::core::testing
