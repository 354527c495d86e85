// Arbitrary text as a menu (resources/menu/<id>.txt), as a localised
// resource bundle may bring one. A menu that reads, written back from the
// menu the reader made, must read again to the same menu; one that does not
// read must say why, by line where a line is at fault; and no menu is left
// behind either way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mfc/MenuResource.h"
#include "platform/mfc/fuzz/ResourceWriting.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/win32/Menu.h"

namespace {

using corvant::mfc::fuzz::Quoted;

std::string ItemText(HMENU menu, int position) {
  const int length = GetMenuString(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetMenuString(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void Write(HMENU menu, const std::string& indent, std::string& text) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      text += indent + "popup " + Quoted(ItemText(menu, i)) + "\n";
      Write(sub, indent + "  ", text);
    } else if (state & MF_SEPARATOR) {
      text += indent + "separator\n";
    } else {
      text += indent + "item " + std::to_string(GetMenuItemID(menu, i)) + " " + Quoted(ItemText(menu, i)) +
              ((state & MF_GRAYED) ? " grayed" : "") + ((state & MF_CHECKED) ? " checked" : "") + "\n";
    }
  }
}

std::string Written(HMENU menu) {
  std::string text = "# written again\n";
  Write(menu, "", text);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = [](std::string_view text, std::string& written, std::string& error) {
    HMENU menu = corvant::mfc::ParseMenuText(text, &error);
    if (!menu) return false;
    written = Written(menu);
    CORVANT_FUZZ_REQUIRE(DestroyMenu(menu));
    return true;
  };
  corvant::mfc::fuzz::CheckRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size), read,
                                     {"the last popup has no items"});
  return 0;
}
