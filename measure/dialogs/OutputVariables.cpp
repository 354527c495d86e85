/*
 * Reads the design's node and device names from the alias service into one list per kind of output
 * variable, then marks which variables match the dialog's wildcard filter. Each list the service
 * hands out is held by a ServiceList, which gives it back through FreeList when its scope ends,
 * also when an exception unwinds out of Load, and which reads as empty when the service filled
 * nothing. Load clears every list first, so calling it again replaces rather than appends.
 * ApplyPattern only sets flags, so it has to run again after a Load to cover the new variables.
 */
#include "measure/dialogs/OutputVariables.h"

#include "measure/dialogs/WildcardMatch.h"
#include "server/interface/IQXAlias.h"

namespace {

// A list of the alias service that it frees when it goes.
class ServiceList {
 public:
  explicit ServiceList(IQXAlias& alias) : m_alias(alias) {}
  ~ServiceList() {
    if (m_list) m_alias.FreeList(m_list);
  }
  ServiceList(const ServiceList&) = delete;
  ServiceList& operator=(const ServiceList&) = delete;

  // The pointer slot is handed out by reference so the service's out-parameter fills it directly,
  // and the destructor frees whatever ends up there.
  QXAliasList*& Receive() { return m_list; }
  const QXAliasList& Items() const { return m_list ? *m_list : m_empty; }

 private:
  IQXAlias& m_alias;
  QXAliasList* m_list = nullptr;
  const QXAliasList m_empty;
};

}  // namespace

char OutputVariables::LetterOf(Kind kind) {
  // The order follows the Kind enum (voltages, currents, power, magnetic), so kPower gives 'W' and
  // kMagnetic 'B'.
  static const char letters[kKindCount] = {'V', 'I', 'W', 'B'};
  return letters[kind];
}

bool OutputVariables::Load(IQXAlias* alias) {
  for (auto& list : m_lists) list.clear();
  if (!alias) return false;
  try {
    for (int category : {IQXAlias::kNumberedNodes, IQXAlias::kNamedNodes}) {
      ServiceList nodes(*alias);
      // A nonzero result skips only this category: the other node category and the devices are
      // still read.
      if (alias->GetNames(category, nodes.Receive()) != 0) continue;
      for (const std::string& node : nodes.Items()) Add(kVoltages, "V(" + node + ")");
    }
    ServiceList devices(*alias);
    if (alias->GetNames(IQXAlias::kDevices, devices.Receive()) == 0) {
      for (const std::string& device : devices.Items()) AddDevice(*alias, device);
    }
  } catch (...) {
    // The service is another module: whatever it threw ends the reading,
    // and what was read stays.
    return false;
  }
  return true;
}

void OutputVariables::AddDevice(IQXAlias& alias, const std::string& name) {
  if (const QXAliasDevice* device = alias.GetDevice(name.c_str(), 0)) {
    ServiceList pins(alias);
    ServiceList nodes(alias);
    if (alias.GetDevicePins(device, pins.Receive(), nodes.Receive()) == 0) {
      // A two-pin device R1 gives "I(R1)"; a device Q1 with pins c, b and e gives "I(Q1:c)",
      // "I(Q1:b)" and "I(Q1:e)"; a device with no pins gives no current.
      if (pins.Items().size() == 2) {
        Add(kCurrents, "I(" + name + ")");
      } else {
        for (const std::string& pin : pins.Items()) Add(kCurrents, "I(" + name + ":" + pin + ")");
      }
    }
  }
  // This does not depend on GetDevice, so a device whose name begins with K gets "B" and "H"
  // entries, and every device gets "W", even when the service returns no device record.
  if (!name.empty() && (name[0] == 'k' || name[0] == 'K')) {
    Add(kMagnetic, "B(" + name + ")");
    Add(kMagnetic, "H(" + name + ")");
  }
  Add(kPower, "W(" + name + ")");
}

void OutputVariables::ApplyPattern(std::string_view pattern) {
  // For "*" every variable matches without calling MatchWildcard.
  const bool all = pattern == std::string_view("*");
  for (auto& list : m_lists) {
    for (OutputVariable& variable : list) variable.matchesFilter = all || MatchWildcard(pattern, variable.text);
  }
}
