/*
 * Turns the next run's specification and parameter records into the goals and parameters the
 * optimizer uses. Reader reads the enabled specifications first, building a simulation source for
 * each one it keeps, in step with inputs.used. It then loads the simulations, and only after that
 * reads the parameters against the design those simulations loaded. The first problem stops the
 * reading: Fail fills the shared SetFailure, About tags it with its row, and the nonzero status is
 * returned up. Problems that do not stop the reading go into warnings as code and text.
 */
#include "server/engines/optimizer/run/OptimizerInputs.h"

#include "server/design/SpiceText.h"
#include "server/engines/common/DesignValues.h"
#include "server/engines/common/ValueText.h"
#include "server/engines/optimizer/run/TableFiles.h"
#include "server/engines/optimizer/space/DiscreteTable.h"
#include "server/services/CurveFitReference.h"

namespace corvant::server::opt {

namespace {

// A reference file larger than this is refused rather than read.
constexpr std::size_t kMaxReferenceSize = 64u << 20;

// The getter's status is ignored: a getter that gives nothing leaves an empty text.
std::string Text(int (COptSpecification::*getter)(std::string&) const, const COptSpecification& object) {
  std::string text;
  (object.*getter)(text);
  return text;
}

std::string Text(int (COptParameter::*getter)(std::string&) const, const COptParameter& object) {
  std::string text;
  (object.*getter)(text);
  return text;
}

// In the same way, a flag is false unless the getter sets it.
bool Flag(int (COptSpecification::*getter)(bool&) const, const COptSpecification& object) {
  bool flag = false;
  (object.*getter)(flag);
  return flag;
}

bool Flag(int (COptParameter::*getter)(bool&) const, const COptParameter& object) {
  bool flag = false;
  (object.*getter)(flag);
  return flag;
}

// Blank means empty, or spaces and tabs only.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// An optional number: empty when blank, failed when it does not read.
bool OptionalNumber(const std::string& text, std::optional<double>& value) {
  value.reset();
  // A blank text is a valid absent value; a text that does not read as a number fails and leaves
  // the value empty.
  if (IsBlank(text)) return true;
  value = ReadValueText(text);
  return value.has_value();
}

// Rows are shown counted from 1: record 0 is row "1".
std::string Row(std::size_t record) { return std::to_string(record + 1); }

// A table as the texts name it: its alias and its file, either may be blank.
std::string TableName(const std::string& alias, const std::string& file) {
  // With alias A and file F the name is "A (F)"; when one of the two is blank, the other is used
  // alone.
  if (IsBlank(alias)) return file;
  if (IsBlank(file)) return alias;
  return alias + " (" + file + ")";
}

// Shares the caller's inputs, failure and warnings by reference; folders are searched in order for
// files, first the profile's folder, then the netlist's.
struct Reader {
  const InputContext& context;
  OptimizerInputs& inputs;
  SetFailure& failure;
  std::vector<std::pair<int, std::string>>& warnings;
  std::vector<std::filesystem::path> folders;

  int Fail(int code, std::vector<std::string> arguments, std::string text) {
    // Assigning the whole failure resets its subject and record, so About must come after Fail,
    // never before it.
    failure = {code, std::move(arguments), std::move(text)};
    return code;
  }

  // The failure `status` (not 0) is about the record of that kind.
  int About(SetFailure::Subject subject, std::size_t record, int status) {
    // Returns the status unchanged, so a caller can tag a failure and pass it on in one return.
    failure.subject = subject;
    failure.record = record;
    return status;
  }

  bool UsesTables() const {
    EngineCode engine = context.settings.engine;
    // Only the three sampling engines look up discrete tables; the two LSQ engines get none.
    return engine == EngineCode::Random || engine == EngineCode::Discrete || engine == EngineCode::SimulatedAnnealing;
  }

