#pragma once
// The type library the program carries: the simulation-manager link and the
// user-interface automation object with their dispatch interfaces.

#include "platform/com/dispatch/TypeLibrary.h"

inline constexpr GUID LIBID_Corvant = corvant::com::GuidLiteral("{629B6DC5-8A6E-4C3F-BFD1-C67533BC4506}");

const corvant::com::TypeLibrary& CorvantTypeLibrary();
