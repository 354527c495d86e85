/*
 * Builds an HMENU from the indented menu text. ParseMenuText hands each statement to a lambda that
 * keeps a stack of open menus with the indentation their items need. A popup line pushes a new
 * sub-menu; other lines go to ParseItem, which appends a separator or command to the innermost
 * open menu. On any error the root is destroyed and null returned.
 */
#include "platform/mfc/MenuResource.h"

#include <vector>

#include "platform/mfc/ResourceText.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Resources.h"

namespace corvant::mfc {

namespace {

// A popup at indent 2 expects its items at indent 4.
constexpr int kIndentPerLevel = 2;

struct Level {
  HMENU menu;
  int indent;
};

bool ParseItem(const std::vector<ResourceToken>& tokens, HMENU menu, std::string& reason) {
  const std::string& keyword = tokens[0].text;
  if (keyword == "separator") {
    if (tokens.size() != 1) return reason = "separator takes nothing more", false;
    return ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr) != FALSE;
  }
  if (keyword != "item") return reason = "unknown keyword " + keyword, false;
  const auto id = tokens.size() >= 3 ? ResourceNumber(tokens[1]) : std::nullopt;
  // Ids run from 1 to 0xFFFF, so "item 0" or "item 70000" fails, as does unquoted text.
  if (!id || *id <= 0 || *id > 0xFFFF || !tokens[2].quoted) return reason = "item needs an id and a quoted text", false;
  UINT flags = MF_STRING;
  for (std::size_t i = 3; i < tokens.size(); ++i) {
    // A quoted "grayed" is rejected as an unknown state.
    if (tokens[i].text == "grayed" && !tokens[i].quoted) {
      flags |= MF_GRAYED;
    } else if (tokens[i].text == "checked" && !tokens[i].quoted) {
      flags |= MF_CHECKED;
    } else {
      return reason = "unknown item state " + tokens[i].text, false;
    }
  }
  return ::AppendMenu(menu, flags, static_cast<UINT_PTR>(*id), tokens[2].text.c_str()) != FALSE;
}

}  // namespace

HMENU ParseMenuText(std::string_view text, std::string* error) {
  HMENU root = ::CreateMenu();
  // The menus being filled, innermost last, with the indentation of their items.
  std::vector<Level> open{{root, 0}};
  bool expectDeeper = false;
  auto statement = [&](const std::vector<ResourceToken>& tokens, int indent, std::string& reason) {
    if (tokens[0].quoted) return reason = "a line must start with a keyword", false;
    if (expectDeeper) {
      // The first line after a popup must sit exactly one level deeper: a popup at 0 pushed level
      // 2, so its next line needs indent 2.
      if (indent != open.back().indent) return reason = "a popup needs items indented under it", false;
      expectDeeper = false;
    }
    while (indent < open.back().indent && open.size() > 1) open.pop_back();
    // An indent between open levels, such as 1 when the levels are 0 and 2, matches no menu.
    if (indent != open.back().indent) return reason = "indentation does not match an open menu", false;
    if (tokens[0].text != "popup") return ParseItem(tokens, open.back().menu, reason);
    if (tokens.size() != 2 || !tokens[1].quoted) return reason = "popup needs one quoted text", false;
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenu(open.back().menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), tokens[1].text.c_str());
    open.push_back(Level{sub, indent + kIndentPerLevel});
    expectDeeper = true;
    return true;
  };
  bool ok = ForEachResourceStatement(text, statement, error);
  // A popup on the last line was left with no items.
  if (ok && expectDeeper) {
    if (error) *error = "the last popup has no items";
    ok = false;
  }
  if (!ok) {
    ::DestroyMenu(root);
    return nullptr;
  }
  return root;
}

}  // namespace corvant::mfc

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  const std::string* data = corvant::platform::FindResourceData(RT_MENU, corvant::platform::ResourceIdKey(name));
  // Parse errors are dropped here; a missing or unreadable resource gives null.
  return data ? corvant::mfc::ParseMenuText(*data) : nullptr;
}
