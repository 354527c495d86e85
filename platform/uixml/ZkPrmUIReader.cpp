/*
 * Parses the user-interface XML with a streaming reader, one method per section, refusing anything
 * unexpected: unknown elements or attributes, repeated sections, ids, keys or toolbar names,
 * out-of-range numbers, empty popups, toolbars and bitmaps, and children inside leaf elements.
 * Every check reports through Fail, which keeps only the first reason with the reader's current
 * line, and a well-formedness error from the stream reader takes precedence over it. The rules
 * decide the product the XML must name, the command range that may carry Tcl scripts and the base
 * of default toolbar ids. Parsing fills a local description that replaces the caller's only on
 * success.
 */
#include "platform/uixml/ZkPrmUIReader.h"

#include <QXmlStreamReader>
#include <charconv>
#include <initializer_list>
#include <set>

namespace zk {

namespace {

// Command, control and resource ids are bounded to 16 bits, so a key's command fits the WORD it is
// stored in.
constexpr UINT kMaxCommand = 0xFFFF;
// Upper bounds for a bitmap image's width and height and for a combo's width.
constexpr UINT kMaxImageSide = 256;
constexpr UINT kMaxControlWidth = 4096;

std::string Utf8(QStringView text) { return text.toString().toStdString(); }

// A decimal or 0x-hex number, nothing else (no sign, no blanks, no octal).
std::optional<UINT> ParseNumber(const std::string& text) {
  // The 0x prefix counts only with at least one character after it: "0x1F" parses in base 16 to
  // 31, while "0x" alone is read as decimal and fails at the x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  UINT value = 0;
  // from_chars into an unsigned type refuses a sign, so "-1" and "+5" fail; a value beyond UINT
  // reports out of range, trailing text such as "12a" leaves end short of last, and no digits at
  // all fail through first == last.
  auto [end, status] = std::from_chars(first, last, value, hex ? 16 : 10);
  if (first == last || status != std::errc() || end != last) return std::nullopt;
  return value;
}

// One parse of one text: the stream reader, the caller's rules (held by reference, so they must
// outlive the Reader) and the first failure reason.
class Reader {
 public:
  Reader(std::string_view xml, const ZkPrmUIRules& rules)
      : reader_(QByteArray(xml.data(), static_cast<qsizetype>(xml.size()))), rules_(rules) {}

  // Fills a local description and moves it into out only when both the checks and the stream
  // reader report no error, so out keeps its old contents on failure.
  bool Read(ZkPrmUIDescription& out, std::string* error) {
    ZkPrmUIDescription read;
    const bool ok = ReadDocument(read);
    if (!ok || reader_.hasError()) {
      if (error) {
        *error = reader_.hasError()
                     ? "line " + std::to_string(reader_.lineNumber()) + ": " + reader_.errorString().toStdString()
                     : error_;
      }
      return false;
    }
    out = std::move(read);
    return true;
  }

 private:
  // Only the first reason is kept, prefixed with the reader's current line; returning false lets
  // callers write return Fail(...).
  bool Fail(const std::string& reason) {
    if (error_.empty()) error_ = "line " + std::to_string(reader_.lineNumber()) + ": " + reason;
    return false;
  }

  std::string Element() const { return "<" + Utf8(reader_.name()) + ">"; }
  bool Is(const char* name) const { return reader_.name() == QLatin1String(name); }

  // The element has no attribute other than those named.
  bool Only(std::initializer_list<const char*> names) {
    // Each attribute of the current element must be among the names, so Only({}) refuses any
    // attribute at all.
    for (const QXmlStreamAttribute& attribute : reader_.attributes()) {
      bool known = false;
      for (const char* name : names) known = known || attribute.name() == QLatin1String(name);
      if (!known) return Fail(Element() + " has no attribute " + Utf8(attribute.name()));
    }
    return true;
  }

  // An absent attribute gives no value, while a present but empty one gives an empty string, which
  // ReadCommands still counts as given.
  std::optional<std::string> Text(const char* name) const {
    if (!reader_.attributes().hasAttribute(QLatin1String(name))) return std::nullopt;
    return Utf8(reader_.attributes().value(QLatin1String(name)));
  }

  // An empty value counts as missing.
  bool RequiredText(const char* name, std::string& out) {
    std::optional<std::string> text = Text(name);
    if (!text || text->empty()) return Fail(Element() + " needs a " + name);
    out = std::move(*text);
    return true;
  }

