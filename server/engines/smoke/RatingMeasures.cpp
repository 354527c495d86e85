/*
 * Maps a part's rating keyword to what the smoke check measures. MeasureRating first sets
 * temperature ratings aside, then passes the upper-cased keyword to the builder for the part's
 * kind. Each builder picks a RatedSignal from the part's pins through PartSignals, along with a
 * stress sense and the mask of figures the rating limits. A keyword a builder does not know comes
 * back with measured false and is replaced by an unmeasured reason. DeviceCategory gives the
 * derate category by kind and polarity, and RatingDescription gives the keyword's display text.
 */
#include "server/engines/smoke/RatingMeasures.h"

#include <algorithm>
#include <iterator>

#include "server/design/RatingKeywords.h"
#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

// StatusText checks every figure whose bit is set, so a rating with this mask is flagged when
// either the average or the RMS figure exceeds it.
constexpr unsigned kContinuous = kAverageFigure | kRmsFigure;

struct Description {
  std::string_view keyword;
  std::string_view text;
};

// RatingDescription searches this in order without regard to case, so the first match wins.
constexpr Description kDescriptions[] = {
    {"CI", "Ripple current"},
    {"IB", "Base current"},
    {"IC", "Collector current"},
    {"ICM", "Peak collector current"},
    {"ID", "Drain current"},
    {"IF", "Forward current"},
    {"IFM", "Peak forward current"},
    {"IG", "Gate current"},
    {"IMINUS", "Inverting input current"},
    {"IOUT", "Output current"},
    {"IPLUS", "Non-inverting input current"},
    {"IRMX", "Reverse current"},
    {"ITM", "Peak on-state current"},
    {"LI", "Inductor current"},
    {"LIDC", "Inductor DC current"},
    {"PDM", "Power dissipation"},
    {"SB", "Second breakdown power"},
    {"SBMIN", "Second breakdown minimum"},
    {"SBINT", "Second breakdown intercept"},
    {"SBSLP", "Second breakdown slope"},
    {"SBTSLP", "Second breakdown temperature slope"},
    {"PDML", "Power dissipation limit"},
    {"TJ", "Junction temperature"},
    {"TB", "Body temperature"},
    {"THE", "Thermal resistance"},
    {"THVAC", "Thermal rating, AC voltage"},
    {"THVDC", "Thermal rating, DC voltage"},
    {"TJL", "Junction temperature limit"},
    {"TMAX", "Maximum temperature"},
    {"CV", "Capacitor voltage"},
    {"EARV", "Voltage to ground"},
    {"LV", "Inductor voltage"},
    {"RV", "Resistor voltage"},
    {"VCB", "Collector-base voltage"},
    {"VCCMAX", "Positive supply voltage"},
    {"VCE", "Collector-emitter voltage"},
    {"VCG", "Collector-gate voltage"},
    {"VDG", "Drain-gate voltage"},
    {"VDIFF", "Differential input voltage"},
    {"VDS", "Drain-source voltage"},
    {"VEB", "Emitter-base voltage"},
    {"VEEMAX", "Negative supply voltage"},
    {"VGEF", "Forward gate-emitter voltage"},
    {"VGER", "Reverse gate-emitter voltage"},
    {"VGS", "Gate-source voltage"},
    {"VGSF", "Forward gate-source voltage"},
    {"VGSR", "Reverse gate-source voltage"},
    {"VI", "Input voltage"},
    {"VINMAX", "Input voltage"},
    {"VMMAX", "Inverting input voltage, upper"},
    {"VMMIN", "Inverting input voltage, lower"},
    {"VPMAX", "Non-inverting input voltage, upper"},
    {"VPMIN", "Non-inverting input voltage, lower"},
    {"VR", "Reverse voltage"},
    {"VRRM", "Repetitive peak reverse voltage"},
    {"VSMAX", "Supply voltage, upper"},
    {"VSMIN", "Supply voltage, lower"},
    {"IFD", "Emitter forward current"},
    {"VD", "Forward voltage"},
    {"VECO", "Emitter-collector voltage"},
    {"VCEO", "Collector-emitter voltage, base open"},
    {"VCBO", "Collector-base voltage, emitter open"},
    {"VEBO", "Emitter-base voltage, collector open"},
    {"IT", "On-state current"},
    {"IGM", "Peak gate current"},
    {"VDRM", "Repetitive peak off-state voltage"},
    {"SI", "Switch current"},
    {"SV", "Switch voltage"},
    {"PDSW", "Switch power dissipation"},
    {"PRIMARY_CURRENT", "Primary current"},
    {"SECONDARY_CURRENT", "Secondary current"},
    {"SECONDARY_ONE_CURRENT", "First secondary current"},
    {"SECONDARY_TWO_CURRENT", "Second secondary current"},
    {"ISOLATION_VOLTAGE", "Isolation voltage"},
    {"ISOLATION_VOLTAGE1", "First isolation voltage"},
    {"ISOLATION_VOLTAGE2", "Second isolation voltage"},
};

