/*
 * Checks that no measurement name a profile lists exceeds kLongestMeasurement characters.
 * FindOverlongMeasurement passes each list to LengthCheck::Within with an adapter that turns an
 * entry into its simulation profile and expression. The walk stops at the first overlong name, and
 * Within writes the message into the caller's error string, which LengthCheck holds by reference.
 */
#include "server/profile/MeasurementNames.h"

#include <utility>

#include "platform/win32/ElidedText.h"

namespace corvant::server {

namespace {

// A measurement's simulation profile and expression.
using Measurement = std::pair<std::string, std::string>;

// Adapter for entry types that hand out their profile name and name through output strings; this
// is how the specification types are passed to Within.
template <class T>
Measurement MeasurementOf(const T& entry) {
  Measurement measurement;
  entry.profileName(measurement.first);
  entry.name(measurement.second);
  return measurement;
}

// Error curves fill the profile through profName rather than profileName, so they need their own
// adapter.
Measurement ErrorCurveOf(const COptErrors& curve) {
  Measurement measurement;
  curve.profName(measurement.first);
  curve.name(measurement.second);
  return measurement;
}

Measurement ResultOf(const SensitivityResult& result) { return {result.profileName, result.name}; }

// Walks the lists, stopping at the first name that is too long.
class LengthCheck {
 public:
  explicit LengthCheck(std::string& error) : error_(error) {}

  // Gives false at the first entry over the limit, after writing the message; gives true when
  // every entry fits, including an empty list.
  template <class List, class MeasurementOfEntry>
  bool Within(const std::string& path, const List& list, MeasurementOfEntry measurementOf) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto [profile, name] = measurementOf(list[i]);
      // A name of no more bytes holds no more characters.
      if (name.size() <= kLongestMeasurement) continue;
      // Characters are counted only once the byte length is over the limit. A name of 5000 bytes
      // for which CountCharacters gives 2500 still passes.
      const std::size_t characters = platform::CountCharacters(name);
      if (characters <= kLongestMeasurement) continue;
      // The message leaves out the "of <profile>" part when the profile is empty, and echoes both
      // names through EchoedText.
      error_ = path + "[" + std::to_string(i) + "]: the measurement " +
               (profile.empty() ? std::string() : "of " + platform::EchoedText(profile) + " ") + "\"" +
               platform::EchoedText(name) + "\" is " + std::to_string(characters) +
               " characters long, longer than any measurement can be: a measurement holds at most " +
               std::to_string(kLongestMeasurement) + " characters";
      return false;
    }
    return true;
  }

 private:
  std::string& error_;
};

}  // namespace

// The optimizer's runs come first, each under its own path. The && chain then stops at the first
// list that fails, so error holds only that list's message.
bool FindOverlongMeasurement(const ProfileContents& contents, std::string& error) {
  LengthCheck check(error);
  const OptimizerSection& optimizer = contents.optimizer;
  for (std::size_t r = 0; r < optimizer.runs.size(); ++r) {
    if (!check.Within("profile.optimizer.runs[" + std::to_string(r) + "].specifications",
                      optimizer.runs[r].specifications, MeasurementOf<COptSpecification>))
      return false;
  }
  const SensitivitySection& sensitivity = contents.sensitivity;
  return check.Within("profile.optimizer.errors", optimizer.errors, ErrorCurveOf) &&
         check.Within("profile.sensitivity.specifications", sensitivity.specifications,
                      MeasurementOf<CSensSpecification>) &&
         check.Within("profile.sensitivity.invalidSpecifications", sensitivity.invalidSpecifications,
                      MeasurementOf<CSensSpecification>) &&
         check.Within("profile.sensitivity.results", sensitivity.results, ResultOf) &&
         check.Within("profile.monteCarlo.specifications", contents.monteCarlo.specifications,
                      MeasurementOf<CMonteSpecification>) &&
         check.Within("profile.parametricPlot.specifications", contents.parametricPlot.specifications,
                      MeasurementOf<CPplotSpecification>);
}

}  // namespace corvant::server
