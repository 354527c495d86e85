#pragma once
// The chart's background: a component that only fills its rectangle.

#include "platform/chart/SRGraphComponent.h"

class SRGraphBackground : public SRGraphComponent {
 public:
  SRGraphBackground() : SRGraphComponent(SRG_COMPONENT_BACKGROUND) {}
};
