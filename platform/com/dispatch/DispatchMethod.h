#pragma once
// Binds a dispatch member to a C++ member function. The function's parameter
// and result types give the member's automation types:
//
//   short -> VT_I2        LONG, int, long -> VT_I4      double -> VT_R8
//   bool -> VT_BOOL       const char* -> VT_BSTR as UTF-8 (a null BSTR is "")
//   const VARIANT& -> any value
//   LONG*, long*, BSTR* -> the VT_BYREF parameter of that type (an out
//   parameter; a caller may pass a null reference)
//   std::string result -> VT_BSTR        void result -> no result
//
//   DispMethod<&CLink::Rename>(6, "simProfileRenamed", "beforeName", "afterName")
//
// names the member and each parameter, as the type library shows them.

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/dispatch/AutomationObject.h"
#include "platform/com/dispatch/DispatchInterface.h"

namespace corvant::com {

namespace binding {

template <class T>
struct Arg;

template <class T>
struct ValueArg {
  using Holder = T;
  static T Get(Holder& holder) { return holder; }
  static void Store(Holder&, VARIANT&) {}
};

template <>
struct Arg<SHORT> : ValueArg<SHORT> {
  static constexpr VARTYPE kType = VT_I2;
  static SHORT Load(const VARIANT& value) { return value.iVal; }
};
template <>
struct Arg<LONG> : ValueArg<LONG> {
  static constexpr VARTYPE kType = VT_I4;
  static LONG Load(const VARIANT& value) { return value.lVal; }
};
template <>
struct Arg<long> : ValueArg<long> {
  static constexpr VARTYPE kType = VT_I4;
  static long Load(const VARIANT& value) { return value.lVal; }
};
template <>
struct Arg<double> : ValueArg<double> {
  static constexpr VARTYPE kType = VT_R8;
  static double Load(const VARIANT& value) { return value.dblVal; }
};
template <>
struct Arg<bool> : ValueArg<bool> {
  static constexpr VARTYPE kType = VT_BOOL;
  static bool Load(const VARIANT& value) { return value.boolVal != VARIANT_FALSE; }
};
template <>
struct Arg<const char*> {
  static constexpr VARTYPE kType = VT_BSTR;
  using Holder = std::string;
  static Holder Load(const VARIANT& value) { return BstrText(value.bstrVal); }
  static const char* Get(Holder& holder) { return holder.c_str(); }
  static void Store(Holder&, VARIANT&) {}
};
template <>
struct Arg<const VARIANT&> {
  static constexpr VARTYPE kType = VT_VARIANT;
  using Holder = const VARIANT*;
  static Holder Load(const VARIANT& value) { return &value; }
  static const VARIANT& Get(Holder holder) { return *holder; }
  static void Store(Holder, VARIANT&) {}
};

// An out parameter whose C++ type is the automation type itself.
template <class T, VARTYPE Type, T* VARIANT::*Field>
struct DirectRef {
  static constexpr VARTYPE kType = VT_BYREF | Type;
  using Holder = T*;
  static Holder Load(const VARIANT& value) { return value.*Field; }
  static T* Get(Holder holder) { return holder; }
  static void Store(Holder, VARIANT&) {}
};
template <>
struct Arg<LONG*> : DirectRef<LONG, VT_I4, &VARIANT::plVal> {};
template <>
struct Arg<BSTR*> : DirectRef<BSTR, VT_BSTR, &VARIANT::pbstrVal> {};

// long is wider than an automation long here: the member writes a long of
// its own, which goes back to the caller's 32-bit variable.
template <>
struct Arg<long*> {
  static constexpr VARTYPE kType = VT_BYREF | VT_I4;
  struct Holder {
    long value;
    LONG* target;
  };
  static Holder Load(const VARIANT& value) { return {value.plVal ? *value.plVal : 0, value.plVal}; }
  static long* Get(Holder& holder) { return holder.target ? &holder.value : nullptr; }
  static void Store(Holder& holder, VARIANT&) {
    if (holder.target) *holder.target = static_cast<LONG>(holder.value);
  }
};

template <class R>
struct Result;

template <>
struct Result<void> {
  static constexpr VARTYPE kType = VT_EMPTY;
};

template <class R, VARTYPE Type, class Stored, Stored VARIANT::*Field>
struct ValueResult {
  static constexpr VARTYPE kType = Type;
  static HRESULT Store(R value, VARIANT* result) {
    result->vt = Type;
    result->*Field = static_cast<Stored>(value);
    return S_OK;
  }
};
template <>
struct Result<SHORT> : ValueResult<SHORT, VT_I2, SHORT, &VARIANT::iVal> {};
template <>
struct Result<LONG> : ValueResult<LONG, VT_I4, LONG, &VARIANT::lVal> {};
template <>
struct Result<double> : ValueResult<double, VT_R8, double, &VARIANT::dblVal> {};
template <>
struct Result<bool> {
  static constexpr VARTYPE kType = VT_BOOL;
  static HRESULT Store(bool value, VARIANT* result) {
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
};
template <>
struct Result<long> {
  static constexpr VARTYPE kType = VT_I4;
  static HRESULT Store(long value, VARIANT* result) {
    if (value != static_cast<LONG>(value)) return DISP_E_OVERFLOW;
    return Result<LONG>::Store(static_cast<LONG>(value), result);
  }
};
template <>
struct Result<std::string> {
  static constexpr VARTYPE kType = VT_BSTR;
  static HRESULT Store(const std::string& value, VARIANT* result) {
    BSTR text = AllocBstr(value);
    if (!text) return E_OUTOFMEMORY;
    result->vt = VT_BSTR;
    result->bstrVal = text;
    return S_OK;
  }
};

template <class F>
struct Member;

template <class H, class R, class... A>
struct Member<R (H::*)(A...)> {
  using Host = H;

