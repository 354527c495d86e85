#pragma once
// The type library the program carries: the description of its served
// classes (coclasses) and their dispatch interfaces, with every member's
// DISPID, parameter names and types and result type. It is data only; the
// interfaces are the dispatch tables the objects themselves answer with, so
// description and behaviour cannot drift apart. The bus export reads it.

#include <string>
#include <vector>

#include "platform/com/dispatch/DispatchInterface.h"

namespace corvant::com {

struct CoclassDescription {
  std::string name;
  CLSID clsid;
  const DispatchInterface* defaultInterface = nullptr;
};

class TypeLibrary {
 public:
  TypeLibrary(std::string name, const GUID& libid, std::vector<CoclassDescription> coclasses);

  const std::string& Name() const { return name_; }
  const GUID& Libid() const { return libid_; }
  const std::vector<CoclassDescription>& Coclasses() const { return coclasses_; }
  // The interfaces of the coclasses, each once, in the coclasses' order.
  std::vector<const DispatchInterface*> Interfaces() const;
  const CoclassDescription* FindCoclass(REFCLSID clsid) const;
  const DispatchInterface* FindInterface(REFIID iid) const;

 private:
  std::string name_;
  GUID libid_;
  std::vector<CoclassDescription> coclasses_;
};

}  // namespace corvant::com
