/*
 * Checks a profile's lists for a name given twice and stops at the first one it finds. The error
 * text names the list's path, the entry's index, the name, and the index where the name first
 * appeared. One DuplicateSearch is shared by every check. It holds the error text by reference, so
 * once a duplicate is found every later check returns false at once. Names are compared by their
 * ComparedName keys, and entries without a name are skipped. FindDuplicateEntry hands out the
 * error text only when the check fails.
 */
#include "server/profile/DuplicateEntries.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/types/ListedName.h"

namespace corvant::server {

namespace {

// The getter's status result is ignored. The name is whatever the getter leaves in a string that
// starts empty, and an empty name counts as no name.
template <class T>
std::string Field(const T& object, int (T::*getter)(std::string&) const) {
  std::string text;
  (object.*getter)(text);
  return text;
}

// As with Field, the status is ignored and the flag keeps false unless the getter sets it.
template <class T>
bool Flag(const T& object, int (T::*getter)(bool&) const) {
  bool value = false;
  (object.*getter)(value);
  return value;
}

// A curve-fit row is told apart from the standard row of the same
// measurement as its trace name is.
std::string SpecificationName(const std::string& profile, const std::string& name, bool curveFit) {
  const std::string measurement = JoinedName(profile, name);
  // If JoinedName gives "X", a curve-fit row is keyed as "X::curve", so it does not clash with the
  // standard row "X". An empty joined name stays empty and is therefore passed over.
  return measurement.empty() || !curveFit ? measurement : measurement + "::curve";
}

// Lists up to this long are searched entry by entry: a profile holds a
// short list of parameters for each of many thousand measurements, and an
// index made for each would take longer than the search.
constexpr std::size_t kIndexFrom = 32;

// Where the list stands, made only when it is named: given as a text or as
// what makes one.
template <class Path>
std::string PathText(const Path& path) {
  // A lambda path lets a caller build its text only when a duplicate is reported, as the
  // per-result lists do.
  if constexpr (std::is_invocable_v<Path>) {
    return path();
  } else {
    return path;
  }
}

// Walks the lists, stopping at the first name listed twice.
class DuplicateSearch {
 public:
  explicit DuplicateSearch(std::string& error) : error_(error) {}

