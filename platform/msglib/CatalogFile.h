#pragma once
// Reads a catalog file. The format is XML:
//
//   <catalog prefix="ZKTVRQX">
//     <message number="2002" type="error">
//       <text>The file %s does not exist.</text>
//       <help><![CDATA[<p>An HTML page shown as the message's extended help.</p>]]></help>
//     </message>
//   </catalog>
//
// type is one of error, warning, information, question and plain; <help> is
// optional; <text> is taken exactly as written, <help> without the blanks
// around it. A number may appear once per file.

#include <map>
#include <string>

#include "platform/msglib/YbMessageCatalog.h"

struct CatalogFileProblem {
  enum Kind { kNone, kCannotOpen, kInvalid, kWrongPrefix } kind = kNone;
  long line = 0;
  std::string detail;      // what is wrong, for kInvalid
  std::string filePrefix;  // the prefix the file names, for kWrongPrefix
};

// Fills entries from the file at path, which must be a catalog of prefix.
// False, with the problem described, when it cannot be read or is not valid;
// entries are then unspecified.
bool ReadCatalogFile(const std::string& path, const std::string& prefix,
                     std::map<unsigned long, YbCatalogEntry>& entries, CatalogFileProblem& problem);
