#pragma once
// How the framework finds the application's user-interface integration
// object: the application says at start-up where it keeps it. Until then,
// and while the XML-driven interface is not set up, there is none.

namespace zk {
class CZkPrmUIIntegration;
}

using UIIntegrationSource = zk::CZkPrmUIIntegration* (*)();

// Null clears the source.
void SetUIIntegrationSource(UIIntegrationSource source);
// The application's object, or null.
zk::CZkPrmUIIntegration* AppUIIntegration();
