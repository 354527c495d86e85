#pragma once
// Where automation objects are found on the user's D-Bus session bus: the
// bus itself, and the names under which a program that serves a class of
// its own (a local server) offers that class to other programs. Such a
// class has a well-known bus name and a class object derived from its
// CLSID; the class object makes instances, each an object path of its own
// that the client who asked for it holds until it releases it (or leaves
// the bus):
//
//   name        org.corvant.Class.C<the CLSID's 32 hexadecimal digits>
//   path        /org/corvant/Class/C<the same digits>
//   interface   org.corvant.ClassObject: CreateInstance() -> object path
//   instances   <path>/O<number>, with the class's dispatch interface and
//               org.corvant.Instance: Release()

#include <QString>
#include <string>

#include "platform/com/types/Guid.h"

namespace corvant::com::bus {

inline constexpr const char* kClassObjectInterface = "org.corvant.ClassObject";
inline constexpr const char* kCreateInstance = "CreateInstance";
inline constexpr const char* kInstanceInterface = "org.corvant.Instance";
inline constexpr const char* kRelease = "Release";

// The user's session bus: the address the session gives, else the socket the
// user's runtime folder holds; empty when there is none.
QString SessionBusAddress();

// Without a session bus, the toolkit's accessibility bridge and its search
// for a desktop-wide menu bar ask libdbus for one, and libdbus starts a bus
// for the X display that outlives the program and that none of its servers
// use (they go on a bus of the program's own). Called before the Qt
// application object exists, it keeps both from asking for such a session;
// an accessibility bus the user named stays in use.
void KeepTheToolkitFromLaunchingABus();

// Whether the text may stand as one element of a bus name, an object path
// and an interface name alike.
bool IsNameElement(const std::string& text);

QString ClassBusName(REFCLSID clsid);
QString ClassObjectPath(REFCLSID clsid);
// The instance number of a path below the class object; 0 for any other path.
quint32 InstanceOfPath(const QString& classPath, const QString& path);
QString InstancePath(const QString& classPath, quint32 instance);

}  // namespace corvant::com::bus