// MeasureRating tests the measured flag set here to tell whether a builder knew the keyword.
RatingMeasure Measured(std::vector<SignalTerm> terms, StressSense sense, unsigned mask) {
  RatingMeasure measure;
  measure.measured = true;
  measure.signal.terms = std::move(terms);
  measure.signal.sense = sense;
  measure.mask = mask;
  return measure;
}

// measured stays false and mask stays 0, so the record limits no figure.
RatingMeasure Unmeasured(std::string reason) {
  RatingMeasure measure;
  measure.reason = std::move(reason);
  return measure;
}

// The part's nodes and vectors by the names the run gives them.
class PartSignals {
 public:
  // The device name is lower-cased to match the run's lower-case vector names.
  PartSignals(const Design& design, const RatedPart& part) : part_(part), device_(ToLower(part.reference)) {
    // A part without a model, or whose model the design lacks, gets an empty model type and so a
    // polarity of +1.
    const DesignModel* model = part.model.empty() ? nullptr : design.FindModel(part.model);
    modelType_ = model == nullptr ? std::string() : model->type;
  }

  // A pin index past the node list reads as ground "0", which FactorVectors drops. For example,
  // Voltage(0, 5) on a two-node part is v(node 0) alone.
  std::string Node(std::size_t i) const { return i < part_.nodes.size() ? part_.nodes[i] : std::string("0"); }
  SignalFactor Voltage(std::size_t a, std::size_t b) const { return NodeVoltage(Node(a), Node(b)); }
  // The current into the device, or into one of its pins.
  SignalFactor Current(std::string_view pin = {}) const {
    // Device "Q1" with pin "c" gives "i(q1:c)", and with no pin gives "i(q1)".
    return NamedVector("i(" + device_ + (pin.empty() ? std::string() : ":" + std::string(pin)) + ")");
  }
  // For R1 this is "@r1[p]".
  SignalFactor Power() const { return NamedVector("@" + device_ + "[p]"); }
  // -1 for the p-type devices, whose voltages and currents run the other way.
  double Polarity() const { return !modelType_.empty() && modelType_.front() == 'p' ? -1.0 : 1.0; }

 private:
  const RatedPart& part_;
  std::string device_;
  std::string modelType_;
};

using M = StressSense;

// R: nodes 1 2.
RatingMeasure Resistor(const PartSignals& p, std::string_view k) {
  // PDM and PDML both limit the mean of the device's power vector.
  if (k == "PDM" || k == "PDML") return Measured({Term(p.Power())}, M::Magnitude, kAverageFigure);
  // The voltage across nodes 1 and 2 is limited by its peak, and either direction counts.
  if (k == "RV") return Measured({Term(p.Voltage(0, 1))}, M::Magnitude, kPeakFigure);
  return {};
}

