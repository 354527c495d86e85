/*
 * Scope membership: an empty scope on either side matches any scope.
 */
#include "platform/uixml/ZkPrmUIDescription.h"

namespace zk {

bool InMenuScope(const std::string& elementScope, const std::string& askedScope) {
  return elementScope.empty() || askedScope.empty() || elementScope == askedScope;
}

}  // namespace zk
