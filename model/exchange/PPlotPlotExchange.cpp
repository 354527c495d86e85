/*
 * Builds the server's plot information from the records' plot slots, and reads one plot's items
 * back into plot settings. Roles cross as text. Writing looks a role up in kRoleTexts, and a
 * constant carries the formatted value of the run it is held at; reading maps a text back with
 * RoleFromServer. Reading also picks the plot's profile from its Y-axis items and sets the trace
 * mode from its X axis, so the order of the items matters.
 */
#include "model/exchange/PPlotPlotExchange.h"

#include <algorithm>
#include <array>

namespace corvant::model::exchange {

namespace {

constexpr const char* kConstantPrefix = "Constant";

constexpr std::array<const char*, 5> kRoleTexts = {"X-Axis", "Y-Axis", "Constant", "Parameter", "Not Set"};

bool IsTimeOrFrequency(const char* text) { return EqualNoCase(text, "Time") || EqualNoCase(text, "Frequency"); }

// What a profile's plots have on their X axis when they show traces: the
// swept variable of a DC sweep, time for a transient and frequency for an
// AC profile.
CString ProfileAxis(const CQXProfile& profile) {
  // A profile's extra text, when it has one, wins over its kind. A profile with neither extra text
  // nor a transient or AC kind gives empty text.
  if (!profile.GetExtraText().IsEmpty()) return profile.GetExtraText();
  if (profile.GetKind() == QX_PROFILE_TRANSIENT) return "Time";
  if (profile.GetKind() == QX_PROFILE_AC) return "Frequency";
  return CString();
}

const CQXProfile* FindProfile(const std::vector<CQXProfile>& profiles, const char* profileName) {
  const auto found = std::find_if(profiles.begin(), profiles.end(), [&](const CQXProfile& profile) {
    return EqualNoCase(profile.GetProfileName(), profileName);
  });
  return found == profiles.end() ? nullptr : &*found;
}

// The X axis is a DC profile's swept variable: of the plot's profile once
// it has one, else of any profile.
bool IsProfileSweep(const std::vector<CQXProfile>& profiles, const CQXPPlotSettings& plot, const char* item) {
  // When called from PlotFromServer, the plot has a profile name only if an earlier Y-axis item
  // has set one.
  if (plot.GetProfileName().IsEmpty()) {
    return std::any_of(profiles.begin(), profiles.end(),
                       [&](const CQXProfile& profile) { return EqualNoCase(profile.GetExtraText(), item); });
  }
  const CQXProfile* profile = FindProfile(profiles, plot.GetProfileName());
  return profile != nullptr && EqualNoCase(profile->GetExtraText(), item);
}

CString ConstantRoleText(CQXPPlotData& data, const CString& item, bool isMeasurement, std::int32_t constPosition) {
  if (data.GetParameters().empty()) return CString();
  const CQXPPlotParameterData* parameter = isMeasurement ? nullptr : data.FindParameter(item);
  if (parameter != nullptr && constPosition >= 0 &&
      static_cast<std::size_t>(constPosition) < parameter->GetRunValues().size()) {
    return FormatString("Constant=%s",
                        parameter->GetRunValues()[static_cast<std::size_t>(constPosition)].FormatText().GetString());
  }
  return "Constant=???";
}

CString RoleTextForServer(CQXPPlotData& data, const CString& item, bool isMeasurement, std::int32_t role,
                          std::int32_t constPosition) {
  if (role == PPLOT_ROLE_CONSTANT) return ConstantRoleText(data, item, isMeasurement, constPosition);
  // Negative roles, and roles past the five texts, go as empty text.
  if (role < 0 || static_cast<std::size_t>(role) >= kRoleTexts.size()) return CString();
  return kRoleTexts[static_cast<std::size_t>(role)];
}

// A measurement that has no role in the plot goes only while it is on.
bool IsSent(const CQXPPlotData& data, const CString& item, bool isMeasurement, std::int32_t role) {
  if (!isMeasurement || role != PPLOT_ROLE_NOT_SET || item.IsEmpty()) return true;
  bool isStateOne = false;
  return data.FindActiveItem(item, isStateOne) != 0;
}

void AddPlot(CQXPPlotData& data, const CQXPPlotSettings& plot, CPplotPlotInfo& info) {
  const CString& name = plot.GetName();
  // The roles, flags and positions are read at the same index i, so each of those lists must be at
  // least as long as the item names.
  for (std::size_t i = 0; i < plot.GetItemNames().size(); ++i) {
    const CString& item = plot.GetItemNames()[i];
    const bool isMeasurement = plot.GetItemIsMeasurement()[i];
    const std::int32_t role = plot.GetItemRoles()[i];
    const std::int32_t constPosition = plot.GetItemConstantPositions()[i];
    if (!IsSent(data, item, isMeasurement, role)) continue;
    info.setValue(name, item, RoleTextForServer(data, item, isMeasurement, role, constPosition));
    info.setIsMeasurement(name, item, isMeasurement);
    info.setBasePPlotPos(name, item, plot.GetItemListPositions()[i]);
    info.setBasePPlotConstPos(name, item, constPosition);
  }
}

}  // namespace

std::unique_ptr<CPplotPlotInfo> PlotInfoToServer(CQXPPlotData& data) {
  auto info = std::make_unique<CPplotPlotInfo>();
  // Slots run from 1 to kPlotSlots inclusive; an empty slot gives null and adds nothing.
  for (int slot = 1; slot <= CQXPPlotData::kPlotSlots; ++slot) {
    if (const CQXPPlotSettings* plot = data.GetPlot(slot)) AddPlot(data, *plot, *info);
  }
  return info;
}

PPlotAxisRole RoleFromServer(const std::string& text) {
  if (EqualNoCase(text.c_str(), "X-Axis")) return PPLOT_ROLE_X_AXIS;
  if (EqualNoCase(text.c_str(), "Y-Axis")) return PPLOT_ROLE_Y_AXIS;
  // A prefix test, and unlike the others it is case-sensitive: "Constant=1.5" is a constant, while
  // "constant=1.5" is Not Set.
  if (text.rfind(kConstantPrefix, 0) == 0) return PPLOT_ROLE_CONSTANT;
  if (EqualNoCase(text.c_str(), "Parameter")) return PPLOT_ROLE_PARAMETER;
  return PPLOT_ROLE_NOT_SET;
}

CQXPPlotSettings PlotFromServer(const std::string& name, const std::vector<ServerPlotItem>& items,
                                const std::vector<CQXProfile>& profiles) {
  CQXPPlotSettings plot;
  plot.SetName(name);
  CString xAxis;
  bool xAxisIsSweep = false;
  for (const ServerPlotItem& item : items) {
    const PPlotAxisRole role = RoleFromServer(item.role);
    // Every item is added whatever its role, even a Y-axis item whose profile is missing.
    plot.AddItem(item.name, item.isMeasurement != 0, item.position, role, item.constPosition);
    if (role == PPLOT_ROLE_X_AXIS) {
      if (IsTimeOrFrequency(item.name.c_str()) || IsProfileSweep(profiles, plot, item.name.c_str())) {
        plot.SetTraceMode(1);
        xAxisIsSweep = true;
        xAxis = item.name;
      }
    } else if (role == PPLOT_ROLE_Y_AXIS) {
      // The profile is the part before the first "::", so "ac1::v(out)" looks up "ac1". A name
      // with no "::" counts as a missing profile.
      const std::size_t separator = item.name.find("::");
      const CQXProfile* profile =
          separator == std::string::npos ? nullptr : FindProfile(profiles, item.name.substr(0, separator).c_str());
      if (profile == nullptr) {
        // The status stays set even if a later Y-axis item finds its profile.
        plot.SetStatus(PPLOT_STATUS_PROFILE_MISSING);
        continue;
      }
      // Each Y-axis item with a known profile sets the profile again, so the last one wins.
      plot.SetProfileName(profile->GetProfileName());
      plot.SetProfileKind(profile->GetKind());
      // Only an X axis met before this item counts. For example, with X-Axis "Time" and an AC
      // profile, ProfileAxis gives "Frequency" and the trace mode goes back to 0.
      if (xAxisIsSweep && !EqualNoCase(xAxis, ProfileAxis(*profile))) plot.SetTraceMode(0);
    }
  }
  return plot;
}

}  // namespace corvant::model::exchange
