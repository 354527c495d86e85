/*
 * Builds the command table once, family by family in a fixed order, and gives each vector and map
 * family its rows.
 */
#include "scripting/package/CommandTable.h"

namespace corvanta {

const std::vector<CommandRow>& CommandTable() {
  // Filled on the first call only; later calls return the same rows, whose addresses never change.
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

void AppendContainerRows(std::vector<CommandRow>& rows, const ClassRecord& classRecord, Tcl_ObjCmdProc* deleteProc) {
  rows.push_back(PlainRow(classRecord.constructorName, classRecord.constructor));
  for (const MethodEntry& method : classRecord.methods) rows.push_back(PlainRow(method.commandName, method.proc));
  rows.push_back(PlainRow("delete_" + classRecord.name, deleteProc));
  // The class row holds the record's address, so the record must outlive the table.
  rows.push_back(ClassRow(classRecord));
}

}  // namespace corvanta
