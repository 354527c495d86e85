#pragma once
// The Tcl integration library's framework loading: the Tcl frameworks that
// the suite's products install are made known to the shared interpreter.
// A framework is a folder <root>/<product>/<framework>; loading it puts the
// folder on the interpreter's auto_path (so its packages can be required)
// and sources its init.tcl when it has one. The root is
// <program folder>/../share/corvant/tcl unless set otherwise.

#include <string>

struct Tcl_Interp;

class ZkTclAutoLoad {
 public:
  // Whether the frameworks of a product (its folder's name) are wanted.
  using ProductFilter = bool (*)(const char* productName);
  // Told of each framework loaded, with its folder.
  using FrameworkLoaded = void (*)(Tcl_Interp* interp, const char* framework, const char* folder);

  // Loads the frameworks of the given names (either may be null) of every
  // product the filter accepts (every product without a filter), products
  // in name order, into the shared interpreter; the calling tool's product
  // id is kept in ::zk::product for the frameworks' scripts. An init.tcl that
  // fails is reported on the interpreter's stderr and its framework not
  // counted. Returns the number of frameworks loaded, -1 without an
  // interpreter.
  static int LoadFramework(const char* productId, const char* framework, const char* otherFramework,
                           FrameworkLoaded loaded, ProductFilter accept);

  static void SetFrameworkRoot(const std::string& folder) { s_root = folder; }
  // The root in use.
  static std::string GetFrameworkRoot();

 private:
  static std::string s_root;
};