  // A missing attribute, a value ParseNumber refuses and one outside min to max all fail with one
  // message naming the range; out is not touched then.
  bool Number(const char* name, UINT min, UINT max, UINT& out) {
    std::optional<std::string> text = Text(name);
    std::optional<UINT> value = text ? ParseNumber(*text) : std::nullopt;
    if (!value || *value < min || *value > max)
      return Fail(Element() + " needs a number from " + std::to_string(min) + " to " + std::to_string(max) + " as " +
                  name);
    out = *value;
    return true;
  }

  // An absent attribute succeeds and keeps out's preset value, so callers set defaults first; a
  // present one must lie in 0 to max.
  bool OptionalNumber(const char* name, UINT max, UINT& out) { return !Text(name) || Number(name, 0, max, out); }

  // Stores the position of the matching word in index, and an absent attribute keeps index's
  // preset; matching is case-sensitive, so "Top" is refused with a message listing the allowed
  // words.
  bool Choice(const char* name, std::initializer_list<const char*> words, int& index) {
    std::optional<std::string> text = Text(name);
    if (!text) return true;
    int i = 0;
    for (const char* word : words) {
      if (*text == word) {
        index = i;
        return true;
      }
      ++i;
    }
    std::string allowed;
    for (const char* word : words) allowed += std::string(allowed.empty() ? "" : ", ") + word;
    return Fail(Element() + " needs one of " + allowed + " as " + name);
  }

  bool YesNo(const char* name, bool& out) {
    // The preset out becomes the preset index (yes 0, no 1), so an absent attribute keeps the
    // default.
    int index = out ? 0 : 1;
    if (!Choice(name, {"yes", "no"}, index)) return false;
    out = index == 0;
    return true;
  }

  // The element has no elements inside.
  bool Leaf() {
    // The name is captured first because the reader moves on. readNextStartElement returns false
    // on reaching this element's end tag, so any child element fails while text content is passed
    // over.
    const std::string element = Element();
    if (reader_.readNextStartElement()) return Fail(element + " holds no elements");
    return !reader_.hasError();
  }

  bool Unknown(const char* section) { return Fail("unknown element " + Element() + " in <" + section + ">"); }

  bool ReadDocument(ZkPrmUIDescription& out) {
    // The first start element must be <uixml> with a non-empty product and a version of exactly 1.
    if (!reader_.readNextStartElement()) return Fail("the document has no element");
    if (!Is("uixml")) return Fail("the document's element must be <uixml>");
    std::string product;
    UINT version = 0;
    if (!Only({"product", "version"}) || !RequiredText("product", product) || !Number("version", 1, 1, version))
      return false;
    // An empty rules product accepts the XML of any product.
    if (!rules_.product.empty() && product != rules_.product)
      return Fail("the file is for " + product + ", not for " + rules_.product);
    // Sections may come in any order but each at most once, without attributes, and only under the
    // five known names.
    std::set<std::string> seen;
    while (reader_.readNextStartElement()) {
      const std::string name = Utf8(reader_.name());
      if (!seen.insert(name).second) return Fail("<" + name + "> comes twice");
      if (!Only({})) return false;
      bool ok = false;
      if (name == "commands") {
        ok = ReadCommands(out);
      } else if (name == "menubar") {
        ok = ReadMenu(out.menuBar, "menubar");
      } else if (name == "accelerators") {
        ok = ReadKeys(out);
      } else if (name == "toolbars") {
        ok = ReadToolbars(out);
      } else if (name == "bitmaps") {
        ok = ReadBitmaps(out);
      } else {
        return Unknown("uixml");
      }
      if (!ok) return false;
    }
    while (!reader_.atEnd()) reader_.readNext();
    return !reader_.hasError();
  }

  bool ReadCommands(ZkPrmUIDescription& out) {
    while (reader_.readNextStartElement()) {
      if (!Is("command")) return Unknown("commands");
      ZkPrmCommand command;
      // An id lies in 1 to 0xFFFF and must be unique within the section.
      if (!Only({"id", "tooltip", "status", "action", "enable", "check"}) || !Number("id", 1, kMaxCommand, command.id))
        return false;
      if (out.commands.count(command.id)) return Fail("command " + std::to_string(command.id) + " is given twice");
      command.tooltip = Text("tooltip");
      command.status = Text("status");
      command.action = Text("action").value_or("");
      command.enable = Text("enable").value_or("");
      command.check = Text("check").value_or("");
      // Scripts count as given when an attribute is present even if empty; such a command must lie
      // in the rules' range, so with a range of 19000 to 20000 command 500 with an action is
      // refused, while one with only texts may lie anywhere.
      const bool scripted = Text("action") || Text("enable") || Text("check");
      if (scripted && (command.id < rules_.firstCommand || command.id > rules_.lastCommand)) {
        return Fail("command " + std::to_string(command.id) + " has scripts but lies outside the command range " +
                    std::to_string(rules_.firstCommand) + " to " + std::to_string(rules_.lastCommand));
      }
      // Leaf runs before the command is stored, so nested elements refuse it.
      if (!Leaf()) return false;
      out.commands.emplace(command.id, std::move(command));
    }
    return !reader_.hasError();
  }

