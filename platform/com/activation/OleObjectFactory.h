#pragma once
// The framework's class factory of a served class: a global object per
// class, built before start-up, that makes the class's automation objects
// for the clients that create them by CLSID or ProgID. Start-up registers
// every factory with the apartment (RegisterAll) and, with write access to
// the classes root, writes their registry entries (UpdateRegistryAll):
//
//   COleObjectFactory CLink::factory(CLSID_Link, &corvant::com::NewObject<CLink>, FALSE, "Maker.Link.1");
//
// A factory that is not multi-instance serves every creation request of the
// running program, each with a new object; a multi-instance one serves one.

#include <string>

#include "platform/com/activation/ClassFactory.h"
#include "platform/com/dispatch/AutomationObject.h"

namespace corvant::com {
// Makes an object of a served class for its factory.
template <class T>
AutomationObject* NewObject() {
  return new T;
}
}  // namespace corvant::com

class COleObjectFactory {
 public:
  using CreateFunction = corvant::com::AutomationObject* (*)();

  COleObjectFactory(REFCLSID clsid, CreateFunction create, BOOL bMultiInstance, LPCTSTR lpszProgID);
  // Revokes the factory and takes it off the process's list.
  virtual ~COleObjectFactory();
  COleObjectFactory(const COleObjectFactory&) = delete;
  COleObjectFactory& operator=(const COleObjectFactory&) = delete;

  REFCLSID GetClassID() const { return m_clsid; }
  const std::string& GetProgID() const { return m_strProgID; }
  BOOL IsRegistered() const { return m_dwRegister != 0; }

  // Offers the class to clients through the calling thread's apartment.
  virtual BOOL Register();
  void Revoke();
  // Writes (or removes) the class's registry entries: the CLSID with the
  // program file as its server, and the ProgID.
  virtual BOOL UpdateRegistry(BOOL bRegister = TRUE);

  // Every factory of the process (those with a CLSID).
  static BOOL RegisterAll();
  static void RevokeAll();
  static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);
  static BOOL UnregisterAll();

 protected:
  // For a factory whose class is set later (the template server).
  COleObjectFactory();
  // A new object with one reference, or null.
  virtual corvant::com::AutomationObject* OnCreateObject();

  CLSID m_clsid;
  CreateFunction m_pfnCreate = nullptr;
  BOOL m_bMultiInstance = FALSE;
  std::string m_strProgID;
  DWORD m_dwRegister = 0;

 private:
  class XClassFactory final : public IClassFactory {
   public:
    explicit XClassFactory(COleObjectFactory& owner) : owner_(owner) {}
    HRESULT QueryInterface(REFIID riid, void** object) override;
    // The factory is a global object; references do not keep it.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

   private:
    COleObjectFactory& owner_;
  };

  XClassFactory m_xClassFactory{*this};
};
