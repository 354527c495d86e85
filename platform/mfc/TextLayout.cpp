/*
 * Computes DrawText's layout. Prefix ampersands are stripped unless DT_NOPREFIX is set. The text
 * is split into paragraphs at line feeds, or joined into one for DT_SINGLELINE, and each paragraph
 * is broken greedily at blanks under DT_WORDBREAK. Each resulting line may get an ellipsis; its
 * width comes from the caller's width function and its origin from the alignment flags. All
 * measuring goes through that one function, so any metrics provider can drive it. The result holds
 * the lines, the DT_CALCRECT bounds and DrawText's return value.
 */
#include "platform/mfc/TextLayout.h"

#include <algorithm>

namespace corvant::mfc {

namespace {

constexpr std::string_view kEllipsis = "...";

// In single-line mode every CR and LF is dropped and the rest joins one line. Otherwise each LF
// ends a line: "a\r\nb\n" gives "a" and "b", with no empty line after the final LF because the
// loop stops once start reaches the size, while "a\n\nb" keeps an empty middle line.
std::vector<std::string> Paragraphs(std::string_view text, bool singleLine) {
  std::vector<std::string> paragraphs;
  if (singleLine) {
    std::string line;
    for (char c : text) {
      if (c != '\r' && c != '\n') line.push_back(c);
    }
    if (!text.empty()) paragraphs.push_back(std::move(line));
    return paragraphs;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    paragraphs.emplace_back(line);
    start = end + 1;
  }
  return paragraphs;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Greedy breaking at blanks: each line takes as many words as fit.
void BreakWords(const std::string& paragraph, int maxWidth, const TextWidthFunction& width,
                std::vector<std::string>& lines) {
  std::size_t start = 0;
  // An empty paragraph still adds one empty line, so blank lines between paragraphs keep their
  // height.
  if (paragraph.empty()) {
    lines.emplace_back();
    return;
  }
  while (start < paragraph.size()) {
    // fitted stays npos until a line's first word is taken. That first word is always accepted,
    // even when too wide, so each pass takes at least one word and the loop ends.
    std::size_t fitted = std::string_view::npos;
    std::size_t end = start;
    while (end < paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', end);
      if (wordEnd == std::string::npos) wordEnd = paragraph.size();
      // The candidate runs from the line's start to the end of the next word with trailing blanks
      // trimmed, so blanks between words are measured but blanks at the end are not.
      const std::string_view candidate = TrimTrailingBlanks(std::string_view(paragraph).substr(start, wordEnd - start));
      const bool tooWide = width(candidate) > maxWidth;
      if (fitted != std::string_view::npos && tooWide) break;
      fitted = wordEnd;
      if (tooWide) break;  // a lone word wider than the line
      end = paragraph.find_first_not_of(' ', wordEnd);
      if (end == std::string::npos) end = paragraph.size();
    }
    // Example with one pixel per character and maxWidth 5: "ab cd ef" tries "ab" (2), then "ab cd"
    // (5), then "ab cd ef" (8, too wide), so it emits "ab cd" and continues at 6 with "ef".
    lines.emplace_back(TrimTrailingBlanks(std::string_view(paragraph).substr(start, fitted - start)));
    // Blanks after the cut are skipped, and trailing blanks alone end the paragraph without adding
    // an empty line.
    start = paragraph.find_first_not_of(' ', fitted);
    if (start == std::string::npos) break;
  }
}

// Where the text can be cut without splitting a UTF-8 character: before
// each character, and at 0 whatever is there.
std::vector<std::size_t> CutPlaces(const std::string& text) {
  // Index 0 is always a place, so the list is never empty and the search below has a lower end.
  std::vector<std::size_t> places{0};
  for (std::size_t i = 1; i < text.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character; any other byte starts one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) places.push_back(i);
  }
  return places;
}

// The longest start of the line that fits with the ellipsis after it; the
// fit only gets worse as the start grows, so the cut is searched by halves.
std::string WithEndEllipsis(const std::string& line, int maxWidth, const TextWidthFunction& width) {
  // A line that already fits is returned unchanged, without an ellipsis.
  if (width(line) <= maxWidth) return line;
  const std::vector<std::size_t> places = CutPlaces(line);
  const auto cutAt = [&](std::size_t index) { return line.substr(0, places[index]) + std::string(kEllipsis); };
  // The cut at places[low] is kept (at 0 the bare ellipsis, even when it
  // does not fit); none after places[high] fits.
  std::size_t low = 0;
  std::size_t high = places.size() - 1;
  while (low < high) {
    // Rounding the middle up keeps the loop moving when high is low + 1. Example with one pixel
    // per character, maxWidth 5 and "abcdef": middle 3 gives "abc..." (6, too wide), so high
    // becomes 2. Middle 1 fits, then middle 2 fits, and the result is "ab...".
    const std::size_t middle = low + (high - low + 1) / 2;
    if (width(cutAt(middle)) <= maxWidth) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return cutAt(low);
}

}  // namespace

std::string StripPrefixes(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An ampersand with a character after it is skipped and that character kept, so "&&" gives "&"
    // and "&File" gives "File"; a lone ampersand at the end is dropped.
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    else if (text[i] == '&')
      continue;
    shown.push_back(text[i]);
  }
  return shown;
}

TextLayout LayoutText(std::string_view text, const RECT& rect, UINT format, const TextWidthFunction& width,
                      int lineHeight) {
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const bool calculating = (format & DT_CALCRECT) != 0;
  const int rectWidth = rect.right - rect.left;
  const std::string shown = (format & DT_NOPREFIX) ? std::string(text) : StripPrefixes(text);

  std::vector<std::string> lines;
  for (const std::string& paragraph : Paragraphs(shown, singleLine)) {
    // Word breaking is ignored in single-line mode, where the one line keeps its full width.
    if ((format & DT_WORDBREAK) && !singleLine) {
      BreakWords(paragraph, rectWidth, width, lines);
    } else {
      lines.push_back(paragraph);
    }
  }

  TextLayout layout;
  const int textHeight = static_cast<int>(lines.size()) * lineHeight;
  int top = rect.top;
  // Vertical centring and bottom alignment apply only to single-line text; other text starts at
  // the rectangle's top. For a 20-pixel-high rectangle and a 12-pixel line, DT_VCENTER gives top +
  // (20 - 12) / 2 = top + 4.
  if (singleLine && (format & DT_VCENTER)) {
    top = rect.top + (rect.bottom - rect.top - textHeight) / 2;
  } else if (singleLine && (format & DT_BOTTOM)) {
    top = rect.bottom - textHeight;
  }
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLayoutLine line;
    // DT_CALCRECT skips the ellipsis, so the reported bounds are those of the full lines.
    line.text = (format & DT_END_ELLIPSIS) && !calculating ? WithEndEllipsis(lines[i], rectWidth, width) : lines[i];
    line.width = width(line.text);
    widest = std::max(widest, line.width);
    line.origin.y = top + static_cast<int>(i) * lineHeight;
    if (format & DT_CENTER) {
      line.origin.x = rect.left + (rectWidth - line.width) / 2;
    } else if (format & DT_RIGHT) {
      line.origin.x = rect.right - line.width;
    } else {
      line.origin.x = rect.left;
    }
    layout.lines.push_back(std::move(line));
  }
  layout.bounds = rect;
  // The bounds keep the rectangle's top-left corner and span the widest line and the total line
  // height, whatever the alignment.
  layout.bounds.right = rect.left + widest;
  layout.bounds.bottom = rect.top + textHeight;
  // Drawing returns the bottom's offset from the rectangle's top, which differs from the height
  // only when the lines were moved: 4 + 12 = 16 in the centring example above.
  layout.result = calculating ? textHeight : top - rect.top + textHeight;
  return layout;
}

}  // namespace corvant::mfc