  bool ReadMenu(std::vector<ZkPrmMenuNode>& into, const char* section) {
    // Popups recurse with the same reader, each call consuming elements up to its parent's end
    // tag; section names the parent in messages.
    while (reader_.readNextStartElement()) {
      ZkPrmMenuNode node;
      // Every kind may carry a scope; an absent one shows the element in every scope.
      node.scope = Text("scope").value_or("");
      if (Is("popup")) {
        node.kind = ZkPrmMenuNode::Kind::kPopup;
        if (!Only({"text", "scope"}) || !RequiredText("text", node.text)) return false;
        const std::string popup = node.text;
        if (!ReadMenu(node.children, "popup")) return false;
        // A popup needs at least one element in the XML; whether its items survive a scope is
        // decided when the menu is built.
        if (node.children.empty()) return Fail("popup " + popup + " has no items");
      } else if (Is("item")) {
        // An item keeps the default kind kItem; its command must lie in 1 to 0xFFFF but is not
        // checked against the commands section.
        if (!Only({"command", "text", "scope"}) || !Number("command", 1, kMaxCommand, node.command) ||
            !RequiredText("text", node.text) || !Leaf())
          return false;
      } else if (Is("separator")) {
        node.kind = ZkPrmMenuNode::Kind::kSeparator;
        if (!Only({"scope"}) || !Leaf()) return false;
      } else {
        return Unknown(section);
      }
      into.push_back(std::move(node));
    }
    return !reader_.hasError();
  }

  bool ReadKeys(ZkPrmUIDescription& out) {
    while (reader_.readNextStartElement()) {
      if (!Is("key")) return Unknown("accelerators");
      ZkPrmKey key;
      std::string text;
      UINT command = 0;
      if (!Only({"key", "command", "scope"}) || !RequiredText("key", text)) return false;
      // The text must be one ParseAcceleratorKey accepts; otherwise the load fails with the text
      // in the message.
      if (!corvant::platform::ParseAcceleratorKey(text, key.key)) return Fail(text + " is no key such as Ctrl+O");
      if (!Number("command", 1, kMaxCommand, command)) return false;
      // The cast keeps the value because Number bounded it by 0xFFFF.
      key.key.cmd = static_cast<WORD>(command);
      key.scope = Text("scope").value_or("");
      // The same key with the same modifiers may repeat only in disjoint scopes, using the overlap
      // rule of InMenuScope: Ctrl+O in Default and again in Edit is accepted, but Ctrl+O without
      // scope and again in Edit is refused, as both would fall into Edit's table.
      for (const ZkPrmKey& earlier : out.keys) {
        const bool sameKey = earlier.key.key == key.key.key && earlier.key.fVirt == key.key.fVirt;
        const bool overlap = earlier.scope.empty() || key.scope.empty() || earlier.scope == key.scope;
        if (sameKey && overlap) return Fail("key " + text + " is given twice");
      }
      if (!Leaf()) return false;
      out.keys.push_back(key);
    }
    return !reader_.hasError();
  }

  bool ReadToolbars(ZkPrmUIDescription& out) {
    while (reader_.readNextStartElement()) {
      if (!Is("toolbar")) return Unknown("toolbars");
      ZkPrmToolbar toolbar;
      // The default id is the base id plus the number of toolbars already read, so a base of
      // 0xE800 makes the third toolbar 0xE802 unless it gives an id.
      toolbar.id = rules_.baseId + static_cast<UINT>(out.toolbars.size());
      int dock = 0;
      // customisable defaults to no and dock to top (index 0), because YesNo and Choice keep the
      // preset when the attribute is absent.
      if (!Only({"name", "id", "customisable", "dock"}) || !RequiredText("name", toolbar.name) ||
          !OptionalNumber("id", kMaxCommand, toolbar.id) || !YesNo("customisable", toolbar.customisable) ||
          !Choice("dock", {"top", "bottom", "left", "right"}, dock))
        return false;
      // The dock index follows the word order, which matches the Dock enum.
      toolbar.dock = static_cast<ZkPrmToolbar::Dock>(dock);
      // Names and ids must be unique across toolbars; an explicit id equal to an earlier default
      // id is refused the same way.
      for (const ZkPrmToolbar& earlier : out.toolbars) {
        if (earlier.name == toolbar.name) return Fail("toolbar " + toolbar.name + " is given twice");
        if (earlier.id == toolbar.id) return Fail("toolbar id " + std::to_string(toolbar.id) + " is given twice");
      }
      if (!ReadToolbarItems(toolbar)) return false;
      out.toolbars.push_back(std::move(toolbar));
    }
    return !reader_.hasError();
  }

