#pragma once
// Every text measurement of the drawing layer (GetTextExtent, GetTextMetrics,
// DrawText's line layout) asks one process-wide metrics provider. The program
// measures with the real fonts; a test installs fixed metrics so that layouts
// come out the same on every machine.

#include <string_view>

#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

class TextMetricsProvider {
 public:
  virtual ~TextMetricsProvider() = default;
  // Width and height of one line of text in the font, in device pixels. The
  // font's height is in device pixels too.
  virtual SIZE Extent(const LOGFONT& font, std::string_view text) = 0;
  virtual TEXTMETRIC Metrics(const LOGFONT& font) = 0;
};

// Measures with the fonts themselves once a Qt GUI application exists; before
// that, with a fixed estimate from the font's height.
class FontTextMetrics : public TextMetricsProvider {
 public:
  SIZE Extent(const LOGFONT& font, std::string_view text) override;
  TEXTMETRIC Metrics(const LOGFONT& font) override;
};

// Every character (a UTF-8 code point) is charWidth pixels wide and every line
// lineHeight pixels high, whatever the font.
class FixedTextMetrics : public TextMetricsProvider {
 public:
  FixedTextMetrics(int charWidth, int lineHeight) : charWidth_(charWidth), lineHeight_(lineHeight) {}
  SIZE Extent(const LOGFONT& font, std::string_view text) override;
  TEXTMETRIC Metrics(const LOGFONT& font) override;

 private:
  int charWidth_;
  int lineHeight_;
};

TextMetricsProvider& TextMetrics();
// Installs a provider (null restores the font metrics) and returns the one it
// replaced; the caller keeps ownership.
TextMetricsProvider* SetTextMetrics(TextMetricsProvider* provider);

// Fixed metrics for the lifetime of the object, then the previous provider.
class ScopedFixedTextMetrics {
 public:
  ScopedFixedTextMetrics(int charWidth, int lineHeight);
  ~ScopedFixedTextMetrics();
  ScopedFixedTextMetrics(const ScopedFixedTextMetrics&) = delete;
  ScopedFixedTextMetrics& operator=(const ScopedFixedTextMetrics&) = delete;

 private:
  FixedTextMetrics metrics_;
  TextMetricsProvider* previous_;
};

// Number of characters (UTF-8 code points) in a text.
int CharacterCount(std::string_view text);

}  // namespace corvant::mfc
