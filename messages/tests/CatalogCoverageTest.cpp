// Every message number the program raises has a text in the installed
// catalogs, of the type its box needs and with placeholders of the kinds and
// in the order the raising code passes.

#include <regex>

#include "messages/CatalogMessage.h"
#include "messages/CatalogPrefixes.h"
#include "messages/tests/MessageTestSupport.h"

namespace corvant::messages::testing {
namespace {

// One row per message the program raises: the catalog prefix, the number, the header word the text
// must begin with, and the placeholder kinds in order. An empty parameters string means the text
// may hold no placeholder at all, though a literal %% is still allowed.
struct RaisedMessage {
  const char* prefix;
  unsigned long number;
  const char* type;        // the header word
  const char* parameters;  // one letter per placeholder: s text, d integer
};

// The one-letter aliases keep each row of kRaised short enough for three rows to a line; each is
// the exact header word the catalog text must start with.
constexpr const char* E = "ERROR";
constexpr const char* W = "WARNING";
constexpr const char* I = "INFO";
constexpr const char* Q = "QUESTION";

// Rows are grouped by catalog, with numbers rising inside each group. A row such as {2067, E,
// "ds"} requires a text starting "ERROR(" whose placeholders are an integer conversion followed by
// a %s, in that order.
constexpr RaisedMessage kRaised[] = {
    {kCorvantCatalog, 2002, E, "s"},  {kCorvantCatalog, 2005, W, ""},   {kCorvantCatalog, 2006, E, ""},
    {kCorvantCatalog, 2030, E, ""},   {kCorvantCatalog, 2031, E, "s"},  {kCorvantCatalog, 2032, W, "ss"},
    {kCorvantCatalog, 2033, E, ""},   {kCorvantCatalog, 2034, E, ""},   {kCorvantCatalog, 2035, Q, ""},
    {kCorvantCatalog, 2037, W, "d"},  {kCorvantCatalog, 2038, W, "d"},  {kCorvantCatalog, 2039, E, "s"},
    {kCorvantCatalog, 2040, E, ""},   {kCorvantCatalog, 2041, E, ""},   {kCorvantCatalog, 2042, W, ""},
    {kCorvantCatalog, 2043, E, ""},   {kCorvantCatalog, 2044, E, ""},   {kCorvantCatalog, 2045, W, ""},
    {kCorvantCatalog, 2046, E, ""},   {kCorvantCatalog, 2047, E, "d"},  {kCorvantCatalog, 2048, E, ""},
    {kCorvantCatalog, 2049, E, "d"},  {kCorvantCatalog, 2051, E, ""},   {kCorvantCatalog, 2052, E, ""},
    {kCorvantCatalog, 2053, E, ""},   {kCorvantCatalog, 2054, E, ""},   {kCorvantCatalog, 2055, E, ""},
    {kCorvantCatalog, 2056, E, "d"},  {kCorvantCatalog, 2057, E, ""},   {kCorvantCatalog, 2058, E, ""},
    {kCorvantCatalog, 2059, E, "d"},  {kCorvantCatalog, 2060, W, "d"},  {kCorvantCatalog, 2061, E, "s"},
    {kCorvantCatalog, 2062, W, ""},   {kCorvantCatalog, 2064, W, "d"},
    {kCorvantCatalog, 2067, E, "ds"}, {kCorvantCatalog, 2069, Q, ""},   {kCorvantCatalog, 2070, Q, ""},
    {kCorvantCatalog, 2071, Q, ""},   {kCorvantCatalog, 2072, Q, "s"},  {kCorvantCatalog, 2073, W, ""},
    {kCorvantCatalog, 2074, W, ""},   {kCorvantCatalog, 2075, W, ""},   {kCorvantCatalog, 2076, W, ""},
    {kCorvantCatalog, 2080, E, "s"},  {kCorvantCatalog, 2081, E, "s"},  {kCorvantCatalog, 2082, W, "d"},
    {kCorvantCatalog, 2083, W, ""},   {kCorvantCatalog, 2084, E, ""},   {kCorvantCatalog, 2085, I, "d"},   {kCorvantCatalog, 2087, E, "d"},
    {kCorvantCatalog, 2088, W, "s"},  {kCorvantCatalog, 2101, E, ""},   {kCorvantCatalog, 2106, I, ""},
    {kCorvantCatalog, 2110, I, "s"},  {kCorvantCatalog, 2112, I, "s"},  {kCorvantCatalog, 2134, I, "d"},
    {kCorvantCatalog, 2135, W, "s"},  {kCorvantCatalog, 2136, W, "s"},  {kCorvantCatalog, 2137, E, ""},
    {kCorvantCatalog, 2138, E, "s"},  {kCorvantCatalog, 2140, W, "s"},   {kCorvantCatalog, 2143, I, "s"},
    {kCorvantCatalog, 2145, E, "s"},  {kCorvantCatalog, 2147, E, ""},   {kCorvantCatalog, 2151, W, ""},
    {kCorvantCatalog, 2155, E, ""},   {kCorvantCatalog, 2159, W, "ss"}, {kCorvantCatalog, 2163, E, ""},
    {kCorvantCatalog, 2164, E, ""},   {kCorvantCatalog, 2166, W, ""},   {kCorvantCatalog, 2170, W, "s"},
    {kCorvantCatalog, 2174, E, ""},   {kCorvantCatalog, 2175, E, ""},   {kCorvantCatalog, 2176, I, ""},
    {kCommonCatalog, 11001, E, ""},   {kCommonCatalog, 11002, E, ""},   {kCommonCatalog, 11003, E, ""},
    {kCommonCatalog, 11004, E, ""},   {kCommonCatalog, 11005, E, ""},   {kCommonCatalog, 11006, E, ""},
    {kCommonCatalog, 11007, E, ""},   {kCommonCatalog, 11008, E, ""},   {kCommonCatalog, 11009, E, ""},
    {kCommonCatalog, 11010, E, ""},   {kCommonCatalog, 11011, E, ""},   {kCommonCatalog, 11012, E, ""},
    {kCommonCatalog, 11013, E, ""},   {kCommonCatalog, 11014, E, ""},   {kCommonCatalog, 11015, E, ""},
    {kCommonCatalog, 11016, E, ""},   {kCommonCatalog, 11017, E, ""},   {kCommonCatalog, 11018, E, ""},
    {kCommonCatalog, 11019, E, ""},   {kCommonCatalog, 11020, E, ""},   {kCommonCatalog, 11021, E, ""},
    {kCommonCatalog, 11022, I, ""},   {kCommonCatalog, 11023, E, "d"},  {kCommonCatalog, 11077, I, "ss"},
    {kCommonCatalog, 11078, E, "ss"}, {kViewerCatalog, 3089, E, ""},
};

// The kinds of the text's placeholders in order: "s" for %s, "d" for the
// integer conversions; anything else is reported as itself.
std::string PlaceholderKinds(const std::string& text) {
  // Group 1 is the precision, group 2 the length modifier and group 3 the conversion letter, which
  // is the only group read. For "%-5ld", group 3 is "d". The static builds the regex once for all
  // calls.
  static const std::regex kPlaceholder("%[-+ #0]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l)?([a-zA-Z%])");
  std::string kinds;
  for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
    std::string conversion = (*it)[3];
    // "%%" prints a literal percent sign, so it is skipped and takes no parameter.
    if (conversion == "%") continue;
    // %i and %u are folded into "d", so any integer conversion matches a "d" in the table. Other
    // letters such as "f" or "x" pass through unchanged and so can never match a row, which uses
    // only s and d. For example, "Saved %s (%lu bytes, 50%%)" yields "sd".
    kinds += conversion == "i" || conversion == "u" ? "d" : conversion;
  }
  return kinds;
}

class CatalogCoverageTest : public MessageTest {};

TEST_F(CatalogCoverageTest, EveryRaisedMessageHasATextOfItsTypeAndParameters) {
  for (const RaisedMessage& raised : kRaised) {
    std::string text;
    // ASSERT ends the test at the first message that has no text, because the two checks below
    // need that text.
    ASSERT_EQ(GetCatalogMessageText(text, raised.prefix, raised.number), 0) << raised.prefix << " " << raised.number;
    // The header has two spaces after the colon. For 2145 it reads "ERROR(ZKTVRQX-2145):  ", as
    // the full-text test in CatalogMessageTest shows.
    std::string header = std::string(raised.type) + "(" + raised.prefix + "-" + std::to_string(raised.number) + "):  ";
    // rfind with a start of 0 can match only at position 0, so this is a starts-with check: the
    // result is 0 or npos.
    EXPECT_EQ(text.rfind(header, 0), 0u) << text;
    EXPECT_EQ(PlaceholderKinds(text), raised.parameters) << text;
  }
  // Fetching texts must raise no box, for instance a catalog registration failure.
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
}

}  // namespace
}  // namespace corvant::messages::testing
