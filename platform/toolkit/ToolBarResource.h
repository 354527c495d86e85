#pragma once
// Toolbars kept as readable text in resources/toolbar/<id>.txt (resource
// type TOOLBAR), with their button images in the bitmap of the same id (a
// strip of images side by side, one per button in order). One statement a
// line; "#" starts a comment line:
//
//   size 16 15          the size of one image
//   button 57601        a button of that command, with the next image of the strip
//   separator           a gap between buttons (it has no image)

#include <QImage>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::toolkit {

// The image of each command.
using ButtonImages = std::map<UINT, QImage>;

struct ToolBarResource {
  int imageWidth = 16;
  int imageHeight = 15;
  // The buttons in order; ID_SEPARATOR (0) for a gap.
  std::vector<UINT> buttons;
  ButtonImages images;
};

// Cuts a strip of images side by side into one image per command, in order;
// a 0 (a separator) takes no image, and commands past the strip's end get none.
ButtonImages CutButtonImages(const QImage& strip, int imageWidth, int imageHeight, const std::vector<UINT>& commands);
// The buttons the text describes; false with "line <n>: <reason>" in error.
bool ParseToolBarText(std::string_view text, ToolBarResource& out, std::string* error = nullptr);
// The TOOLBAR resource and its bitmap, cut into images (a missing bitmap
// leaves the buttons without images); false when there is no such toolbar
// or its text does not read.
bool LoadToolBarResource(UINT id, ToolBarResource& out);

}  // namespace corvant::toolkit