  int ReadReference(const COptSpecification& record, SpecificationGoal& goal) {
    std::string file = Text(&COptSpecification::mdpFileName, record);
    std::string column = Text(&COptSpecification::columnName, record);
    // A row whose waveform was emptied (another reference file chosen) is
    // told so by its own name, not as a file without a waveform ""; unless
    // its file cannot be read, which is why the window offered no waveform.
    const auto noWaveform = [&] {
      const std::string name = Text(&COptSpecification::name, record);
      const std::string profile = Text(&COptSpecification::profileName, record);
      return Fail(10526, {name, profile},
                  "No waveform is chosen for the curve-fit row of " + name + " (" + profile +
                      "): choose one in Ref.  Waveform.");
    };
    // The order of the checks matters. With both texts blank there is nothing to read, so the row
    // is said to have no waveform. A file that cannot be found or read reports that fault even
    // when no column is chosen. Only a readable file with a blank column is reported as having no
    // waveform.
    if (IsBlank(column) && IsBlank(file)) return noWaveform();
    std::optional<std::filesystem::path> path = FindFile(file, folders);
    if (!path) return Fail(10343, {}, "Error while reading curve-fit data from the file \"" + file + "\": it is not there.");
    std::string error;
    std::optional<std::string> text = ReadFoundFile(*path, kMaxReferenceSize, error);
    CurveFitReference reference;
    if (!text || !ParseCurveFitReference(*text, path->filename().string(), reference, error)) {
      return Fail(10343, {}, "Error while reading curve-fit data from the file \"" + file + "\": " + error);
    }
    if (IsBlank(column)) return noWaveform();
    std::size_t found = 0;
    // Column 0 holds the X values, so the search starts at heading 1. The first heading that
    // equals the column name, regardless of case, wins, and found staying 0 means there is no such
    // waveform.
    for (std::size_t c = 1; c < reference.headings.size() && found == 0; ++c) {
      if (EqualsNoCase(reference.headings[c], column)) found = c;
    }
    if (found == 0) {
      return Fail(10342, {}, "Invalid curve-fit data in the file \"" + file + "\": it has no waveform \"" + column + "\".");
    }
    goal.reference.x = reference.columns[0];
    goal.reference.y = reference.columns[found];
    // A reference swept downwards is reversed in place; one in neither order fails.
    if (!MakeAscending(goal.reference)) {
      return Fail(10345, {}, "Sweep data not in ascending order, in curve-fit file \"" + file + "\".");
    }
    goal.mode = context.settings.curveFitMode;
    // Legacy is dropped per goal, and only for a reference with more than kLegacyPointLimit
    // points; every other goal keeps the mode from the settings.
    if (goal.mode == CurveFitMode::Legacy && goal.reference.x.size() > kLegacyPointLimit) {
      warnings.emplace_back(10213, "More than 250 reference points found in file \"" + file +
                                       "\". Legacy Gear can't be used. Switching to the Gear \"Reference Only\".");
      goal.mode = CurveFitMode::ReferenceOnly;
    }
    return 0;
  }

  // One enabled specification the run uses, and its source for the
  // simulations; counts the goals of Modified LSQ.
  int ReadSpecification(std::size_t i, std::vector<SpecificationSource>& sources, int& goals) {
    const bool modified = context.settings.engine == EngineCode::ModifiedLsq;
    const COptSpecification& record = inputs.specifications[i];
    UsedSpecification used;
    used.record = i;
    SpecificationGoal& goal = used.goal;
    goal.curveFit = Flag(&COptSpecification::isCurveFit, record);
    std::string name = Text(&COptSpecification::name, record);
    std::string profile = Text(&COptSpecification::profileName, record);
    const int invalid = goal.curveFit ? 10526 : 10512;
    const std::string kind = goal.curveFit ? "curve-fit specification" : "specification";
    if (IsBlank(name) || IsBlank(profile)) {
      return Fail(invalid, {name, profile}, "The " + kind + " of row " + Row(i) + " has no " +
                                                         (IsBlank(name) ? "expression." : "simulation profile."));
    }
    std::string weightText = Text(&COptSpecification::weight, record);
    std::optional<double> weight;
    // A blank weight counts as 1; an unreadable or negative weight fails.
    if (!OptionalNumber(weightText, weight) || (weight && *weight < 0)) {
      return Fail(invalid, {name, profile}, "The weight \"" + weightText + "\" of " + name + " is no weight.");
    }
    goal.weight = weight.value_or(1.0);
    // A zero weight is skipped with a warning and status 0. The row gets neither a source nor an
    // entry in inputs.used, so the two lists stay in step, and it is not counted as a goal.
    if (goal.weight == 0) {
      warnings.emplace_back(10202, "Weight should not be zero: " + name + " (" + profile + ") is left out.");
      return 0;
    }
    if (goal.curveFit) {
      std::optional<double> tolerance;
      std::string toleranceText = Text(&COptSpecification::specification2, record);
      if (!OptionalNumber(toleranceText, tolerance) || (tolerance && *tolerance < 0)) {
        return Fail(10526, {name, profile}, "The tolerance \"" + toleranceText + "\" of " + name + " is no tolerance.");
      }
      // A blank tolerance means 0.05, that is 5 %.
      goal.tolerance = tolerance.value_or(0.05);
      if (int status = ReadReference(record, goal)) return status;
      // Any dynamic curve-fit row turns the live display on for the run; nothing here turns it off
      // again.
      inputs.liveDisplay = inputs.liveDisplay || Flag(&COptSpecification::dynamic, record);
    } else {
      std::string minText = Text(&COptSpecification::specification, record);
      std::string maxText = Text(&COptSpecification::specification2, record);
      // At least one bound is needed, and the minimum may not exceed the maximum. A minimum of 5
      // with a maximum of 3 fails, while 3 and 3 make a target value.
      if (!OptionalNumber(minText, goal.band.min) || !OptionalNumber(maxText, goal.band.max) ||
          (!goal.band.min && !goal.band.max) || (goal.band.min && goal.band.max && *goal.band.min > *goal.band.max)) {
        return Fail(10513, {name, profile},
                    "The goal of " + name + " needs a minimum, a maximum or both, the minimum not above the maximum.");
      }
      // Only Modified LSQ has constraints: a row not marked as a goal becomes one. Only the
      // remaining standard rows count as goals, and curve fits never count.
      goal.constraint = modified && !Flag(&COptSpecification::isGoal, record);
      goals += goal.constraint ? 0 : 1;
    }
    sources.push_back({profile, name, goal.curveFit});
    inputs.used.push_back(std::move(used));
    return 0;
  }

