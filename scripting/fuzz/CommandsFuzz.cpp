// Feeds command lines made from the input to an interpreter with the package
// entered: every command of the package, object commands and their words,
// renames, and argument words that reach the edges of the conversions. Each
// input runs in an interpreter of its own, deleted afterwards (which frees
// what its object commands own); what the script left is freed after it.
// AddressSanitizer catches an object freed twice or used after it is gone;
// the harness checks that every error of the package has its form.

#include <tcl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scripting/package/CommandTable.h"
#include "scripting/package/Corvanta.h"
#include "scripting/package/ObjectRegistry.h"

namespace {

// At most this many command lines of an input run.
constexpr int kMaxCommands = 32;

const std::vector<std::string>& CommandWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (const corvanta::CommandRow& row : corvanta::CommandTable()) list.push_back(row.name);
    for (const char* extra : {"a", "b", "$x", "$y", "rename", "corvanta::run"}) list.emplace_back(extra);
    return list;
  }();
  return words;
}

const std::vector<std::string>& ArgumentWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list = {
        "a", "b", "$x", "$y", "{}", "NULL", "$::corvanta::interp", "-this", "-args", "-acquire", "-disown",
        "-delete", "cget", "configure", "-thisown", "size", "empty", "clear", "push", "pop", "get", "set", "del",
        "has_key", "assign", "value", "cast", "0", "1", "-1", "3", "32768", "-32769", "65536", "4294967295",
        "4294967296", "-2147483649", "0x10", "010", "12abc", "1e39", "-1e39", "0.1", "abc", "{1 2 3}", "{x 1}",
        "{a b}", "\\{", "_00000000_p_wrapInt", "_01000000_p_int", "_ffffffff_p_std__vectorT_double_t", "x", "y"};
    for (const corvanta::CommandRow& row : corvanta::CommandTable())
      if (row.classRecord) list.push_back(row.name);
    return list;
  }();
  return words;
}

// One command line from the bytes at `at`, which moves past them.
std::string NextLine(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  const std::vector<std::string>& commands = CommandWords();
  const std::vector<std::string>& arguments = ArgumentWords();
  const std::uint8_t head = data[at++];
  const std::uint8_t shape = at < size ? data[at++] : 0;
  std::string line = commands[head % commands.size()];
  for (int i = 0; i < shape % 6 && at < size; ++i) line += " " + arguments[data[at++] % arguments.size()];
  // Keeps a result for later commands: object texts among them.
  if (shape & 0x80) return "set x [" + line + "]";
  if (shape & 0x40) return "set y [" + line + "]";
  return line;
}

// An error of the package: "SWIG <kind>" as its code and "<kind> ..." as its result.
void CheckErrorForm(Tcl_Interp* interp) {
  Tcl_Obj* options = Tcl_GetReturnOptions(interp, TCL_ERROR);
  Tcl_IncrRefCount(options);
  Tcl_Obj* key = Tcl_NewStringObj("-errorcode", -1);
  Tcl_IncrRefCount(key);
  Tcl_Obj* code = nullptr;
  Tcl_DictObjGet(nullptr, options, key, &code);
  Tcl_Obj** words = nullptr;
  int count = 0;
  if (code && Tcl_ListObjGetElements(nullptr, code, &count, &words) == TCL_OK && count == 2 &&
      std::strcmp(Tcl_GetString(words[0]), "SWIG") == 0) {
    const std::string kind = Tcl_GetString(words[1]);
    const std::string result = Tcl_GetStringResult(interp);
    if (result.rfind(kind + " ", 0) != 0) std::abort();
  }
  Tcl_DecrRefCount(key);
  Tcl_DecrRefCount(options);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Tcl_FindExecutable(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tcl_Interp* interp = Tcl_CreateInterp();
  if (Corvanta_Init(interp) != TCL_OK) std::abort();
  std::size_t at = 0;
  for (int commands = 0; commands < kMaxCommands && at < size; ++commands) {
    const std::string line = NextLine(data, size, at);
    if (Tcl_EvalEx(interp, line.data(), static_cast<int>(line.size()), TCL_EVAL_GLOBAL) == TCL_ERROR)
      CheckErrorForm(interp);
  }
  Tcl_DeleteInterp(interp);
  corvanta::ObjectRegistry::Instance().FreeAll();
  return 0;
}
