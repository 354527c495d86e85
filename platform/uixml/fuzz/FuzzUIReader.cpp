// Feeds arbitrary text to the user-interface XML reader: it must refuse
// what it cannot read, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/uixml/ZkPrmUIReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zk::ZkPrmUIRules rules;
  rules.product = "Kelvo_TevraQX";
  rules.firstCommand = 19000;
  rules.lastCommand = 20000;
  rules.baseId = 0xE800;
  zk::ZkPrmUIDescription description;
  std::string error;
  zk::ReadUIDescription(std::string_view(reinterpret_cast<const char*>(data), size), rules, description, &error);
  return 0;
}
