/*
 * Parses the text form of dialog templates into DialogTemplate values and converts dialog units to
 * pixels. ForEachResourceStatement splits the text into token lines, and ParseLine handles one
 * keyword per line. Styles turns style names and numbers into bits, and Numbers reads the numeric
 * fields. Parsing fills a scratch template, so a failure leaves the caller's template as it was.
 * LoadDialogTemplate finds the DIALOG resource by number or by name and parses it.
 */
#include "platform/mfc/DialogTemplate.h"

#include <climits>
#include <optional>
#include <unordered_map>

#include "platform/mfc/ResourceText.h"
#include "platform/win32/CommCtrl.h"
#include "platform/win32/Resources.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/Window.h"

namespace corvant::mfc {

namespace {

// Pairs the spelled name of a style constant with its value, so each key always matches the
// constant's own name.
#define CORVANT_STYLE(name) \
  { #name, name }

// Built once on first use; the string_view keys point at string literals, which live as long as
// the program.
const std::unordered_map<std::string_view, DWORD>& StyleNames() {
  static const std::unordered_map<std::string_view, DWORD> names = {
      CORVANT_STYLE(WS_POPUP),
      CORVANT_STYLE(WS_CHILD),
      CORVANT_STYLE(WS_VISIBLE),
      CORVANT_STYLE(WS_DISABLED),
      CORVANT_STYLE(WS_CLIPSIBLINGS),
      CORVANT_STYLE(WS_CLIPCHILDREN),
      CORVANT_STYLE(WS_CAPTION),
      CORVANT_STYLE(WS_BORDER),
      CORVANT_STYLE(WS_DLGFRAME),
      CORVANT_STYLE(WS_VSCROLL),
      CORVANT_STYLE(WS_HSCROLL),
      CORVANT_STYLE(WS_SYSMENU),
      CORVANT_STYLE(WS_THICKFRAME),
      CORVANT_STYLE(WS_GROUP),
      CORVANT_STYLE(WS_TABSTOP),
      CORVANT_STYLE(DS_3DLOOK),
      CORVANT_STYLE(DS_FIXEDSYS),
      CORVANT_STYLE(DS_SETFONT),
      CORVANT_STYLE(DS_MODALFRAME),
      CORVANT_STYLE(DS_CONTROL),
      CORVANT_STYLE(DS_CENTER),
      CORVANT_STYLE(BS_PUSHBUTTON),
      CORVANT_STYLE(BS_DEFPUSHBUTTON),
      CORVANT_STYLE(BS_CHECKBOX),
      CORVANT_STYLE(BS_AUTOCHECKBOX),
      CORVANT_STYLE(BS_RADIOBUTTON),
      CORVANT_STYLE(BS_3STATE),
      CORVANT_STYLE(BS_AUTO3STATE),
      CORVANT_STYLE(BS_GROUPBOX),
      CORVANT_STYLE(BS_AUTORADIOBUTTON),
      CORVANT_STYLE(BS_LEFTTEXT),
      CORVANT_STYLE(BS_ICON),
      CORVANT_STYLE(BS_BITMAP),
      CORVANT_STYLE(BS_MULTILINE),
      CORVANT_STYLE(BS_FLAT),
      CORVANT_STYLE(ES_LEFT),
      CORVANT_STYLE(ES_CENTER),
      CORVANT_STYLE(ES_RIGHT),
      CORVANT_STYLE(ES_MULTILINE),
      CORVANT_STYLE(ES_UPPERCASE),
      CORVANT_STYLE(ES_LOWERCASE),
      CORVANT_STYLE(ES_PASSWORD),
      CORVANT_STYLE(ES_AUTOVSCROLL),
      CORVANT_STYLE(ES_AUTOHSCROLL),
      CORVANT_STYLE(ES_NOHIDESEL),
      CORVANT_STYLE(ES_READONLY),
      CORVANT_STYLE(ES_WANTRETURN),
      CORVANT_STYLE(ES_NUMBER),
      CORVANT_STYLE(SS_LEFT),
      CORVANT_STYLE(SS_CENTER),
      CORVANT_STYLE(SS_RIGHT),
      CORVANT_STYLE(SS_ICON),
      CORVANT_STYLE(SS_BLACKRECT),
      CORVANT_STYLE(SS_GRAYRECT),
      CORVANT_STYLE(SS_WHITERECT),
      CORVANT_STYLE(SS_BLACKFRAME),
      CORVANT_STYLE(SS_LEFTNOWORDWRAP),
      CORVANT_STYLE(SS_BITMAP),
      CORVANT_STYLE(SS_ETCHEDHORZ),
      CORVANT_STYLE(SS_ETCHEDFRAME),
      CORVANT_STYLE(SS_NOPREFIX),
      CORVANT_STYLE(SS_NOTIFY),
      CORVANT_STYLE(SS_CENTERIMAGE),
      CORVANT_STYLE(SS_SUNKEN),
      CORVANT_STYLE(CBS_SIMPLE),
      CORVANT_STYLE(CBS_DROPDOWN),
      CORVANT_STYLE(CBS_DROPDOWNLIST),
      CORVANT_STYLE(CBS_AUTOHSCROLL),
      CORVANT_STYLE(CBS_SORT),
      CORVANT_STYLE(CBS_HASSTRINGS),
      CORVANT_STYLE(CBS_NOINTEGRALHEIGHT),
      CORVANT_STYLE(LBS_NOTIFY),
      CORVANT_STYLE(LBS_SORT),
      CORVANT_STYLE(LBS_MULTIPLESEL),
      CORVANT_STYLE(LBS_OWNERDRAWFIXED),
      CORVANT_STYLE(LBS_HASSTRINGS),
      CORVANT_STYLE(LBS_USETABSTOPS),
      CORVANT_STYLE(LBS_NOINTEGRALHEIGHT),
      CORVANT_STYLE(LBS_EXTENDEDSEL),
      CORVANT_STYLE(LBS_DISABLENOSCROLL),
      CORVANT_STYLE(LVS_ICON),
      CORVANT_STYLE(LVS_REPORT),
      CORVANT_STYLE(LVS_SMALLICON),
      CORVANT_STYLE(LVS_LIST),
      CORVANT_STYLE(LVS_SINGLESEL),
      CORVANT_STYLE(LVS_SHOWSELALWAYS),
      CORVANT_STYLE(LVS_SORTASCENDING),
      CORVANT_STYLE(LVS_SORTDESCENDING),
      CORVANT_STYLE(LVS_NOLABELWRAP),
      CORVANT_STYLE(LVS_NOCOLUMNHEADER),
      CORVANT_STYLE(LVS_NOSORTHEADER),
      CORVANT_STYLE(TVS_HASBUTTONS),
      CORVANT_STYLE(TVS_HASLINES),
      CORVANT_STYLE(TVS_LINESATROOT),
      CORVANT_STYLE(TVS_SHOWSELALWAYS),
      CORVANT_STYLE(PBS_SMOOTH),
      CORVANT_STYLE(PBS_VERTICAL),
  };
  return names;
}

#undef CORVANT_STYLE

using Token = ResourceToken;

std::optional<long> Number(const Token& token) { return ResourceNumber(token); }

// Applies the style tokens from first to the end, in order: each name or number is OR-ed in, and
// one after NOT is masked out. Later tokens therefore win, so "WS_BORDER NOT WS_BORDER" leaves the
// bit clear. The incoming style is kept, not reset.
bool Styles(const std::vector<Token>& tokens, std::size_t first, DWORD& style, std::string& reason) {
  for (std::size_t i = first; i < tokens.size(); ++i) {
    const bool clear = !tokens[i].quoted && tokens[i].text == "NOT";
    // NOT as the last token has nothing to clear; the increment also moves i onto the style that
    // NOT clears.
    if (clear && ++i == tokens.size()) {
      reason = "NOT without a style";
      return false;
    }
    DWORD bits = 0;
    const auto named = StyleNames().find(tokens[i].text);
    // A quoted token is never looked up as a style name; only Number may still accept it.
    if (!tokens[i].quoted && named != StyleNames().end()) {
      bits = named->second;
    } else if (const auto number = Number(tokens[i])) {
      // A negative number converts modulo 2^32, so -1 sets or clears every bit.
      bits = static_cast<DWORD>(*number);
    } else {
      reason = "unknown style " + tokens[i].text;
      return false;
    }
    style = clear ? (style & ~bits) : (style | bits);
  }
  return true;
}

// Sizes and places are ints: a number beyond one, or a place whose far edge
// would be, does not wrap into another value.
bool IsInt(long value) { return value >= INT_MIN && value <= INT_MAX; }

// Reads count numeric tokens, starting at first, into values. It returns false when the line is
// too short or any token is not a number, and values may then be partly written.
bool Numbers(const std::vector<Token>& tokens, std::size_t first, std::size_t count, long* values) {
  if (tokens.size() < first + count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto number = Number(tokens[first + i]);
    if (!number) return false;
    values[i] = *number;
  }
  return true;
}

// Expects at least one token, since tokens[0] is read unchecked. Keywords are compared
// case-sensitively, in lower case.
bool ParseLine(const std::vector<Token>& tokens, DialogTemplate& out, std::string& reason) {
  const auto fail = [&reason](std::string why) {
    reason = std::move(why);
    return false;
  };
  const std::string& keyword = tokens[0].text;
  if (tokens[0].quoted) return fail("a line must start with a keyword");
  // A second caption line replaces the first.
  if (keyword == "caption") {
    if (tokens.size() != 2 || !tokens[1].quoted) return fail("caption needs one quoted text");
    out.caption = tokens[1].text;
    return true;
  }
  if (keyword == "size") {
    // Width and height must be non-negative and fit an int; zero is accepted.
    long size[2];
    if (tokens.size() != 3 || !Numbers(tokens, 1, 2, size) || size[0] < 0 || size[1] < 0 || !IsInt(size[0]) ||
        !IsInt(size[1])) {
      return fail("size needs a width and a height");
    }
    out.width = static_cast<int>(size[0]);
    out.height = static_cast<int>(size[1]);
    return true;
  }
  if (keyword == "font") {
    long points = 0;
    // The point size must be positive and the face quoted: font 8 "MS Sans Serif" gives pointSize
    // 8.
    if (tokens.size() != 3 || !Numbers(tokens, 1, 1, &points) || points <= 0 || !IsInt(points) || !tokens[2].quoted) {
      return fail("font needs a point size and a quoted face");
    }
    out.pointSize = static_cast<int>(points);
    out.faceName = tokens[2].text;
    return true;
  }
  // Style lines accumulate: several of them OR into the same template style, which starts at 0 in
  // the fresh template.
  if (keyword == "style") return Styles(tokens, 1, out.style, reason);
  if (keyword == "control") {
    DialogControlTemplate control;
    long id = 0;
    long place[4];
    // The eight fixed fields are id, class, "text", x, y, width and height, with the class
    // unquoted and the text quoted. Far edges are range-checked, so x 2147483000 with width 1000
    // is refused rather than wrapping.
    if (tokens.size() < 8 || !Numbers(tokens, 1, 1, &id) || tokens[2].quoted || !tokens[3].quoted ||
        !Numbers(tokens, 4, 4, place) || place[2] < 0 || place[3] < 0 || !IsInt(place[0]) || !IsInt(place[1]) ||
        !IsInt(place[0] + place[2]) || !IsInt(place[1] + place[3])) {
      return fail("control needs an id, a class, a quoted text, x, y, width and height");
    }
    control.id = static_cast<int>(id);
    control.className = tokens[2].text;
    control.text = tokens[3].text;
    // The rectangle holds edges, not a size: 275 7 50 14 becomes left 275, top 7, right 325,
    // bottom 21.
    control.rect = RECT{static_cast<LONG>(place[0]), static_cast<LONG>(place[1]),
                        static_cast<LONG>(place[0] + place[2]), static_cast<LONG>(place[1] + place[3])};
    // Styles after the place add to WS_CHILD | WS_VISIBLE, so NOT WS_VISIBLE gives a hidden
    // control.
    control.style = WS_CHILD | WS_VISIBLE;
    // A bad style fails the whole line, and the control is not added.
    if (!Styles(tokens, 8, control.style, reason)) return false;
    out.controls.push_back(std::move(control));
    return true;
  }
  return fail("unknown keyword " + keyword);
}

// data is null when no resource was found; the id is used only in the message.
bool LoadFrom(const std::string* data, const std::string& id, DialogTemplate& out, std::string* error) {
  if (!data) {
    if (error) *error = "no dialog template " + id;
    return false;
  }
  return ParseDialogTemplate(*data, out, error);
}

}  // namespace

bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string* error) {
  DialogTemplate parsed;
  auto line = [&parsed](const std::vector<Token>& tokens, int, std::string& reason) {
    return ParseLine(tokens, parsed, reason);
  };
  if (!ForEachResourceStatement(text, line, error)) return false;
  // Only a fully parsed template replaces out, so on failure out keeps what it had.
  out = std::move(parsed);
  return true;
}

bool LoadDialogTemplate(UINT id, DialogTemplate& out, std::string* error) {
  // A numeric id appears in the error as its decimal text.
  return LoadFrom(platform::FindResourceData(RT_DIALOG, id), std::to_string(id), out, error);
}

bool LoadDialogTemplate(LPCSTR name, DialogTemplate& out, std::string* error) {
  // The same key both finds the resource and names it in the error.
  const std::string key = platform::ResourceIdKey(name);
  return LoadFrom(platform::FindResourceData(RT_DIALOG, key), key, out, error);
}

// base.cx pixels stand for 4 units: at the default cx of 6, 50 units give 50*6/4 = 75 pixels.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base) { return MulDiv(units, base.cx, 4); }
// base.cy pixels stand for 8 units: 14 units at cy 13 come to 14*13/8 = 22.75 pixels before MulDiv
// makes a whole number of it.
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base) { return MulDiv(units, base.cy, 8); }

// Each edge converts on its own, so the pixel width is a difference of two rounded edges. It can
// therefore differ by one from the width converted directly.
RECT DialogUnitsToPixels(const RECT& units, const DialogBaseUnits& base) {
  return RECT{DialogUnitsToPixelsX(units.left, base), DialogUnitsToPixelsY(units.top, base),
              DialogUnitsToPixelsX(units.right, base), DialogUnitsToPixelsY(units.bottom, base)};
}

}  // namespace corvant::mfc
