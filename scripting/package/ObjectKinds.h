#pragma once
// The kinds of objects that the package's commands take and return. Each
// kind has the type text that ends the object texts of its objects; a plain
// number kind also accepts the texts of its cell, so a wrapInt cell stands
// wherever an int object is asked for.

#include <optional>
#include <string_view>

namespace corvanta {

enum class Kind : unsigned char {
  kInterp,
  kInt,
  kUInt,
  kShort,
  kUShort,
  kLong,
  kULong,
  kFloat,
  kDouble,
  kWrapInt,
  kWrapUInt,
  kWrapShort,
  kWrapUShort,
  kWrapLong,
  kWrapULong,
  kWrapFloat,
  kWrapDouble,
  kVectorStr,
  kVectorDbl,
  kVectorFlt,
  kVectorInt,
  kVectorUInt,
  kVectorShort,
  kVectorUShort,
  kVectorLong,
  kVectorULong,
  kMapStr2Str,
  kMapInt2Str,
  kMapStr2Int,
};

// "_p_int", "_p_wrapInt", "_p_std__vectorT_double_t", ...
std::string_view TypeText(Kind kind);
// The kind whose type text this is; none for any other text.
std::optional<Kind> KindOfTypeText(std::string_view text);
// Whether a text of kind `given` is accepted where kind `wanted` is asked for.
bool Accepts(Kind wanted, Kind given);
// The kind of the object that a text of this kind names: a plain number kind
// names the storage of its cell, every other kind an object of its own.
Kind StorageKind(Kind kind);

}  // namespace corvanta
