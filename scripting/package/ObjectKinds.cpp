/*
 * Maps each kind to its type text and to the kind its objects are stored as, through one table
 * indexed by the kind's value. Lookups by kind index the table directly; the reverse lookup from a
 * type text scans it. Accepts and StorageKind together let a plain number kind take the texts of
 * its cell.
 */
#include "scripting/package/ObjectKinds.h"

#include <array>

namespace corvanta {

namespace {

struct KindEntry {
  Kind kind;
  std::string_view typeText;
  // The cell of a plain number kind; the kind itself otherwise.
  Kind storage;
};

// Entry i must describe the kind whose value is i; the static_assert below refuses to build when
// an entry is out of order.
constexpr std::array<KindEntry, 29> kKinds{{
    {Kind::kInterp, "_p_Tcl_Interp", Kind::kInterp},
    {Kind::kInt, "_p_int", Kind::kWrapInt},
    {Kind::kUInt, "_p_unsigned_int", Kind::kWrapUInt},
    {Kind::kShort, "_p_short", Kind::kWrapShort},
    {Kind::kUShort, "_p_unsigned_short", Kind::kWrapUShort},
    {Kind::kLong, "_p_long", Kind::kWrapLong},
    {Kind::kULong, "_p_unsigned_long", Kind::kWrapULong},
    {Kind::kFloat, "_p_float", Kind::kWrapFloat},
    {Kind::kDouble, "_p_double", Kind::kWrapDouble},
    {Kind::kWrapInt, "_p_wrapInt", Kind::kWrapInt},
    {Kind::kWrapUInt, "_p_wrapUInt", Kind::kWrapUInt},
    {Kind::kWrapShort, "_p_wrapShort", Kind::kWrapShort},
    {Kind::kWrapUShort, "_p_wrapUShort", Kind::kWrapUShort},
    {Kind::kWrapLong, "_p_wrapLong", Kind::kWrapLong},
    {Kind::kWrapULong, "_p_wrapULong", Kind::kWrapULong},
    {Kind::kWrapFloat, "_p_wrapFloat", Kind::kWrapFloat},
    {Kind::kWrapDouble, "_p_wrapDouble", Kind::kWrapDouble},
    {Kind::kVectorStr, "_p_std__vectorT_std__string_t", Kind::kVectorStr},
    {Kind::kVectorDbl, "_p_std__vectorT_double_t", Kind::kVectorDbl},
    {Kind::kVectorFlt, "_p_std__vectorT_float_t", Kind::kVectorFlt},
    {Kind::kVectorInt, "_p_std__vectorT_int_t", Kind::kVectorInt},
    {Kind::kVectorUInt, "_p_std__vectorT_unsigned_int_t", Kind::kVectorUInt},
    {Kind::kVectorShort, "_p_std__vectorT_short_t", Kind::kVectorShort},
    {Kind::kVectorUShort, "_p_std__vectorT_unsigned_short_t", Kind::kVectorUShort},
    {Kind::kVectorLong, "_p_std__vectorT_long_t", Kind::kVectorLong},
    {Kind::kVectorULong, "_p_std__vectorT_unsigned_long_t", Kind::kVectorULong},
    {Kind::kMapStr2Str, "_p_std__mapT_std__string_std__string_t", Kind::kMapStr2Str},
    {Kind::kMapInt2Str, "_p_std__mapT_int_std__string_t", Kind::kMapInt2Str},
    {Kind::kMapStr2Int, "_p_std__mapT_std__string_int_t", Kind::kMapStr2Int},
}};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  return true;
}
static_assert(InKindOrder(), "the table is indexed by the kind");

// Indexing by the kind's value is valid because of the order checked above.
const KindEntry& EntryOf(Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view TypeText(Kind kind) { return EntryOf(kind).typeText; }

// A linear, exact and case-sensitive match over the 29 entries; the type texts are distinct, so at
// most one matches.
std::optional<Kind> KindOfTypeText(std::string_view text) {
  for (const KindEntry& entry : kKinds)
    if (entry.typeText == text) return entry.kind;
  return std::nullopt;
}

// Accepts(kInt, kWrapInt) holds since StorageKind(kInt) is kWrapInt. Accepts(kWrapInt, kInt) fails
// since StorageKind(kWrapInt) is kWrapInt itself, and Accepts(kVectorInt, kInt) fails.
bool Accepts(Kind wanted, Kind given) {
  // Only a plain number kind accepts another kind: its cell's.
  return given == wanted || StorageKind(wanted) == given;
}

Kind StorageKind(Kind kind) { return EntryOf(kind).storage; }

}  // namespace corvanta