  // The specifications the run uses, and their sources for the simulations.
  int ReadSpecifications(std::vector<SpecificationSource>& sources) {
    const bool modified = context.settings.engine == EngineCode::ModifiedLsq;
    int goals = 0;
    for (std::size_t i = 0; i < inputs.specifications.size(); ++i) {
      // Disabled rows are skipped, but the index still counts them, so records and row numbers
      // refer to the row's place in the full list.
      if (!Flag(&COptSpecification::state, inputs.specifications[i])) continue;
      if (int status = ReadSpecification(i, sources, goals)) {
        return About(SetFailure::Subject::Specification, i, status);
      }
    }
    // Modified LSQ needs a standard goal unless every used row is a curve fit; an empty list is
    // left to the caller's check.
    if (modified && goals == 0 && !inputs.used.empty()) {
      bool onlyCurveFits = true;
      for (const UsedSpecification& used : inputs.used) onlyCurveFits = onlyCurveFits && used.goal.curveFit;
      if (!onlyCurveFits) return Fail(10341, {}, "At least one specification type must be set to 'Goal'.");
    }
    // Minimizing applies only with exactly one goal. The single standard non-constraint row is
    // then marked; constraints and curve fits stay as they are.
    if (modified && context.settings.minimize && goals == 1) {
      for (UsedSpecification& used : inputs.used) {
        used.goal.minimized = !used.goal.curveFit && !used.goal.constraint;
      }
    }
    return 0;
  }

  // The table of a parameter that varies: its values within the range, or
  // none with a warning saying why, which the parameter keeps too.
  std::vector<double> TableOf(const COptParameter& record, const DesignValue& value, double min, double max,
                              std::string& problem) {
    auto warn = [&](int code, std::string text) {
      problem = text;
      warnings.emplace_back(code, std::move(text));
    };
    std::string alias = Text(&COptParameter::discreteTableAlias, record);
    // When the record's alias is blank, the alias that the design value names is used.
    if (IsBlank(alias)) alias = value.table;
    // The profile's table of the alias as the settings have it now; the
    // record's own file only for an alias they do not hold (a table of the
    // simulator's configuration).
    std::string file = Text(&COptParameter::discreteTable, record);
    for (const TableEntry& entry : context.settings.tables) {
      // Every settings entry with this alias, regardless of case, replaces the file, so the last
      // match wins.
      if (!IsBlank(alias) && EqualsNoCase(entry.alias, alias)) file = entry.file;
    }
    // With no alias and no file the parameter has no table, and there is no warning and no problem
    // text.
    if (IsBlank(alias) && IsBlank(file)) return {};
    std::vector<std::filesystem::path> tableFolders = folders;
    std::vector<std::filesystem::path> library = LibraryPathFolders();
    // Table files are searched first in the profile and netlist folders, then in the library path
    // folders.
    tableFolders.insert(tableFolders.end(), library.begin(), library.end());
    std::optional<std::filesystem::path> path = FindFile(file, tableFolders);
    if (!path) {
      warn(10214, "Could not find discrete table file (" + TableName(alias, file) + ")");
      return {};
    }
    DiscreteTable table;
    std::string error;
    if (!table.Read(*path, error)) {
      warn(10215, "Could not read discrete table file (" + error + ")");
      return {};
    }
    std::vector<double> values = table.ValuesWithin(min, max);
    // An empty result is still returned: the parameter has no table, but it gets a warning and
    // keeps the reason.
    if (values.empty()) {
      warn(10207, "The discrete table " + TableName(alias, path->string()) +
                      " has no value between the minimum and maximum of " + value.name + " (" + WriteValueText(min) +
                      ", " + WriteValueText(max) + ").");
    }
    return values;
  }

