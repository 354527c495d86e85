#pragma once
// The framework's OLE state of the program: the apartment of the
// user-interface thread with its message filter, the lock that objects
// served to other programs hold on the application, and whether the user
// (rather than an automation client) controls it.

#include <memory>

#include "platform/com/apartment/OleMessageFilter.h"

// Gives the calling thread its apartment and a default message filter,
// registered; FALSE when that fails.
BOOL AfxOleInit();

// Every served object holds the application while it lives.
void AfxOleLockApp();
void AfxOleUnlockApp();
// TRUE when no served object holds the application.
BOOL AfxOleCanExitApp();
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();

// The calling thread's message filter (its thread owns it), or null.
COleMessageFilter* AfxOleGetMessageFilter();
// Makes filter the thread's own and hands back the one it had, for the
// caller to delete; registering the new one with the apartment is up to the
// caller. Deleting a filter revokes it when it is still registered.
std::unique_ptr<COleMessageFilter> AfxOleSetMessageFilter(std::unique_ptr<COleMessageFilter> filter);