// C: nodes 1 2.
RatingMeasure Capacitor(const PartSignals& p, std::string_view k) {
  if (k == "CV") return Measured({Term(p.Voltage(0, 1))}, M::Magnitude, kPeakFigure);
  // Ripple current is limited by its RMS figure.
  if (k == "CI") return Measured({Term(p.Current())}, M::Magnitude, kRmsFigure);
  return {};
}

// L: nodes 1 2.
RatingMeasure Inductor(const PartSignals& p, std::string_view k) {
  // LI limits both the peak and the RMS of the current, and LIDC limits the average of the same
  // current.
  if (k == "LI") return Measured({Term(p.Current())}, M::Magnitude, kPeakFigure | kRmsFigure);
  if (k == "LIDC") return Measured({Term(p.Current())}, M::Magnitude, kAverageFigure);
  if (k == "LV") return Measured({Term(p.Voltage(0, 1))}, M::Magnitude, kPeakFigure);
  return {};
}

// D: anode, cathode.
RatingMeasure Diode(const PartSignals& p, std::string_view k) {
  // Forward keeps only positive current into the device, so current flowing the other way does not
  // count against IF.
  if (k == "IF") return Measured({Term(p.Current())}, M::Forward, kContinuous);
  if (k == "IFM") return Measured({Term(p.Current())}, M::Forward, kPeakFigure);
  // Sign -1 makes reverse current positive so that it survives the Forward clip; for example, -2
  // mA becomes 2 mA.
  if (k == "IRMX") return Measured({Term(p.Current(), -1)}, M::Forward, kPeakFigure);
  // Voltage(1, 0) is cathode minus anode, which is positive under reverse bias; forward bias clips
  // to 0.
  if (k == "VR" || k == "VRRM") return Measured({Term(p.Voltage(1, 0))}, M::Forward, kPeakFigure);
  if (k == "PDM") return Measured({Product(p.Voltage(0, 1), p.Current())}, M::Magnitude, kAverageFigure);
  return {};
}

// Q: collector, base, emitter (substrate).
RatingMeasure Bipolar(const PartSignals& p, std::string_view k) {
  // s flips the sign of device voltages for p-type models so that the rated direction is positive
  // before Forward clipping. For example, a VCE of -10 V counts as 10.
  double s = p.Polarity();
  if (k == "IC") return Measured({Term(p.Current("c"))}, M::Magnitude, kContinuous);
  if (k == "ICM") return Measured({Term(p.Current("c"))}, M::Magnitude, kPeakFigure);
  if (k == "IB") return Measured({Term(p.Current("b"))}, M::Magnitude, kContinuous);
  if (k == "VCE" || k == "VCEO") return Measured({Term(p.Voltage(0, 2), s)}, M::Forward, kPeakFigure);
  if (k == "VCB" || k == "VCBO") return Measured({Term(p.Voltage(0, 1), s)}, M::Forward, kPeakFigure);
  // Voltage(2, 1) is emitter minus base.
  if (k == "VEB" || k == "VEBO") return Measured({Term(p.Voltage(2, 1), s)}, M::Forward, kPeakFigure);
  // Only PDM and SB use this sum: collector-emitter voltage times collector current plus
  // base-emitter voltage times base current.
  std::vector<SignalTerm> power{Product(p.Voltage(0, 2), p.Current("c")), Product(p.Voltage(1, 2), p.Current("b"))};
  if (k == "PDM") return Measured(power, M::Magnitude, kAverageFigure);
  // SB uses the same power as PDM, but limited by its peak.
  if (k == "SB") return Measured(power, M::Magnitude, kPeakFigure);
  return {};
}

