/*
 * Keeps the process-wide metrics provider in an atomic pointer and falls back to a function-local
 * FontTextMetrics when none is installed. The font provider measures with Qt's font metrics once a
 * GUI application exists, and otherwise estimates from the font's pixel height; the fixed provider
 * uses its two constant sizes. Both fill TEXTMETRIC through one helper that also copies the font's
 * style fields. ScopedFixedTextMetrics installs its own provider when built and reinstalls the one
 * it replaced when destroyed, so nested scopes must end in the reverse order of their creation.
 */
#include "platform/mfc/TextMetrics.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>

#include "platform/mfc/FontMapping.h"

namespace corvant::mfc {

namespace {

std::atomic<TextMetricsProvider*>& Installed() {
  static std::atomic<TextMetricsProvider*> provider{nullptr};
  return provider;
}

FontTextMetrics& DefaultProvider() {
  static FontTextMetrics provider;
  return provider;
}

// Fonts can be measured only once the GUI application has set up its font
// database; before that (and in tools without one) the height decides.
bool CanMeasureFonts() { return QGuiApplication::instance() != nullptr; }

TEXTMETRIC MetricsFor(const LOGFONT& font, int lineHeight, int charWidth) {
  TEXTMETRIC metrics;
  metrics.tmHeight = lineHeight;
  // The descent gets a fifth of the line height and the ascent the rest: a 20-pixel line gives 16
  // and 4.
  metrics.tmAscent = lineHeight - lineHeight / 5;
  metrics.tmDescent = lineHeight / 5;
  metrics.tmAveCharWidth = charWidth;
  metrics.tmMaxCharWidth = charWidth;
  // FW_DONTCARE is reported as FW_NORMAL.
  metrics.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  metrics.tmItalic = font.lfItalic;
  metrics.tmUnderlined = font.lfUnderline;
  metrics.tmStruckOut = font.lfStrikeOut;
  metrics.tmPitchAndFamily = font.lfPitchAndFamily;
  metrics.tmCharSet = font.lfCharSet;
  return metrics;
}

// Characters are estimated at half the font's pixel height, at least 1, and lines at a quarter
// more than it: a 16-pixel font gives 8-pixel characters and 20-pixel lines.
int EstimatedCharWidth(const LOGFONT& font) { return std::max(1, FontPixelHeight(font) / 2); }
int EstimatedLineHeight(const LOGFONT& font) { return FontPixelHeight(font) * 5 / 4; }

}  // namespace

// Only bytes that start a character are counted, so a two-byte "é" counts once.
int CharacterCount(std::string_view text) {
  // Continuation bytes (10xxxxxx) do not start a character.
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

SIZE FontTextMetrics::Extent(const LOGFONT& font, std::string_view text) {
  SIZE size;
  if (!CanMeasureFonts()) {
    size.cx = CharacterCount(text) * EstimatedCharWidth(font);
    size.cy = EstimatedLineHeight(font);
    return size;
  }
  const QFontMetrics metrics(FontFromLogFont(font));
  // The text is decoded from UTF-8 before measuring, so multi-byte characters are measured as
  // characters.
  size.cx = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  size.cy = metrics.height();
  return size;
}

TEXTMETRIC FontTextMetrics::Metrics(const LOGFONT& font) {
  if (!CanMeasureFonts()) return MetricsFor(font, EstimatedLineHeight(font), EstimatedCharWidth(font));
  const QFontMetrics qt(FontFromLogFont(font));
  TEXTMETRIC metrics = MetricsFor(font, qt.height(), qt.averageCharWidth());
  metrics.tmAscent = qt.ascent();
  metrics.tmDescent = qt.descent();
  // Internal leading is how far Qt's line height exceeds the font's pixel height, clamped at 0.
  metrics.tmInternalLeading = std::max(0, qt.height() - FontPixelHeight(font));
  metrics.tmExternalLeading = std::max(0, qt.leading());
  metrics.tmMaxCharWidth = qt.maxWidth();
  return metrics;
}

SIZE FixedTextMetrics::Extent(const LOGFONT&, std::string_view text) {
  SIZE size;
  size.cx = CharacterCount(text) * charWidth_;
  size.cy = lineHeight_;
  return size;
}

TEXTMETRIC FixedTextMetrics::Metrics(const LOGFONT& font) { return MetricsFor(font, lineHeight_, charWidth_); }

TextMetricsProvider& TextMetrics() {
  // A null pointer means no provider is installed, and the default font provider answers.
  TextMetricsProvider* provider = Installed().load();
  return provider ? *provider : DefaultProvider();
}

// exchange swaps the pointer in one atomic step and returns the one it displaced.
TextMetricsProvider* SetTextMetrics(TextMetricsProvider* provider) { return Installed().exchange(provider); }

// metrics_ is declared before previous_, so it is constructed before its address is installed.
ScopedFixedTextMetrics::ScopedFixedTextMetrics(int charWidth, int lineHeight)
    : metrics_(charWidth, lineHeight), previous_(SetTextMetrics(&metrics_)) {}

// Reinstalls whatever was in place before, which may be null and so the default font provider.
ScopedFixedTextMetrics::~ScopedFixedTextMetrics() { SetTextMetrics(previous_); }

}  // namespace corvant::mfc
