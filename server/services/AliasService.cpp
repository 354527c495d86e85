/*
 * Open reads a design through the design source and keeps its devices, each with its pins and
 * nodes, and its node names; every lookup after that compares names case aside. Lookups before
 * Open, or after Close, find nothing. Lists and strings handed out are allocated here and go back
 * through FreeList and FreeString. Device pointers point into the kept list, so they hold only
 * until the next Open or Close.
 */
#include "server/services/AliasService.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win32/PathName.h"
#include "server/design/SpiceText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

namespace {

// An empty name counts as named, not numbered, so GetNames puts it among the named nodes.
bool IsNumbered(const std::string& node) {
  return !node.empty() && std::all_of(node.begin(), node.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "V(out)" gives ('V', "out"); "I(Q1:c)" gives ('I', "Q1"); a plain name gives (0, name).
std::pair<char, std::string_view> SplitOutputVariable(std::string_view name) {
  // Four characters is the shortest wrapped form, a kind, "(", one character and ")"; "V()" and
  // "Vout" stay plain names.
  if (name.size() < 4 || name[1] != '(' || name.back() != ')') return {0, name};
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  std::string_view inner = name.substr(2, name.size() - 3);
  // A voltage keeps what comes before its comma ("V(a,b)" gives "a"). Any other kind keeps the
  // device before its colon. Without a separator the whole inner text stays.
  inner = inner.substr(0, inner.find_first_of(kind == 'V' ? "," : ":"));
  return {kind, inner};
}

}  // namespace

int AliasService::Close(int) {
  devices_.clear();
  nodes_.clear();
  return status::kOk;
}

int AliasService::Open(const char* path, const char* mode) {
  // Only the mode "r" is taken.
  if (path == nullptr || mode == nullptr || std::strcmp(mode, "r") != 0) return status::kBadArguments;
  DesignInfo design;
  std::string error;
  if (!designs_->ReadDesign(platform::ToNativePath(path), design, error)) return status::kDesignUnreadable;
  // The earlier design is dropped only after the new one has been read, so a failed Open keeps it.
  Close(1);
  for (DesignDeviceInfo& device : design.devices) {
    devices_.push_back({std::move(device.name), std::move(device.pins), std::move(device.nodes)});
  }
  nodes_ = std::move(design.nodes);
  return status::kOk;
}

const QXAliasDevice* AliasService::FindDevice(std::string_view name) const {
  auto found = std::find_if(devices_.begin(), devices_.end(),
                            [&](const QXAliasDevice& device) { return EqualsNoCase(device.name, name); });
  return found == devices_.end() ? nullptr : &*found;
}

const std::string* AliasService::FindNode(std::string_view name) const {
  auto found = std::find_if(nodes_.begin(), nodes_.end(),
                            [&](const std::string& node) { return EqualsNoCase(node, name); });
  return found == nodes_.end() ? nullptr : &*found;
}

// The flags are ignored; the pointer lives in devices_.
const QXAliasDevice* AliasService::GetDevice(const char* name, int) {
  return name == nullptr ? nullptr : FindDevice(name);
}

void AliasService::FreeList(QXAliasList* list) { delete list; }

int AliasService::GetDevicePins(const QXAliasDevice* device, QXAliasList*& pins, QXAliasList*& nodes) {
  if (device == nullptr) return status::kBadArguments;
  // Two separate copies; the caller frees each with FreeList.
  pins = new QXAliasList(device->pins);
  nodes = new QXAliasList(device->nodes);
  return status::kOk;
}

int AliasService::GetNames(int category, QXAliasList*& names) {
  auto list = std::make_unique<QXAliasList>();
  switch (category) {
    case kDevices:
      for (const QXAliasDevice& device : devices_) list->push_back(device.name);
      break;
    case kNamedNodes:
    case kNumberedNodes:
      for (const std::string& node : nodes_) {
        // A node goes to exactly one of the two categories: kNumberedNodes if it is all digits,
        // kNamedNodes otherwise.
        if (IsNumbered(node) == (category == kNumberedNodes)) list->push_back(node);
      }
      break;
    default:
      return status::kBadArguments;
  }
  // The list is released only on success; an unknown category frees it through the unique_ptr.
  names = list.release();
  return status::kOk;
}

int AliasService::GetAlias(const char* name, char*& alias) {
  if (name == nullptr) return status::kBadArguments;
  auto [kind, inner] = SplitOutputVariable(name);
  const std::string* written = nullptr;
  // Any kind other than a voltage, plain names included, looks for a device first. Only plain
  // names and voltages fall back to the nodes, so "I(x)" with no device x fails.
  if (kind != 'V') {
    const QXAliasDevice* device = FindDevice(inner);
    if (device != nullptr) written = &device->name;
  }
  if (written == nullptr && (kind == 0 || kind == 'V')) written = FindNode(inner);
  if (written == nullptr) return status::kBadArguments;
  // The design's own spelling, not the caller's, is copied with its terminator; the caller frees
  // it with FreeString.
  alias = new char[written->size() + 1];
  std::memcpy(alias, written->c_str(), written->size() + 1);
  return status::kOk;
}

void AliasService::FreeString(char* text) { delete[] text; }

}  // namespace corvant::server
