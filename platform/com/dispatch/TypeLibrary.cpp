/*
 * Answers lookups over the coclass list the library was built with: the distinct default
 * interfaces in first-seen order, a coclass by CLSID and an interface by IID, each by linear
 * search. Nothing is cached, so every FindInterface call rebuilds the interface list first.
 */
#include "platform/com/dispatch/TypeLibrary.h"

#include <algorithm>

namespace corvant::com {

TypeLibrary::TypeLibrary(std::string name, const GUID& libid, std::vector<CoclassDescription> coclasses)
    : name_(std::move(name)), libid_(libid), coclasses_(std::move(coclasses)) {}

std::vector<const DispatchInterface*> TypeLibrary::Interfaces() const {
  std::vector<const DispatchInterface*> interfaces;
  for (const CoclassDescription& coclass : coclasses_) {
    const DispatchInterface* interface = coclass.defaultInterface;
    // A null default interface is skipped, and one shared by several coclasses keeps only its
    // first position.
    if (interface && std::find(interfaces.begin(), interfaces.end(), interface) == interfaces.end())
      interfaces.push_back(interface);
  }
  return interfaces;
}

const CoclassDescription* TypeLibrary::FindCoclass(REFCLSID clsid) const {
  for (const CoclassDescription& coclass : coclasses_)
    if (coclass.clsid == clsid) return &coclass;
  return nullptr;
}

const DispatchInterface* TypeLibrary::FindInterface(REFIID iid) const {
  for (const DispatchInterface* interface : Interfaces())
    if (interface->Iid() == iid) return interface;
  return nullptr;
}

}  // namespace corvant::com
