#pragma once
// IClassFactory: what makes the objects of a class, and the contexts and
// registration kinds of class objects.

#include "platform/com/types/Unknown.h"

#define CLSCTX_INPROC_SERVER 0x1u
#define CLSCTX_INPROC_HANDLER 0x2u
#define CLSCTX_LOCAL_SERVER 0x4u
#define CLSCTX_REMOTE_SERVER 0x10u
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

// A single-use class object makes one object and is then no longer offered.
#define REGCLS_SINGLEUSE 0u
#define REGCLS_MULTIPLEUSE 1u

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};
using LPCLASSFACTORY = IClassFactory*;

inline constexpr IID IID_IClassFactory = corvant::com::GuidLiteral("{00000001-0000-0000-C000-000000000046}");
