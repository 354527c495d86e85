// Arbitrary text as a toolbar (resources/toolbar/<id>.txt), as a localised
// resource bundle may bring one. A toolbar that reads, written back, must
// read again to the same buttons and image size, and a strip of images cut
// for it must give each command at most one image of that size; one that
// does not read must name the line it stopped at.

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mfc/fuzz/ResourceWriting.h"
#include "platform/testing/FuzzRequire.h"
#include "platform/toolkit/ToolBarResource.h"

namespace {

using corvant::toolkit::ToolBarResource;

std::string Written(const ToolBarResource& toolbar) {
  std::string text = "size " + std::to_string(toolbar.imageWidth) + " " + std::to_string(toolbar.imageHeight) + "\n";
  for (UINT button : toolbar.buttons) text += button ? "button " + std::to_string(button) + "\n" : "separator\n";
  return text;
}

// A strip with room for three images, shorter than one of them, gives each
// command at most one image of the toolbar's size.
void CheckImages(const ToolBarResource& toolbar) {
  const QImage strip(toolbar.imageWidth * 3, 8, QImage::Format_ARGB32);
  const auto images =
      corvant::toolkit::CutButtonImages(strip, toolbar.imageWidth, toolbar.imageHeight, toolbar.buttons);
  CORVANT_FUZZ_REQUIRE(images.size() <= 3);
  for (const auto& [command, image] : images) {
    CORVANT_FUZZ_REQUIRE(command != 0 && image.width() == toolbar.imageWidth &&
                         image.height() == std::min(toolbar.imageHeight, 8));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = [](std::string_view text, std::string& written, std::string& error) {
    ToolBarResource toolbar;
    if (!corvant::toolkit::ParseToolBarText(text, toolbar, &error)) return false;
    CheckImages(toolbar);
    written = Written(toolbar);
    return true;
  };
  corvant::mfc::fuzz::CheckRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size), read);
  return 0;
}
