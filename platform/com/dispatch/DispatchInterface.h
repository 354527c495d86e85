#pragma once
// A dispatch interface: the members an automation object answers, each with
// its DISPID, name, parameter types and names and result type. The table
// does the checking that a call from outside needs before any member code
// runs: the member exists, the argument count matches, every argument is of
// (or converts to) the declared type; a failure comes back as the usual
// DISP_E_* status with the offending argument, never as a crash. The same
// table describes the interface in the type library and on the bus.
//
// Members are bound to C++ member functions with DispMethod (DispatchMethod.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/types/Variant.h"

namespace corvant::com {

class AutomationObject;

struct ParamDescription {
  VARTYPE type = VT_EMPTY;  // VT_BYREF with the type for an out parameter
  std::string name;
};

struct MemberDescription {
  DISPID id = DISPID_UNKNOWN;
  std::string name;
  VARTYPE result = VT_EMPTY;  // VT_EMPTY: no result
  std::vector<ParamDescription> params;
};

// Runs a member with its arguments checked: args[i] is the i-th declared
// parameter, exactly of its declared type. The result, when there is one,
// goes to result.
using MemberThunk = HRESULT (*)(AutomationObject& object, VARIANT* const* args, VARIANT* result);

struct DispatchMember {
  MemberDescription description;
  MemberThunk call = nullptr;
};

class DispatchInterface {
 public:
  DispatchInterface(std::string name, const IID& iid, std::vector<DispatchMember> members);

  const std::string& Name() const { return name_; }
  const IID& Iid() const { return iid_; }
  const std::vector<DispatchMember>& Members() const { return members_; }
  const DispatchMember* FindMember(DISPID id) const;
  // Names compare without regard to case, as automation clients expect.
  const DispatchMember* FindMember(std::string_view name) const;

  // IDispatch::GetIDsOfNames: the member's DISPID, then its parameters'
  // positions; DISP_E_UNKNOWNNAME with DISPID_UNKNOWN for names not found.
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
  // IDispatch::Invoke of a method (DISPATCH_METHOD, or DISPATCH_PROPERTYGET
  // as some clients call methods). Named arguments are not taken.
  HRESULT Invoke(AutomationObject& object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) const;

 private:
  std::string name_;
  IID iid_;
  std::vector<DispatchMember> members_;
};

// The interface of an automation object without members of its own.
const DispatchInterface& EmptyDispatchInterface();

}  // namespace corvant::com