  template <auto Fn, size_t... I>
  static HRESULT Call(Host& host, [[maybe_unused]] VARIANT* const* args, VARIANT* result,
                      std::index_sequence<I...>) {
    std::tuple<typename Arg<A>::Holder...> holders{Arg<A>::Load(*args[I])...};
    if constexpr (std::is_void_v<R>) {
      (host.*Fn)(Arg<A>::Get(std::get<I>(holders))...);
      (Arg<A>::Store(std::get<I>(holders), *args[I]), ...);
      return S_OK;
    } else {
      R value = (host.*Fn)(Arg<A>::Get(std::get<I>(holders))...);
      (Arg<A>::Store(std::get<I>(holders), *args[I]), ...);
      return Result<R>::Store(std::move(value), result);
    }
  }

  template <auto Fn>
  static HRESULT Thunk(AutomationObject& object, VARIANT* const* args, VARIANT* result) {
    auto* host = dynamic_cast<Host*>(&object);
    if (!host) return E_UNEXPECTED;
    return Call<Fn>(*host, args, result, std::index_sequence_for<A...>());
  }

  static MemberDescription Describe(DISPID id, std::string name, std::initializer_list<const char*> names) {
    MemberDescription description{id, std::move(name), Result<R>::kType, {}};
    const VARTYPE types[] = {Arg<A>::kType..., VT_EMPTY};
    size_t i = 0;
    for (const char* paramName : names) description.params.push_back({types[i++], paramName});
    return description;
  }

  static constexpr size_t kArity = sizeof...(A);
};

template <class H, class R, class... A>
struct Member<R (H::*)(A...) const> : Member<R (H::*)(A...)> {};

}  // namespace binding

// A member bound to the member function Fn of the object's class; one name
// for each of its parameters.
template <auto Fn, class... Names>
DispatchMember DispMethod(DISPID id, std::string name, Names... paramNames) {
  using Binding = binding::Member<decltype(Fn)>;
  static_assert(sizeof...(Names) == Binding::kArity, "every parameter is named for the type library");
  return {Binding::Describe(id, std::move(name), {static_cast<const char*>(paramNames)...}),
          &Binding::template Thunk<Fn>};
}

}  // namespace corvant::com
