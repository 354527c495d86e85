#include "server/engines/montecarlo/sampling/ToleranceSampler.h"

#include <cctype>

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"
#include "server/engines/montecarlo/sampling/RunGenerator.h"

namespace corvant::server::montecarlo {

namespace {

constexpr int kValueIsExpression = 10361;
constexpr int kValueNamesNoParameter = 10362;
// A Gaussian draw changes the sign of its value only beyond three sigma on
// the side below, where a tolerance under 100 % puts it; this many draws in a
// row doing so does not happen, and the nominal value is the answer then.
constexpr int kMaxDraws = 64;

bool IsPlainName(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Why a value text does not give a number: it names a parameter the design
// lacks, or it is an expression.
int WhyNoNominal(const Design& design, std::string_view value) {
  if (value.size() >= 3 && value.front() == '{' && value.back() == '}') {
    std::string_view inner = Trim(value.substr(1, value.size() - 2));
    if (IsPlainName(inner) && design.FindParameter(inner) == nullptr) return kValueNamesNoParameter;
  }
  return kValueIsExpression;
}

void Consider(const Design& design, const std::string& name, const std::string& value,
              const PartProperties& properties, std::vector<VariedValue>& varied, std::vector<IgnoredValue>& ignored) {
  const std::optional<Tolerance>& tolerance = properties.tolerance;
  if (!tolerance || (tolerance->plusPercent <= 0 && tolerance->minusPercent <= 0)) return;
  std::optional<double> nominal = design.NominalValue(name);
  if (!nominal) {
    ignored.push_back({name, WhyNoNominal(design, value)});
    return;
  }
  varied.push_back({name, *nominal, *tolerance});
}

}  // namespace

void CollectVariedValues(const Design& design, std::vector<VariedValue>& varied, std::vector<IgnoredValue>& ignored) {
  for (const DesignPart& part : design.Parts()) {
    if (!part.value.empty()) Consider(design, part.reference, part.value, part.properties, varied, ignored);
  }
  for (const DesignParameter& parameter : design.Parameters()) {
    Consider(design, parameter.name, parameter.value, parameter.properties, varied, ignored);
  }
}

double SampleValue(const VariedValue& value, std::mt19937_64& generator) {
  const Tolerance& tolerance = value.tolerance;
  if (tolerance.distribution == ToleranceDistribution::Uniform) {
    double percent = -tolerance.minusPercent + UniformDraw(generator) * (tolerance.plusPercent + tolerance.minusPercent);
    return value.nominal * (1 + percent / 100);
  }
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    double z = NormalDraw(generator);
    double percent = z * (z >= 0 ? tolerance.plusPercent : tolerance.minusPercent) / 3;
    if (percent > -100) return value.nominal * (1 + percent / 100);
  }
  return value.nominal;
}

std::vector<ValueOverride> SampleRun(const std::vector<VariedValue>& varied, std::uint64_t seed, std::uint64_t run) {
  std::mt19937_64 generator = RunGenerator(seed, run);
  std::vector<ValueOverride> overrides;
  overrides.reserve(varied.size());
  for (const VariedValue& value : varied) {
    overrides.push_back({value.name, FormatSpiceNumber(SampleValue(value, generator))});
  }
  return overrides;
}

}  // namespace corvant::server::montecarlo