  // One enabled parameter the run sets.
  int ReadParameter(std::size_t i, const std::vector<DesignValue>& values) {
    const COptParameter& record = inputs.parameters[i];
    std::string component = Text(&COptParameter::refDes, record);
    std::string parameter = Text(&COptParameter::paramName, record);
    // A "PARAM" or "OPTPARAM" row names a design parameter by its parameter name; any other row
    // names a part by its reference designator.
    const bool parameterPart = EqualsNoCase(component, "PARAM") || EqualsNoCase(component, "OPTPARAM");
    const DesignValue* value = FindDesignValue(values, parameterPart ? parameter : component);
    // A part's one value is the property named by its letter ("r" of R1).
    if (value == nullptr || value->isParameter != parameterPart ||
        (!parameterPart && !IsBlank(parameter) && !EqualsNoCase(parameter, std::string(1, value->kind)))) {
      // It also fails when the name is found but is of the other kind, or when a part row names a
      // property other than the part's letter.
      return Fail(10517, {component, parameter},
                  "Could not find either component name '" + component + "' or parameter name '" + parameter + "'.");
    }
    UsedParameter used;
    used.record = i;
    used.overrideName = value->name;
    // A locked parameter keeps its value: it needs only a start and adds nothing to the search
    // space.
    used.varies = !Flag(&COptParameter::locked, record);
    std::optional<double> start;
    // The start is the first of the record's current value and its parameter value that reads as a
    // number. When neither does, it is the design's nominal.
    for (auto getter : {&COptParameter::current, &COptParameter::paramVal}) {
      std::optional<double> read;
      if (!start && OptionalNumber(Text(getter, record), read) && read) start = read;
    }
    if (!start) start = value->nominal;
    std::optional<double> min;
    std::optional<double> max;
    // A blank bound falls back to the design's minimum or maximum. An unreadable bound makes
    // readable false, which fails only a parameter that varies.
    bool readable = OptionalNumber(Text(&COptParameter::min, record), min) &&
                    OptionalNumber(Text(&COptParameter::max, record), max);
    if (!min) min = value->minimum;
    if (!max) max = value->maximum;
    if (!start || (used.varies && (!readable || !min || !max))) {
      return Fail(10511, {component, parameter},
                  "The parameter " + component + " " + parameter + " needs a value, a minimum and a maximum.");
    }
    used.value = *start;
    if (used.varies) {
      // Reversed bounds are swapped with a warning: a minimum of 10 and a maximum of 1 become the
      // range 1 to 10.
      if (*min > *max) {
        std::swap(min, max);
        warnings.emplace_back(10203, "Incorrect Min & Max (Min > Max) of " + component + " " + parameter +
                                         ". These values have been interchanged.");
      }
      // The start is checked against the range after the swap and must lie inside it, bounds
      // included.
      if (*start < *min || *start > *max) {
        std::string name = component + " " + parameter;
        return Fail(10337, {name, WriteValueText(*start)},
                    "The current value of " + name + " (" + WriteValueText(*start) + ") is out of its range (" +
                        WriteValueText(*min) + ", " + WriteValueText(*max) + ").");
      }
      // Only the table engines look up a table; it may come back empty, with its reason in
      // tableProblem.
      used.range = {*min, *max,
                    UsesTables() ? TableOf(record, *value, *min, *max, used.tableProblem) : std::vector<double>{}};
    }
    inputs.set.push_back(std::move(used));
    return 0;
  }

