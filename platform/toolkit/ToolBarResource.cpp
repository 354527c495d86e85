/*
 * Reads a toolbar's text statements into a ToolBarResource, then cuts the bitmap of the same id
 * into one image per command. LoadToolBarResource chains the steps: it finds the text, parses it,
 * loads the bitmap and cuts it. Parsing fills a local record and moves it into out only once every
 * statement has read, so a text that fails leaves out as it was.
 */
#include "platform/toolkit/ToolBarResource.h"

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ResourceText.h"
#include "platform/win32/Resources.h"

namespace corvant::toolkit {

namespace {
// The resource type under which FindResourceData looks up the toolbar text.
constexpr const char* kToolBarType = "TOOLBAR";
}  // namespace

bool ParseToolBarText(std::string_view text, ToolBarResource& out, std::string* error) {
  ToolBarResource parsed;
  auto statement = [&parsed](const std::vector<mfc::ResourceToken>& tokens, int, std::string& reason) {
    const std::string& keyword = tokens[0].text;
    if (keyword == "separator" && tokens.size() == 1) {
      // A separator is stored as command 0, which CutButtonImages skips without using a slot of
      // the strip.
      parsed.buttons.push_back(0);
      return true;
    }
    if (keyword == "button" && tokens.size() == 2) {
      const auto id = mfc::ResourceNumber(tokens[1]);
      // Ids run from 1 to 0xFFFF; 0 is refused because it would read back as a separator. The
      // comma expression sets the reason and returns false.
      if (!id || *id <= 0 || *id > 0xFFFF) return reason = "a button needs a command id", false;
      parsed.buttons.push_back(static_cast<UINT>(*id));
      return true;
    }
    if (keyword == "size" && tokens.size() == 3) {
      const auto width = mfc::ResourceNumber(tokens[1]);
      const auto height = mfc::ResourceNumber(tokens[2]);
      // Each side must be 1 to 256, so "size 0 15" fails. A later size statement overwrites an
      // earlier one, and a text with none keeps the default of 16 by 15.
      if (!width || !height || *width <= 0 || *height <= 0 || *width > 256 || *height > 256)
        return reason = "size needs a width and a height", false;
      parsed.imageWidth = static_cast<int>(*width);
      parsed.imageHeight = static_cast<int>(*height);
      return true;
    }
    // A known keyword with the wrong number of arguments also ends here, so "separator 3" reports
    // "unknown statement separator".
    return reason = "unknown statement " + keyword, false;
  };
  if (!mfc::ForEachResourceStatement(text, statement, error)) return false;
  out = std::move(parsed);
  return true;
}

ButtonImages CutButtonImages(const QImage& strip, int imageWidth, int imageHeight, const std::vector<UINT>& commands) {
  ButtonImages images;
  int x = 0;
  for (UINT command : commands) {
    if (command == 0) continue;
    // x is the left edge of the next image. With a strip 40 wide and images 16 wide, the third
    // command starts at 32, and 48 > 40 stops the loop, so it and every later command get no
    // image.
    if (x + imageWidth > strip.width()) break;
    // A command listed twice takes a new slot of the strip, and its later image replaces the
    // earlier one in the map.
    images[command] = strip.copy(x, 0, imageWidth, std::min(imageHeight, strip.height()));
    x += imageWidth;
  }
  return images;
}

bool LoadToolBarResource(UINT id, ToolBarResource& out) {
  const std::string* text = platform::FindResourceData(kToolBarType, id);
  if (!text || !ParseToolBarText(*text, out)) return false;
  CBitmap bitmap;
  // A bitmap that does not load leaves images empty, since the parse replaced out with a fresh
  // record, and the load still succeeds.
  if (bitmap.LoadBitmap(id)) out.images = CutButtonImages(bitmap.Image(), out.imageWidth, out.imageHeight, out.buttons);
  return true;
}

}  // namespace corvant::toolkit
