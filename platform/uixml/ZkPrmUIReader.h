#pragma once
// Reads the user-interface XML. The format, version 1 (numbers are decimal
// or 0x-hex; texts use the XML entities, "&amp;" for a menu mnemonic):
//
//   <uixml product="Kelvo_TevraQX" version="1">
//     <commands>
//       <command id="57601" tooltip="Open" status="Open an existing profile"/>
//       <command id="19000" status="..." action="Tcl script"
//                enable="Tcl script answering a boolean" check="likewise"/>
//     </commands>
//     <menubar>
//       <popup text="&amp;File">
//         <item command="57601" text="&amp;Open..."/>
//         <separator/>
//         <popup text="Log &amp;File" scope="Profile"> ... </popup>
//       </popup>
//     </menubar>
//     <accelerators>
//       <key key="Ctrl+O" command="57601"/>
//     </accelerators>
//     <toolbars>
//       <toolbar name="File" id="0xE800" customisable="yes" dock="top">
//         <button command="57601"/>
//         <separator/>
//         <combo command="313" control="254" width="120" style="515" button-style="0x30000000"/>
//         <split command="32900"/>
//         <button command="32887" shown="no"/>
//       </toolbar>
//     </toolbars>
//     <bitmaps>
//       <bitmap resource="128" width="16" height="15" for="all">
//         <image command="57601"/>
//       </bitmap>
//     </bitmaps>
//   </uixml>
//
// Every section is optional and comes at most once. A command's texts are
// its tooltip and status-bar prompt, either of which may be missing; action,
// enable and check are for commands in the library's command range only.
// Items, keys and popups may carry a scope (a menu scope name, see
// ZkPrmUIDescription.h). A key's text is the form menus show ("Ctrl+Shift+F5");
// a menu item of a command with a key in its scope shows the key after a tab.
// A toolbar without an id gets the base id plus its position among the
// toolbars; dock is top, bottom, left or right (top when missing). A combo
// is a window button (kind 1), a split a two-part button (kind 2); shown="no"
// offers a button only when the bar is customised. A bitmap's images follow
// each other in the order of its image elements; for is toolbars, menus or
// all. Anything else (an unknown element or attribute, a missing or
// malformed value, a command, toolbar or key given twice) is refused with
// its line.

#include <string>
#include <string_view>

#include "platform/uixml/ZkPrmUIDescription.h"

namespace zk {

// What the reading checks the XML against.
struct ZkPrmUIRules {
  // The product the XML must name; empty: any.
  std::string product;
  // The command range of the XML commands (actions, enable and check).
  UINT firstCommand = 0;
  UINT lastCommand = 0;
  // The id of the first toolbar without an id of its own.
  UINT baseId = 0;
};

// The description the XML gives; false, with "line <n>: <reason>" in error
// and out unchanged, when it cannot be read.
bool ReadUIDescription(std::string_view xml, const ZkPrmUIRules& rules, ZkPrmUIDescription& out,
                       std::string* error = nullptr);

}  // namespace zk
