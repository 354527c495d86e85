/*
 * Turns the text of an ACCELERATOR resource into an accelerator table. ForEachResourceStatement
 * hands each statement's tokens to a lambda, which checks one "key" line and collects it as an
 * ACCEL entry; the collected entries then become one table. LoadAccelerators finds the resource
 * text by its id and parses it.
 */
#include "platform/mfc/AcceleratorResource.h"

#include <vector>

#include "platform/mfc/ResourceText.h"
#include "platform/win32/Resources.h"

namespace corvant::mfc {

HACCEL ParseAcceleratorText(std::string_view text, std::string* error) {
  std::vector<ACCEL> entries;
  auto statement = [&entries](const std::vector<ResourceToken>& tokens, int, std::string& reason) {
    // The first token must be the bare word key; a quoted "key" is refused like any other word.
    if (tokens[0].quoted || tokens[0].text != "key") return reason = "unknown keyword " + tokens[0].text, false;
    ACCEL entry;
    if (tokens.size() != 3 || !platform::ParseAcceleratorKey(tokens[1].text, entry))
      return reason = "key needs a key such as Ctrl+O and a command id", false;
    const auto id = ResourceNumber(tokens[2]);
    // The command id must fit a WORD and be above zero: 57601 passes, while 0 or 70000 fail.
    if (!id || *id <= 0 || *id > 0xFFFF) return reason = "key needs a key such as Ctrl+O and a command id", false;
    entry.cmd = static_cast<WORD>(*id);
    // A key with the same key code and modifier flags as one already listed is refused, so each
    // key gives exactly one command.
    for (const ACCEL& earlier : entries)
      if (earlier.key == entry.key && earlier.fVirt == entry.fVirt)
        return reason = "key " + tokens[1].text + " given twice", false;
    entries.push_back(entry);
    return true;
  };
  if (!ForEachResourceStatement(text, statement, error)) return nullptr;
  // A text whose statements all pass but hold no key, such as one of only comments, is a failure
  // and not an empty table.
  if (entries.empty()) {
    if (error) *error = "the table has no keys";
    return nullptr;
  }
  return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

}  // namespace corvant::mfc

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  const std::string* data = corvant::platform::FindResourceData(RT_ACCELERATOR, corvant::platform::ResourceIdKey(name));
  // No error string is passed, so a text that does not read just gives null.
  return data ? corvant::mfc::ParseAcceleratorText(*data) : nullptr;
}
