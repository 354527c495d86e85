#pragma once
// Run-time class records: every framework object can name its class, test
// whether it is of a kind, and classes declared creatable can be made from
// their record (the document template creates frames and views that way).

#include "platform/win32/WinDef.h"

class CObject;
class CArchive;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes that are not serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;

  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // The record of a creatable class by name, or null.
  static CRuntimeClass* FromName(const char* className);
};

// Adds a class record to the table that CRuntimeClass::FromName searches.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* record);
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& archive);
  BOOL IsKindOf(const CRuntimeClass* record) const;
  BOOL IsSerializable() const;

  static CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
 public:                                    \
  static CRuntimeClass class##class_name;   \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define CORVANT_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, create)                                 \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), schema, \
                                                 create, RUNTIME_CLASS(base_name)};                          \
  static const AFX_CLASSINIT corvant_classinit_##class_name(RUNTIME_CLASS(class_name));                     \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
  CORVANT_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                        \
  CObject* class_name::CreateObject() { return new class_name; }          \
  CORVANT_IMPLEMENT_RUNTIMECLASS(class_name, base_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                   \
  CObject* class_name::CreateObject() { return new class_name; }          \
  CORVANT_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, class_name::CreateObject)

// A checked downcast: null unless the object is of that kind.
#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
CObject* AfxDynamicDownCast(CRuntimeClass* record, CObject* object);
