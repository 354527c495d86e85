/*
 * Adds overloads to the string array and list that take a C string, build a CString from it and
 * pass that to the base container. The base's own CString overloads stay visible through the using
 * declarations. The three maps are aliases keyed by CString and looked up with C strings.
 */
#pragma once
// Collections of strings.

#include "platform/mfc/Collections.h"
#include "platform/mfc/String.h"

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_DYNAMIC(CStringArray)
 public:
  using CArray::Add;
  // Without the using declaration above, this overload would hide the base's Add(const CString&).
  INT_PTR Add(const char* text) { return CArray::Add(CString(text)); }
};

class CStringList : public CList<CString, const CString&> {
  DECLARE_DYNAMIC(CStringList)
 public:
  using CList::AddHead;
  using CList::AddTail;
  // Like Add, the head and tail overloads sit beside the base's CString versions, which the using
  // declarations keep callable.
  POSITION AddHead(const char* text) { return CList::AddHead(CString(text)); }
  POSITION AddTail(const char* text) { return CList::AddTail(CString(text)); }
  // The search value is a CString built from text, so matching uses CString comparison; after is
  // passed on unchanged.
  POSITION Find(const char* text, POSITION after = nullptr) const { return CList::Find(CString(text), after); }
};

using CMapStringToString = CMap<CString, const char*, CString, const char*>;
using CMapStringToPtr = CMap<CString, const char*, void*, void*>;
using CMapStringToOb = CMap<CString, const char*, CObject*, CObject*>;
