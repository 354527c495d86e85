/*
 * Loads a design, one of its simulation profiles and that profile's measurement macros into a
 * plan, then parses measurement and trace expressions against those macros and checks each vector
 * an expression names against the design. Load must succeed before expressions are added, since
 * parsing uses the loaded macros and design. A failed Load leaves the default, empty members in
 * place. Expressions are kept whether or not they parse, and NeededVectors gathers the vectors of
 * the parsed ones only.
 */
#include "server/engines/common/SimulationPlan.h"

#include <algorithm>
#include <cctype>

#include "server/design/DeckBuilder.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

namespace {

// Appends each vector a parsed expression reads unless it is already listed, so its first mention
// fixes its place; expressions with an error add nothing.
void AddVectors(const std::vector<PlannedExpression>& expressions, std::vector<std::string>& vectors) {
  for (const PlannedExpression& planned : expressions) {
    if (!planned.Ok()) continue;
    for (const std::string& vector : planned.expression.NeededVectors()) {
      if (std::find(vectors.begin(), vectors.end(), vector) == vectors.end()) vectors.push_back(vector);
    }
  }
}

}  // namespace

PlanFailure SimulationPlan::Load(DesignCache& designs, const std::string& netlistPath, std::string_view profileName,
                                 std::string& error) {
  *this = SimulationPlan();
  int status = status::kOk;
  // status changes only when Get fails; any code but kDesignMissing counts as unreadable.
  if (!designs.Get(netlistPath, status, error)) {
    return status == status::kDesignMissing ? PlanFailure::DesignMissing : PlanFailure::DesignUnreadable;
  }
  // The cache keeps what the server shows of a design; a deck needs the
  // statements themselves.
  auto design = std::make_shared<Design>();
  if (!design->Read(netlistPath, error)) return PlanFailure::DesignUnreadable;

  auto profiles = designs.Source().ListSimulationProfiles(design->Folder().string());
  const SimulationProfileInfo* info = FindSimulationProfile(profiles, profileName);
  if (info == nullptr) {
    error = "The design " + netlistPath + " has no simulation profile " + std::string(profileName) + ".";
    return PlanFailure::ProfileUnknown;
  }
  SimulationProfile profile;
  if (!ReadSimulationProfile(info->path, profile, error)) return PlanFailure::ProfileUnreadable;
  auto macros = std::make_unique<MeasurementMacros>();
  if (!macros->Load(profile.MeasurementsPath().string(), error)) return PlanFailure::DefinitionsUnreadable;

  // Reached only when every read succeeded, so any failure above returns with the plan as the
  // reset at the top left it.
  design_ = std::move(design);
  profile_ = std::move(profile);
  macros_ = std::move(macros);
  return PlanFailure::None;
}

PlannedExpression SimulationPlan::Parse(std::string_view text) const {
  PlannedExpression planned;
  planned.text = text;
  if (!planned.expression.Parse(text, planned.error, macros_->Expander())) {
    if (planned.error.empty()) planned.error = "The expression " + planned.text + " cannot be read.";
    return planned;
  }
  // Asked to save a vector the circuit lacks, the simulator fails the whole
  // run; refused here, only this expression fails.
  for (const std::string& vector : planned.expression.NeededVectors()) {
    std::string why;
    if (!DesignHasVector(*design_, vector, why)) {
      // Upper-cases the first letter of the reason so it reads as a sentence; the search stops at
      // the first missing vector, so an expression carries one reason.
      why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
      planned.error = why + ".";
      break;
    }
  }
  return planned;
}

std::size_t SimulationPlan::AddMeasurement(std::string_view text) {
  measurements_.push_back(Parse(text));
  // The expression is kept even when it failed, so the returned index matches the order of the
  // calls.
  return measurements_.size() - 1;
}

std::size_t SimulationPlan::AddTrace(std::string_view text) {
  traces_.push_back(Parse(text));
  return traces_.size() - 1;
}

std::vector<std::string> SimulationPlan::NeededVectors() const {
  std::vector<std::string> vectors;
  AddVectors(measurements_, vectors);
  AddVectors(traces_, vectors);
  return vectors;
}

}  // namespace corvant::server
