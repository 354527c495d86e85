/*
 * Keeps run-time class records: each record links to its base record, kind tests walk that chain,
 * and records registered through AFX_CLASSINIT go into a process-wide table that FromName searches
 * under a mutex.
 */
#include "platform/mfc/Object.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {
// A function-local static, so the table exists before any static AFX_CLASSINIT in another file
// registers into it.
std::vector<CRuntimeClass*>& ClassTable() {
  static std::vector<CRuntimeClass*> table;
  return table;
}
std::mutex& ClassTableMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* record) const { return GetRuntimeClass()->IsDerivedFrom(record); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // The record itself counts, so a class is derived from itself; the walk ends at classCObject,
  // whose base is null.
  for (const CRuntimeClass* record = this; record; record = record->m_pBaseClass)
    if (record == base) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (!className) return nullptr;
  std::lock_guard lock(ClassTableMutex());
  for (CRuntimeClass* record : ClassTable())
    if (std::strcmp(record->m_lpszClassName, className) == 0) return record;
  return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* record) {
  std::lock_guard lock(ClassTableMutex());
  ClassTable().push_back(record);
}

CObject* AfxDynamicDownCast(CRuntimeClass* record, CObject* object) {
  return object && object->IsKindOf(record) ? object : nullptr;
}