  int ReadParameters() {
    // The design comes from the loaded simulations, so this must run after Load; its values are
    // listed once for all rows.
    const std::vector<DesignValue> values = ListDesignValues(inputs.simulations.GetDesign());
    for (std::size_t i = 0; i < inputs.parameters.size(); ++i) {
      if (!Flag(&COptParameter::state, inputs.parameters[i])) continue;
      if (int status = ReadParameter(i, values)) return About(SetFailure::Subject::Parameter, i, status);
    }
    return 0;
  }
};

// Said after the start's refusal when parameters are switched on but every
// one of them is locked: the lock, not the switch, keeps the run from
// varying them. Empty otherwise.
std::string LockedOnlyNote(const ObjectList<COptParameter>& parameters) {
  // Lists every enabled, locked row as its designator and name, separated by commas; the caller
  // adds the note only when no enabled row is unlocked.
  std::string locked;
  parameters.ForEach([&](const COptParameter& record) {
    if (!Flag(&COptParameter::state, record) || !Flag(&COptParameter::locked, record)) return;
    locked += (locked.empty() ? "" : ", ") + Text(&COptParameter::refDes, record) + " " +
              Text(&COptParameter::paramName, record);
  });
  if (locked.empty()) return {};
  return " The parameters switched on are all locked (" + locked +
         "): a locked parameter keeps its value. Click its padlock to unlock it.";
}

}  // namespace

// Only varying parameters give ranges, in the order of set. Start keeps the same order, so
// coordinate i of a point belongs to range i.
ParameterSpace OptimizerInputs::Space() const {
  std::vector<ParameterRange> ranges;
  for (const UsedParameter& parameter : set) {
    if (parameter.varies) ranges.push_back(parameter.range);
  }
  return ParameterSpace(std::move(ranges));
}

Point OptimizerInputs::Start() const {
  Point start;
  for (const UsedParameter& parameter : set) {
    if (parameter.varies) start.push_back(parameter.value);
  }
  return start;
}

int ReadOptimizerInputs(const InputContext& context, const OptimizerRun& next, OptimizerInputs& inputs,
                        SetFailure& failure, std::vector<std::pair<int, std::string>>& warnings) {
  // The records are copied into inputs; the Reader reads those copies, and the record indices in
  // used and set refer to them.
  inputs.specifications = next.specifications;
  inputs.parameters = next.parameters;
  Reader reader{context, inputs, failure, warnings, {}};
  reader.folders.push_back(std::filesystem::path(context.profilePath).parent_path());
  reader.folders.push_back(std::filesystem::path(context.netlistPath).parent_path());

  std::vector<SpecificationSource> sources;
  if (int status = reader.ReadSpecifications(sources)) return status;
  // This is checked on the records before ReadParameters, so the refusal comes before any
  // simulation is loaded.
  bool anyParameter = false;
  next.parameters.ForEach([&](const COptParameter& record) {
    anyParameter = anyParameter || (Flag(&COptParameter::state, record) && !Flag(&COptParameter::locked, record));
  });
  // Disabled and zero-weight rows count for nothing here, since sources holds only the
  // specifications that are used.
  if (sources.empty() || !anyParameter) {
    return reader.Fail(10514, {}, "Input error. You should have at least one enabled parameter and one enabled measurement." +
                                      (anyParameter ? std::string() : LockedOnlyNote(next.parameters)));
  }
  std::size_t failedSource = 0;
  if (!inputs.simulations.Load(context.designs, context.netlistPath, sources, failure, failedSource)) {
    // failedSource indexes sources, which runs in step with inputs.used, so it leads to the row of
    // the failing expression.
    const UsedSpecification& used = inputs.used[failedSource];
    if (failure.code == 0) {
      // The expression's own fault (it cannot be read, or names what the
      // circuit lacks) is said with the goal it is about, by row.
      const SpecificationSource& source = sources[failedSource];
      const std::string text = std::string(used.goal.curveFit ? "The curve-fit trace " : "The measurement ") +
                               source.expression + " (" + source.profile + ") of row " + Row(used.record) + ": " +
                               failure.text;
      reader.Fail(used.goal.curveFit ? 10526 : 10512, {source.expression, source.profile}, text);
    }
    // A design that cannot be read fails every specification alike.
    if (failure.code == 10503) return failure.code;
    // Any other load failure is tagged with the row of the source that failed.
    return reader.About(SetFailure::Subject::Specification, used.record, failure.code);
  }
  if (int status = reader.ReadParameters()) return status;
  if (context.settings.engine == EngineCode::Discrete) {
    // Discrete needs at least one varying parameter with a table; varying parameters without one
    // keep their values, with a warning.
    std::size_t tabled = 0;
    std::size_t varying = 0;
    for (const UsedParameter& parameter : inputs.set) {
      varying += parameter.varies ? 1 : 0;
      tabled += parameter.varies && !parameter.range.table.empty() ? 1 : 0;
    }
    if (tabled == 0) {
      return reader.Fail(10525, {}, "Can not find discrete value of any parameter. Please specify discrete table for parameters.");
    }
    if (tabled < varying) {
      warnings.emplace_back(10211, "Could not find discrete value of some parameters (no table specified); they keep their values.");
    }
  }
  return 0;
}

}  // namespace corvant::server::opt
