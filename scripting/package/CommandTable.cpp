#include "scripting/package/CommandTable.h"

namespace corvanta {

const std::vector<CommandRow>& CommandTable() {
  static const std::vector<CommandRow> table = [] {
    std::vector<CommandRow> rows;
    AppendCellCommands(rows);
    AppendVectorCommands(rows);
    AppendMapCommands(rows);
    AppendApplicationCommands(rows);
    return rows;
  }();
  return table;
}

}  // namespace corvanta
