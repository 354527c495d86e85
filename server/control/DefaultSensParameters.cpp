/*
 * Turns the design's parts into sensitivity parameters: one new parameter for each property of
 * each part, in part order and then property order, holding the part name, the property name, its
 * value and its bounds as the design gives them.
 */
#include "server/control/DefaultSensParameters.h"

namespace corvant::server {

void AppendDefaultSensParameters(const DesignInfo& design, std::vector<CSensParameter*>& list) {
  for (const DesignPartInfo& part : design.parts) {
    for (const DesignPropertyInfo& property : part.properties) {
      auto* parameter = new CSensParameter;
      parameter->setRefDes(part.name.c_str());
      parameter->setParamName(property.name.c_str());
      parameter->setParamVal(property.value.c_str());
      parameter->setMin(property.minimum.c_str());
      parameter->setMax(property.maximum.c_str());
      list.push_back(parameter);
    }
  }
}

}  // namespace corvant::server