  // `count` entries; `nameAt` gives the shown name of entry i.
  template <class Path, class NameAt>
  bool Unique(const Path& path, std::size_t count, NameAt nameAt) {
    // A duplicate found by an earlier call is still held in error_, so this list is not searched
    // and the false result carries on up.
    if (!error_.empty()) return false;
    // Entries without a name hold no key.
    std::vector<std::optional<std::string>> names;
    std::unordered_map<std::string, std::size_t> seen;
    // Short lists are searched by a linear scan over names; lists of kIndexFrom or more entries
    // use the hash map seen instead.
    if (count < kIndexFrom) {
      names.reserve(count);
    } else {
      seen.reserve(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string shown = nameAt(i);
      if (shown.empty()) {
        // The empty slot keeps each position in names equal to its entry's index, so j can be
        // reported as the first index.
        if (count < kIndexFrom) names.emplace_back();
        continue;
      }
      std::string key = ComparedName(shown);
      std::size_t first = i;
      if (count < kIndexFrom) {
        // The loop ends at the first match because first then differs from i, so the earliest
        // entry is the one reported.
        for (std::size_t j = 0; j < names.size() && first == i; ++j) {
          if (names[j] == key) first = j;
        }
        names.push_back(std::move(key));
      } else {
        // emplace leaves an existing key alone and returns its stored index, so first becomes the
        // earlier entry's index. For a new key, first stays i.
        first = seen.emplace(std::move(key), i).first->second;
      }
      if (first == i) continue;
      const std::string at = PathText(path);
      // Example: with at "profile.optimizer.runs[2].parameters", a duplicate "X" at 5 first seen
      // at 1 gives "profile.optimizer.runs[2].parameters[5]: X is listed twice, first as
      // parameters[1]: ...".
      const std::size_t dot = at.rfind('.');
      const std::string list = dot == std::string::npos ? at : at.substr(dot + 1);
      error_ = at + "[" + std::to_string(i) + "]: " + shown + " is listed twice, first as " + list + "[" +
               std::to_string(first) + "]: a profile names each entry of a list once";
      return false;
    }
    return true;
  }

  template <class Path, class List, class NameOfEntry>
  bool UniqueIn(const Path& path, const List& list, NameOfEntry name) {
    return Unique(path, list.size(), [&](std::size_t i) { return name(list[i]); });
  }

 private:
  std::string& error_;
};

std::string Indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

template <class T>
std::string ParameterName(const T& parameter) {
  return JoinedName(Field(parameter, &T::refDes), Field(parameter, &T::paramName));
}

template <class T>
std::string MeasurementName(const T& specification) {
  return JoinedName(Field(specification, &T::profileName), Field(specification, &T::name));
}

bool OptimizerUnique(const OptimizerSection& section, DuplicateSearch& search) {
  // Discrete tables are checked per engine, and specifications and parameters per run, so the same
  // name may appear in different engines or runs.
  const std::string path = "profile.optimizer";
  if (!search.UniqueIn(path + ".engines", section.engines,
                       [](const COptEngineData& engine) { return Field(engine, &COptEngineData::name); }))
    return false;
  for (std::size_t e = 0; e < section.engines.size(); ++e) {
    std::vector<CDiscreteTable*> tables;
    const_cast<COptEngineData&>(section.engines[e]).getDiscreteTables(tables);
    if (!search.Unique(Indexed(path + ".engines", e) + ".discreteTables", tables.size(),
                       [&](std::size_t i) { return Field(*tables[i], &CDiscreteTable::aliasName); }))
      return false;
  }
  for (std::size_t r = 0; r < section.runs.size(); ++r) {
    const OptimizerRun& run = section.runs[r];
    const std::string runPath = Indexed(path + ".runs", r);
    if (!search.UniqueIn(runPath + ".specifications", run.specifications, [](const COptSpecification& row) {
          return SpecificationName(Field(row, &COptSpecification::profileName), Field(row, &COptSpecification::name),
                                   Flag(row, &COptSpecification::isCurveFit));
        }))
      return false;
    if (!search.UniqueIn(runPath + ".parameters", run.parameters, ParameterName<COptParameter>)) return false;
  }
  return search.UniqueIn(path + ".errors", section.errors, [](const COptErrors& curve) {
    return SpecificationName(Field(curve, &COptErrors::profName), Field(curve, &COptErrors::name),
                             Flag(curve, &COptErrors::isCurveFit));
  });
}

bool SensitivityUnique(const SensitivitySection& section, DuplicateSearch& search) {
  const std::string path = "profile.sensitivity";
  if (!search.UniqueIn(path + ".specifications", section.specifications, MeasurementName<CSensSpecification>) ||
      !search.UniqueIn(path + ".parameters", section.parameters, ParameterName<CSensParameter>) ||
      !search.UniqueIn(path + ".invalidSpecifications", section.invalidSpecifications,
                       MeasurementName<CSensSpecification>) ||
      !search.UniqueIn(path + ".results", section.results,
                       [](const SensitivityResult& result) { return JoinedName(result.profileName, result.name); }))
    return false;
  // Each result has its own parameter list, checked separately; the path is built only if a
  // duplicate turns up.
  for (std::size_t i = 0; i < section.results.size(); ++i) {
    if (!search.UniqueIn([&] { return Indexed(path + ".results", i) + ".parameters"; },
                         section.results[i].parameters, ParameterName<CSensParameter>))
      return false;
  }
  return true;
}

bool PPlotUnique(const PPlotSection& section, DuplicateSearch& search) {
  const std::string path = "profile.parametricPlot";
  const std::vector<CPplotPlot>& plots = section.plotInfo.Plots();
  if (!search.UniqueIn(path + ".parameters", section.parameters, ParameterName<CPplotParameter>) ||
      !search.UniqueIn(path + ".specifications", section.specifications, MeasurementName<CPplotSpecification>) ||
      !search.UniqueIn(path + ".runValues", section.runValues, [](const RunValues& run) { return run.fullName; }) ||
      !search.UniqueIn(path + ".plotInfo.plots", plots, [](const CPplotPlot& plot) { return plot.name; }))
    return false;
  for (std::size_t p = 0; p < plots.size(); ++p) {
    if (!search.UniqueIn(Indexed(path + ".plotInfo.plots", p) + ".items", plots[p].items,
                         [](const CPplotItem& item) { return item.name; }))
      return false;
  }
  return true;
}

}  // namespace

bool FindDuplicateEntry(const ProfileContents& contents, std::string& error) {
  std::string found;
  DuplicateSearch search(found);
  // When several lists hold duplicates, the one reported is the first in this order, because &&
  // stops at the first false.
  const bool unique =
      search.UniqueIn("profile.simulationProfiles", contents.simulationProfiles,
                      [](const std::string& name) { return name; }) &&
      OptimizerUnique(contents.optimizer, search) && SensitivityUnique(contents.sensitivity, search) &&
      search.UniqueIn("profile.monteCarlo.specifications", contents.monteCarlo.specifications,
                      MeasurementName<CMonteSpecification>) &&
      PPlotUnique(contents.parametricPlot, search);
  // On success error is left as it was.
  if (!unique) error = found;
  return unique;
}

}  // namespace corvant::server
