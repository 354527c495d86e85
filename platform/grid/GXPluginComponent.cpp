/*
 * The default handlers do nothing, so a plug-in overrides only the events it needs.
 */
#include "platform/grid/GXPluginComponent.h"

void CGXPluginComponent::OnGridMouseMove(UINT, CPoint) {}

void CGXPluginComponent::OnGridMouseLeave() {}

void CGXPluginComponent::OnGridMouseDown() {}
