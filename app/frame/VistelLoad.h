#pragma once
// The waveform viewer and the simulator side: the message a running viewer
// answers, the message by which the simulator side tells the main frame
// whether its data loaded in the viewer, and what the frame keeps of it.

#include "app/com/ViewerResult.h"
#include "platform/com/types/Guid.h"

namespace corvant::app {

inline constexpr const char* kVistelCheckMessageName = "WM_KELVOTEVRAVISTEL_16.6.0";
inline constexpr const char* kVistelLoadMessageName = "WM_TEVRA2QX16.6.0";
// The class a running viewer offers to other programs (its advanced-run object).
inline constexpr CLSID kViewerClsid = corvant::com::GuidLiteral("{C1722A0A-9155-4914-A855-A0E3CBA37200}");

}  // namespace corvant::app
