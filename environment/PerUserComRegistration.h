#pragma once
// Per-user COM registration. A user without administrator rights cannot
// write the machine's class registrations, so while the bracket is open the
// process sees HKEY_CLASSES_ROOT as the user's "Software\Classes" key and
// type libraries are registered for the user. For an administrator, or with
// KELVO_REGISTER_IN_HKLM set, the bracket does nothing.

// Opens the bracket. 1 when it does nothing; otherwise 0 when the user's
// class-identifier key exists or was made, else the registry's error code.
// It sets OAPERUSERTLIBREG=1 in the process environment for good, so it is
// for start-up, before the program's other threads run.
long EnablePerUserComRegistration();
// Closes the bracket: 1 when it does nothing, otherwise the registry's result
// of removing the redirection.
long RestoreClassesRoot();

// For an administrator: deletes the suite's registrations from the user's
// own classes, so the machine-wide ones take effect. Returns 1.
int RemovePerUserSuiteClasses();
// Writes the program's file associations for the user. Returns 1.
int RegisterSuiteFileAssociations();
