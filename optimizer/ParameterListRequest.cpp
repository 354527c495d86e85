/*
 * Turns the automation text into name pairs and resolves them against the property map.
 * ParseParameterList splits the text and refuses odd or empty counts. MatchParameterNames then
 * walks the names in order and files each matching map index under overwrite or append. The shared
 * listed flags decide which, and they persist across names and calls.
 */
#include "optimizer/ParameterListRequest.h"

#include "app/status/StatusOutput.h"
#include "core/output/ZWStdOut.h"
#include "foundation/types/ZWTextSplitter.h"
#include "messages/CatalogPrefixes.h"

namespace corvant::optimizer {

namespace {

constexpr unsigned long kUnpairedNames = 2155;
constexpr unsigned long kParameterNotFound = 2159;
constexpr unsigned long kComponentNotFound = 2170;
constexpr unsigned long kNoNames = 2175;
constexpr const char* kOverridden = "Parameter %s already in list of %s , values overridden\n";

}  // namespace

bool ParseParameterList(const char* text, std::vector<ParameterName>& names) {
  names.clear();
  const CZWTextSplitter parts(text ? text : "", "|?*\n", FALSE, FALSE);
  const int count = parts.GetCount();
  // Odd is checked before empty: "R1|" splits into one part and is reported as unpaired (2155),
  // while an empty text gives no parts and is reported as 2175.
  if (count % 2 != 0) {
    corvant::app::PrintCatalog(OutputError, kUnpairedNames);
    return false;
  }
  if (count == 0) {
    corvant::app::PrintCatalog(OutputError, kNoNames);
    return false;
  }
  // "R1||C2|CVAL" gives the parts R1, "", C2 and CVAL, so the pairs (R1, every parameter) and (C2,
  // CVAL).
  for (int i = 0; i + 1 < count; i += 2) names.push_back({parts.GetAt(i), parts.GetAt(i + 1)});
  return true;
}

bool MatchParameterNames(const std::vector<ParameterName>& names, const std::vector<CQXPropertyMap>& map,
                         std::vector<bool>& listed, std::vector<int>& overwrite, std::vector<int>& append) {
  // Resizing only pads new flags with false and never clears set ones, so an entry listed before
  // this call is overwritten rather than appended.
  listed.resize(map.size(), false);
  bool anything = false;
  for (const ParameterName& name : names) {
    bool found = false;
    for (std::size_t i = 0; i < map.size(); ++i) {
      const CQXPropertyMap& entry = map[i];
      if (entry.GetRefDes().CompareNoCase(name.component) != 0) continue;
      // An empty parameter name matches every parameter of the component; both comparisons ignore
      // case.
      if (!name.parameter.IsEmpty() && entry.GetParamName().CompareNoCase(name.parameter) != 0) continue;
      found = true;
      // "R1|RVAL|R1|RVAL" appends RVAL's index for the first pair and overwrites it, with a note,
      // for the second.
      if (listed[i]) {
        if (g_pStdOut) g_pStdOut->Print(OutputNote, kOverridden, entry.GetParamName().GetString(), name.component.GetString());
        overwrite.push_back(static_cast<int>(i));
      } else {
        append.push_back(static_cast<int>(i));
      }
      listed[i] = true;
      // A named parameter stops at its first match; a component alone keeps scanning to collect
      // all its parameters.
      if (!name.parameter.IsEmpty()) break;
    }
    anything = anything || found;
    if (found || !g_pStdOut) continue;
    if (name.parameter.IsEmpty()) {
      g_pStdOut->PrintCatalogMessage(OutputWarning, kCorvantCatalog, kComponentNotFound, name.component.GetString());
    } else {
      g_pStdOut->PrintCatalogMessage(OutputWarning, kCorvantCatalog, kParameterNotFound, name.parameter.GetString(),
                                     name.component.GetString());
    }
  }
  return anything;
}

}  // namespace corvant::optimizer
