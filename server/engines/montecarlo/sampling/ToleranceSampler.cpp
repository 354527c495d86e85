#include "server/engines/montecarlo/sampling/ToleranceSampler.h"

#include <cctype>

#include "server/design/SpiceText.h"
#include "server/engines/montecarlo/sampling/RunGenerator.h"

namespace corvant::server::montecarlo {

namespace {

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
int WhyNoNominal(const std::vector<DesignValue>& values, std::string_view text) {
  if (text.size() >= 3 && text.front() == '{' && text.back() == '}') {
    std::string_view inner = Trim(text.substr(1, text.size() - 2));
    if (IsPlainName(inner)) {
      const DesignValue* named = FindDesignValue(values, inner);
      if (named == nullptr || !named->isParameter) return kValueNamesNoParameter;
    }
  }
  return kValueIsExpression;
}

}  // namespace

void CollectVariedValues(const std::vector<DesignValue>& values, std::vector<VariedValue>& varied,
                         std::vector<IgnoredValue>& ignored) {
  for (const DesignValue& value : values) {
    const std::optional<Tolerance>& tolerance = value.tolerance;
    if (!tolerance || (tolerance->plusPercent <= 0 && tolerance->minusPercent <= 0)) continue;
    if (!value.nominal) {
      ignored.push_back({value.name, WhyNoNominal(values, value.text)});
      continue;
    }
    varied.push_back({value.name, *value.nominal, *tolerance});
  }
}

double SampleValue(const VariedValue& value, std::mt19937_64& generator) {
  const Tolerance& tolerance = value.tolerance;
  if (tolerance.distribution == ToleranceDistribution::Uniform) {
    double width = tolerance.plusPercent + tolerance.minusPercent;
    double percent = -tolerance.minusPercent + UniformDraw(generator) * width;
    return value.nominal * (1 + percent / 100);
  }
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    double z = NormalDraw(generator);
    double percent = z * (z >= 0 ? tolerance.plusPercent : tolerance.minusPercent) / 3;
    if (percent > -100) return value.nominal * (1 + percent / 100);
  }
  return value.nominal;
}

RunOverrides SampleRun(const std::vector<VariedValue>& varied, std::uint64_t seed, std::uint64_t run) {
  std::mt19937_64 generator = RunGenerator(seed, run);
  RunOverrides overrides;
  overrides.reserve(varied.size());
  for (const VariedValue& value : varied) overrides.push_back({value.name, SampleValue(value, generator)});
  return overrides;
}

}  // namespace corvant::server::montecarlo