// M: drain, gate, source, bulk; J: drain, gate, source.
RatingMeasure FieldEffect(const PartSignals& p, std::string_view k, bool junctionGate) {
  double s = p.Polarity();
  if (k == "ID") return Measured({Term(p.Current("d"))}, M::Magnitude, kContinuous);
  if (k == "IG") return Measured({Term(p.Current("g"))}, M::Magnitude, kContinuous);
  if (k == "VDS") return Measured({Term(p.Voltage(0, 2), s)}, M::Forward, kPeakFigure);
  if (k == "VDG") return Measured({Term(p.Voltage(0, 1), s)}, M::Forward, kPeakFigure);
  // VGS takes no polarity and uses Magnitude, so either sign counts; VGSF and VGSR split it by
  // direction.
  if (k == "VGS") return Measured({Term(p.Voltage(1, 2))}, M::Magnitude, kPeakFigure);
  // A junction gate gets no VGSF or VGSR measure, so those keywords fall through and come back
  // unmeasured.
  if (k == "VGSF" && !junctionGate) return Measured({Term(p.Voltage(1, 2), s)}, M::Forward, kPeakFigure);
  // -s makes the reverse gate-source direction positive.
  if (k == "VGSR" && !junctionGate) return Measured({Term(p.Voltage(1, 2), -s)}, M::Forward, kPeakFigure);
  if (k == "PDM") {
    std::vector<SignalTerm> power{Product(p.Voltage(0, 2), p.Current("d"))};
    // A junction gate can conduct; an insulated one carries no current worth counting.
    if (junctionGate) power.push_back(Product(p.Voltage(1, 2), p.Current("g")));
    return Measured(power, M::Magnitude, kAverageFigure);
  }
  return {};
}

}  // namespace

RatingMeasure MeasureRating(const Design& design, const RatedPart& part, std::string_view keyword) {
  // Upper-casing lets the builders compare against upper-case literals whatever case the design
  // used.
  std::string k = ToUpper(keyword);
  const RatingKeyword* known = FindRatingKeyword(k);
  // Any keyword in the Temperature category, and TMAX too, is unmeasured before a builder runs.
  if ((known != nullptr && known->category == RatingCategory::Temperature) || k == "TMAX") {
    return Unmeasured("the simulation gives no temperatures");
  }
  PartSignals signals(design, part);
  RatingMeasure measure;
  switch (part.kind) {
    case 'R':
      measure = Resistor(signals, k);
      break;
    case 'C':
      measure = Capacitor(signals, k);
      break;
    case 'L':
      measure = Inductor(signals, k);
      break;
    case 'D':
      measure = Diode(signals, k);
      break;
    case 'Q':
      measure = Bipolar(signals, k);
      break;
    case 'M':
      measure = FieldEffect(signals, k, false);
      break;
    case 'J':
      measure = FieldEffect(signals, k, true);
      break;
    default:
      break;
  }
  // Unknown keywords and unknown kinds both arrive here, giving for example "the smoke check has
  // no measure of VCE for a part of kind R".
  if (!measure.measured) {
    measure = Unmeasured("the smoke check has no measure of " + k + " for a part of kind " + std::string(1, part.kind));
  }
  return measure;
}

std::string DeviceCategory(const Design& design, const RatedPart& part) {
  PartSignals signals(design, part);
  // Polarity matters only for Q, M and Z.
  bool p = signals.Polarity() < 0;
  switch (part.kind) {
    case 'R':
      return "RES";
    case 'C':
      return "CAP";
    case 'L':
      return "IND";
    case 'D':
      return "DIODE";
    case 'Q':
      return p ? "PNP" : "NPN";
    case 'M':
      return p ? "PMOS" : "NMOS";
    case 'J':
      return "JFET";
    case 'Z':
      return p ? "PMESFET" : "NMESFET";
    case 'S':
    case 'W':
      return "SWITCH";
    default:
      // Any other kind has no category.
      return {};
  }
}

std::string RatingDescription(std::string_view keyword) {
  auto found = std::find_if(std::begin(kDescriptions), std::end(kDescriptions),
                            [&](const Description& entry) { return EqualsNoCase(entry.keyword, keyword); });
  // A keyword missing from the table gives "Rated " plus the keyword in upper case, for example
  // "Rated XYZ".
  return found == std::end(kDescriptions) ? "Rated " + ToUpper(keyword) : std::string(found->text);
}

}  // namespace corvant::server
