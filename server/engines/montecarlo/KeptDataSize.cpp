/*
 * Estimates before any run how much simulation data a series of runs will keep. AnalysisPoints
 * reads the point count from the profile's analysis line for each analysis kind, and EveryVector
 * counts node voltages and branch currents when every vector is kept. EstimateKeptData multiplies
 * runs, vectors with the scale, points and bytes per value. ByteSizeText writes a byte count in
 * decimal units.
 */
#include "server/engines/montecarlo/KeptDataSize.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// An index past the line's words gives nothing, so a short analysis line yields no estimate rather
// than a read past its end.
std::optional<double> Number(const std::vector<std::string>& words, std::size_t index) {
  return index < words.size() ? ParseSpiceNumber(words[index]) : std::nullopt;
}

// The points of a range of that many steps: a rounding error short of a
// whole number of steps is that number.
double RangePoints(double steps) { return std::floor(steps + 1e-6) + 1; }

// The points of one run the analysis line asks for.
std::optional<double> AnalysisPoints(const SimulationProfile& profile) {
  std::vector<std::string> words;
  // A line that cannot be split into words gives no estimate.
  if (!SplitWords(profile.analysisLine, words)) return std::nullopt;
  switch (profile.kind) {
    case AnalysisKind::Transient: {
      // Word 0 is the analysis keyword. ".tran 1u 1m" gives 1m / 1u = 1000 steps, which is 1001
      // points.
      const std::optional<double> step = Number(words, 1), stop = Number(words, 2);
      if (!step || !stop || *step <= 0) return std::nullopt;
      return RangePoints(*stop / *step);
    }
    case AnalysisKind::Ac: {
      const std::optional<double> count = Number(words, 2), start = Number(words, 3), stop = Number(words, 4);
      // Start and stop must be positive, since their ratio goes into a logarithm.
      if (words.size() < 5 || !count || !start || !stop || *start <= 0 || *stop <= 0) return std::nullopt;
      const std::string spacing = ToLower(words[1]);
      // For lin the count is the number of points itself.
      if (spacing == "lin") return *count;
      const double base = spacing == "oct" ? 2.0 : 10.0;
      // Any spacing but oct counts per decade. ".ac dec 10 1 1k" spans log10(1000) = 3 decades, so
      // 30 steps and 31 points.
      return RangePoints(*count * std::fabs(std::log(*stop / *start) / std::log(base)));
    }
    case AnalysisKind::Dc: {
      const std::optional<double> start = Number(words, 2), stop = Number(words, 3), step = Number(words, 4);
      // A zero step would divide by zero; a negative one is accepted, since fabs drops the sign.
      // ".dc V1 0 5 0.1" gives 50 steps, so 51 points.
      if (!start || !stop || !step || *step == 0) return std::nullopt;
      return RangePoints(std::fabs((*stop - *start) / *step));
    }
    case AnalysisKind::OperatingPoint:
      return 1;
  }
  return std::nullopt;
}

// Every node voltage and every branch current the simulator gives a run.
std::uint64_t EveryVector(const Design& design) {
  std::set<std::string> nodes;
  std::uint64_t currents = 0;
  for (const DesignPart& part : design.Parts()) {
    for (const std::string& node : part.nodes) {
      // Ground, written "0" or "gnd" in any case, is no vector. Names are lowered so that case
      // variants count once.
      if (node != "0" && !EqualsNoCase(node, "gnd")) nodes.insert(ToLower(node));
    }
    // Parts of kinds V, L, E and H each add one branch current.
    if (part.kind == 'V' || part.kind == 'L' || part.kind == 'E' || part.kind == 'H') ++currents;
  }
  return nodes.size() + currents;
}

}  // namespace

std::optional<KeptDataSize> EstimateKeptData(const SimulationPlan& plan, bool everyVector, std::uint64_t runs) {
  const std::optional<double> points = AnalysisPoints(plan.Profile());
  // Points above 1e15, or not finite, are refused before the cast to an integer.
  if (!points || !std::isfinite(*points) || *points > 1e15) return std::nullopt;
  KeptDataSize size;
  size.runs = runs;
  size.points = static_cast<std::uint64_t>(*points);
  // The 1 is the scale vector.
  size.vectors = 1 + (everyVector ? EveryVector(plan.GetDesign()) : plan.NeededVectors().size());
  // AC values are complex, so 16 bytes each; the others are 8.
  const double valueBytes = plan.Profile().kind == AnalysisKind::Ac ? 16.0 : 8.0;
  const double bytes = static_cast<double>(runs) * static_cast<double>(size.vectors) *
                       static_cast<double>(size.points) * valueBytes;
  // 1.8e19 lies just under UINT64_MAX (about 1.845e19). Larger products saturate rather than
  // overflow the cast.
  size.bytes = bytes >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(bytes);
  return size;
}

std::string ByteSizeText(std::uint64_t bytes) {
  const char* units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // The value is divided by 1000 until it drops below 1000 or reaches EB. 1536000000 bytes gives
  // "1.5 GB"; below 1000 no decimals are shown: "999 bytes".
  while (value >= 1000 && unit + 1 < std::size(units)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
  return text;
}

}  // namespace corvant::server
