#pragma once
// Status codes of the object model beyond the general ones of WinDef.h. The
// program compares them, passes them on as results and shows them to other
// programs (over the bus), so they keep their Windows values.

#include "platform/win32/WinDef.h"

using SCODE = HRESULT;

#define E_UNEXPECTED static_cast<HRESULT>(0x8000FFFF)

// Dispatch.
#define DISP_E_UNKNOWNINTERFACE static_cast<HRESULT>(0x80020001)
#define DISP_E_MEMBERNOTFOUND static_cast<HRESULT>(0x80020003)
#define DISP_E_PARAMNOTFOUND static_cast<HRESULT>(0x80020004)
#define DISP_E_TYPEMISMATCH static_cast<HRESULT>(0x80020005)
#define DISP_E_UNKNOWNNAME static_cast<HRESULT>(0x80020006)
#define DISP_E_NONAMEDARGS static_cast<HRESULT>(0x80020007)
#define DISP_E_BADVARTYPE static_cast<HRESULT>(0x80020008)
#define DISP_E_EXCEPTION static_cast<HRESULT>(0x80020009)
#define DISP_E_OVERFLOW static_cast<HRESULT>(0x8002000A)
#define DISP_E_BADINDEX static_cast<HRESULT>(0x8002000B)
#define DISP_E_BADPARAMCOUNT static_cast<HRESULT>(0x8002000E)

// Classes and their registration.
#define CLASS_E_NOAGGREGATION static_cast<HRESULT>(0x80040110)
#define CLASS_E_CLASSNOTAVAILABLE static_cast<HRESULT>(0x80040111)
#define REGDB_E_CLASSNOTREG static_cast<HRESULT>(0x80040154)
#define CO_E_NOTINITIALIZED static_cast<HRESULT>(0x800401F0)
#define CO_E_CLASSSTRING static_cast<HRESULT>(0x800401F3)
#define CO_E_APPNOTFOUND static_cast<HRESULT>(0x800401F5)
#define CO_E_SERVER_EXEC_FAILURE static_cast<HRESULT>(0x80080005)

// Calls to objects of another apartment or program.
#define RPC_E_CALL_REJECTED static_cast<HRESULT>(0x80010001)
#define RPC_E_CALL_CANCELED static_cast<HRESULT>(0x80010002)
#define RPC_E_DISCONNECTED static_cast<HRESULT>(0x80010108)
#define RPC_E_WRONG_THREAD static_cast<HRESULT>(0x8001010E)
#define RPC_E_TIMEOUT static_cast<HRESULT>(0x8001011F)
