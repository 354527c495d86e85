// Arbitrary text as a dialog template (resources/dialog/<id>.dlg), as a
// localised resource bundle may bring one. A template that reads, written
// back with its styles as numbers, must read again to the same template,
// and its controls' places must turn into pixels; one that does not read
// must name the line it stopped at.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/fuzz/ResourceWriting.h"

namespace {

using corvant::mfc::DialogTemplate;
using corvant::mfc::fuzz::Quoted;

std::string Written(const DialogTemplate& dialog) {
  std::string text = "caption " + Quoted(dialog.caption) + "\n";
  text += "size " + std::to_string(dialog.width) + " " + std::to_string(dialog.height) + "\n";
  text += "font " + std::to_string(dialog.pointSize) + " " + Quoted(dialog.faceName) + "\n";
  text += "style " + std::to_string(dialog.style) + "\n";
  for (const auto& control : dialog.controls) {
    const RECT& r = control.rect;
    // Every control starts with WS_CHILD and WS_VISIBLE: clear them, then
    // give the whole style.
    text += "control " + std::to_string(control.id) + " " + control.className + " " + Quoted(control.text) + " " +
            std::to_string(r.left) + " " + std::to_string(r.top) + " " +
            std::to_string(static_cast<long long>(r.right) - r.left) + " " +
            std::to_string(static_cast<long long>(r.bottom) - r.top) + " NOT WS_CHILD NOT WS_VISIBLE " +
            std::to_string(control.style) + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = [](std::string_view text, std::string& written, std::string& error) {
    DialogTemplate dialog;
    if (!corvant::mfc::ParseDialogTemplate(text, dialog, &error)) return false;
    for (const auto& control : dialog.controls) corvant::mfc::DialogUnitsToPixels(control.rect, {});
    written = Written(dialog);
    return true;
  };
  corvant::mfc::fuzz::CheckRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size), read);
  return 0;
}
