#pragma once
// Text metrics that follow the font's size but no real font: a line is as
// high as the font's pixel height, and every character half as wide. Tests
// that fit or place text by its size get the same result on every machine.

#include <algorithm>
#include <cstdlib>

#include "platform/mfc/TextMetrics.h"

namespace corvant::core::testing {

class ScaledTextMetrics : public mfc::TextMetricsProvider {
 public:
  ScaledTextMetrics() : previous_(mfc::SetTextMetrics(this)) {}
  ~ScaledTextMetrics() override { mfc::SetTextMetrics(previous_); }
  ScaledTextMetrics(const ScaledTextMetrics&) = delete;
  ScaledTextMetrics& operator=(const ScaledTextMetrics&) = delete;

  static int Height(const LOGFONT& font) { return std::max(1, std::abs(static_cast<int>(font.lfHeight))); }
  static int CharWidth(const LOGFONT& font) { return std::max(1, Height(font) / 2); }

  SIZE Extent(const LOGFONT& font, std::string_view text) override {
    return SIZE{mfc::CharacterCount(text) * CharWidth(font), Height(font)};
  }
  TEXTMETRIC Metrics(const LOGFONT& font) override {
    TEXTMETRIC metrics{};
    metrics.tmHeight = Height(font);
    metrics.tmAscent = Height(font) * 4 / 5;
    metrics.tmDescent = metrics.tmHeight - metrics.tmAscent;
    metrics.tmAveCharWidth = metrics.tmMaxCharWidth = CharWidth(font);
    return metrics;
  }

 private:
  mfc::TextMetricsProvider* previous_;
};

}  // namespace corvant::core::testing