  bool ReadToolbarItems(ZkPrmToolbar& toolbar) {
    const std::string name = toolbar.name;
    while (reader_.readNextStartElement()) {
      ZkPrmToolbarItem item;
      ZkPrmToolbarButton& button = item.button;
      bool ok = false;
      // A separator takes no attributes, so it stays a shown gap with command 0 and a plain entry.
      if (Is("separator")) {
        ok = Only({});
      } else if (Is("button")) {
        // A plain button keeps kind 0.
        ok = Only({"command", "shown"}) && Number("command", 1, kMaxCommand, item.command);
      } else if (Is("combo")) {
        // A combo needs its command, its control's id and a width of 1 to 4096; its window style
        // and button style are optional full 32-bit values that stay 0 when absent.
        UINT width = 0;
        button.nKind = 1;
        ok = Only({"command", "control", "width", "style", "button-style", "shown"}) &&
             Number("command", 1, kMaxCommand, item.command) && Number("control", 1, kMaxCommand, button.nControlID) &&
             Number("width", 1, kMaxControlWidth, width) &&
             OptionalNumber("style", 0xFFFFFFFFu, button.dwControlStyle) &&
             OptionalNumber("button-style", 0xFFFFFFFFu, button.nStyle);
        button.nWidth = static_cast<int>(width);
      } else if (Is("split")) {
        button.nKind = 2;
        ok = Only({"command", "style", "shown"}) && Number("command", 1, kMaxCommand, item.command) &&
             OptionalNumber("style", 0xFFFFFFFFu, button.nStyle);
      } else {
        return Unknown("toolbar");
      }
      // Window and two-part entries carry the item's command as their id; a plain entry keeps id
      // 0.
      button.nID = button.nKind ? item.command : 0;
      // shown defaults to yes and is read after the kind's own attributes.
      if (!ok || !YesNo("shown", item.shown) || !Leaf()) return false;
      toolbar.items.push_back(item);
    }
    // The empty-toolbar check is skipped when the reader already failed, so that error is reported
    // instead.
    if (!reader_.hasError() && toolbar.items.empty()) return Fail("toolbar " + name + " has no buttons");
    return !reader_.hasError();
  }

  bool ReadBitmaps(ZkPrmUIDescription& out) {
    while (reader_.readNextStartElement()) {
      if (!Is("bitmap")) return Unknown("bitmaps");
      ZkPrmBitmap bitmap;
      UINT width = 0;
      UINT height = 0;
      // Index 2 is all, the default of the for attribute.
      int use = 2;
      if (!Only({"resource", "width", "height", "for"}) || !Number("resource", 1, kMaxCommand, bitmap.resource) ||
          !Number("width", 1, kMaxImageSide, width) || !Number("height", 1, kMaxImageSide, height) ||
          !Choice("for", {"toolbars", "menus", "all"}, use))
        return false;
      bitmap.width = static_cast<int>(width);
      bitmap.height = static_cast<int>(height);
      // The word's index plus one gives the use mask: toolbars 0 to 1, menus 1 to 2 and all 2 to
      // 3, matching kToolbars, kMenus and kAll.
      bitmap.use = use + 1;
      // Each <image> names the command of the next image in the strip, in order.
      while (reader_.readNextStartElement()) {
        UINT command = 0;
        if (!Is("image")) return Unknown("bitmap");
        if (!Only({"command"}) || !Number("command", 1, kMaxCommand, command) || !Leaf()) return false;
        bitmap.commands.push_back(command);
      }
      // A bitmap needs at least one image.
      if (!reader_.hasError() && bitmap.commands.empty())
        return Fail("bitmap " + std::to_string(bitmap.resource) + " has no images");
      out.bitmaps.push_back(std::move(bitmap));
    }
    return !reader_.hasError();
  }

  QXmlStreamReader reader_;
  const ZkPrmUIRules& rules_;
  std::string error_;
};

}  // namespace

// A new Reader serves each call, so no state carries over between parses.
bool ReadUIDescription(std::string_view xml, const ZkPrmUIRules& rules, ZkPrmUIDescription& out, std::string* error) {
  return Reader(xml, rules).Read(out, error);
}

}  // namespace zk
