#pragma once
// How a dispatch interface describes itself on the bus, so that a client in
// another program can call it as automation clients do: the introspection
// data of the served object, each method with its arguments as D-Bus types
// and, in annotations, what the bus types alone do not say: the interface's
// IID, and each member's DISPID, result type and parameters in their
// declared order with their automation types and names.
//
//   <interface name="org.corvant.Corvant.IFake">
//     <annotation name="org.corvant.Iid" value="{...}"/>
//     <method name="Add">
//       <annotation name="org.corvant.Dispatch" value="id=1;result=3;params=3:a,3:b"/>
//       ...

#include <QString>
#include <string>
#include <vector>

#include "platform/com/dispatch/DispatchInterface.h"

namespace corvant::com::bus {

// Whether the bus can carry the member's result and every parameter.
bool Carried(const MemberDescription& member);

// The introspection data of one interface with the given members.
QString Introspection(const QString& interfaceName, const IID& iid, const std::vector<MemberDescription>& members);

// An interface as a client learns it from the introspection data.
struct RemoteInterface {
  QString name;
  IID iid;
  std::vector<MemberDescription> members;

  const MemberDescription* Find(DISPID id) const;
};

// The first interface of the data that carries an IID annotation; false
// (with the reason) when there is none or its description is malformed.
bool ParseIntrospection(const QString& xml, RemoteInterface* remote, QString* problem);

}  // namespace corvant::com::bus
