#pragma once
// The engineering number that holds every value the user types or sees: a
// decimal mantissa, the scale of an engineering suffix (4.7k, 10meg, 2.2u)
// and a free unit text (10kOhm). A number that could not be read holds the
// unset value FLT_MIN, which every user treats as "not given".

#include <string>

class doubleEx {
 public:
  doubleEx(const char* text, int precision, bool megaFlag);
  doubleEx(double value, int precision, bool megaFlag);
  doubleEx(const doubleEx&) = default;
  doubleEx& operator=(const doubleEx&) = default;

  // Mantissa 0, scale 1, precision 14, no unit, mega flag off.
  virtual void Reset();
  // The display text: whole mantissas as "%.14g", others with `precision`
  // digits after the point, then the suffix of the scale and the unit.
  virtual std::string Format() const;
  // Stores `value` with a scale chosen by decades; the unit stays.
  virtual void SetValue(double value);
  // Reads number, suffix and unit; false (and the unset value) when the text
  // does not begin with a decimal number.
  virtual bool Parse(const char* text);
  virtual ~doubleEx() = default;
  // Re-chooses the scale for the current value; the unit stays.
  virtual void Normalize();
  virtual double GetValue() const { return scale_ * mantissa_; }

  std::string ToString() const { return Format(); }
  // The value with at most `digits` significant digits ("%.*g") before the
  // suffix of its own scale and the unit: "1.5k", "680", "2.2u".
  std::string FormatShort(int digits) const;
  // The mantissa with at most `digits` significant digits ("%.*g") before
  // the suffix of the number's own scale and the unit: as Format shows it,
  // without the digits past those that a binary fraction adds ("99.74%",
  // where Format gives "99.73999999999999%").
  std::string FormatSignificant(int digits) const;

  // A negative precision means the default, 14.
  void SetPrecision(int precision);
  // A null text clears the unit.
  void SetUnit(const char* unit);
  // When on, a capital "M" suffix means mega rather than milli.
  void SetMegaFlag(bool on) { megaFlag_ = on; }

  double GetMantissa() const { return mantissa_; }
  double GetScale() const { return scale_; }
  const std::string& GetUnit() const { return unit_; }
  int GetPrecision() const { return precision_; }
  bool GetMegaFlag() const { return megaFlag_; }

 private:
  double mantissa_ = 0.0;
  double scale_ = 1.0;
  std::string unit_;
  int precision_;
  bool megaFlag_;
};
