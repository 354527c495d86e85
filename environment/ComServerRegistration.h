#pragma once
// Keeping the suite's COM servers registered for the server files of this
// installation: a server whose class registration is missing or names
// another file runs its own registration (a library's entry point, REGSVR32
// for a control, "/regserver" for an executable). An administrator's
// registrations are checked in the machine hive, everybody else's in the
// user's.

#include <span>
#include <string>

#include "environment/ComServerTables.h"

// Receives the outcome text of one registration run.
using RegistrationReport = void (*)(const char* text);
// Handed to the suite's automation library when it is registered.
using ExitFunction = void (*)();

// register: 1 registers, 0 unregisters; force registers without checking
// first. Every row is tried whatever happens to the others. Returns 1.
// A user's registrations register type libraries for the user (the
// variable OAPERUSERTLIBREG=1 in the started programs' environment, and in
// ours only while a library's entry point runs). For start-up only, before
// the program's other threads: it removes the quotation marks from PATH for
// good.
int EnsureSuiteComServersRegistered(int force, int reg, RegistrationReport report, ExitFunction exitFunction);
int RegisterSuiteInprocServers(int force, int reg, RegistrationReport report, ExitFunction exitFunction);
int RegisterSuiteLocalServers(int force, int reg, RegistrationReport report);
int RegisterComServerTable(int force, int reg, std::span<const ComServerEntry> rows, RegistrationReport report,
                           ExitFunction exitFunction);
// 1 when the server was registered at path already or its registration ran
// and succeeded, else 0.
int RegisterComServerEntry(int force, int reg, const std::string& kind, const std::string& path,
                           const std::string& classId, const std::string& serverKey, RegistrationReport report,
                           ExitFunction exitFunction);
// 1 when the class's server key names the file at path; otherwise 0, and a
// class key that names anything else is deleted with everything below it.
int IsComServerRegistered(const std::string& classId, const std::string& serverKey, const std::string& path);
