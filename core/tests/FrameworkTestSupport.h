#pragma once
// What the framework's window tests share: the Qt application, catalogs read
// from the source tree and string-table entries put in front of the built-in
// ones for a test.

#include <gtest/gtest.h>

#include <string>

#include "messages/tests/SourceCatalogs.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"

namespace corvant::core::testing {

// Makes the offscreen Qt application once per process, with the GUI
// thread's message queue served.
inline void EnsureGui() { corvant::testing::TestApplication(); }

using corvant::messages::testing::SourceCatalogs;

// Strings that take precedence over the built-in ones while the object lives.
class PreferredStrings : public corvant::testing::PreferredResources {
 public:
  explicit PreferredStrings(const std::string& stringTable) : PreferredResources({{RT_STRING, "test", stringTable}}) {}
};

// Qt events and the thread's posted messages that are due now.
using corvant::testing::ProcessPending;

}  // namespace corvant::core::testing
