// The scanner reads what a profile holds itself and leaves the rest to the
// JSON library: whatever it reads, it reads to the library's events, and it
// never takes a text the library refuses.

#include <gtest/gtest.h>

#include <string>

#include "server/profile/JsonScanner.h"
#include "server/profile/tests/JsonEventsRecorder.h"

namespace corvant::server {
namespace {

using testing::JsonEventsRecorder;

// A text for ScanJson and whether the scanner must report it as read by itself.
struct ScanCase {
  std::string text;
  // Whether the scanner reads the text itself, rather than leave it to the library.
  bool scanned;
};

// Each text is run through ScanJson and through the library's sax_parse, each into its own
// recorder. When the scanner reports kRead, the library must also accept the text and hand on the
// same event lines, down to each number's kind and a double's exact bits. Texts the scanner does
// not read are not compared, so a false case can be one the library accepts (a byte-order mark,
// 1e400) or one it refuses.
TEST(JsonScanner, ReadsWhatItReadsAsTheLibraryAndLeavesTheRestToIt) {
  const ScanCase cases[] = {
      // What profiles hold.
      {"{}", true},
      {" [ ] ", true},
      {"{\"format\": 2, \"design\": \"f.cir\", \"runs\": [{\"a\": true, \"b\": false, \"c\": null}, []]}", true},
      {"{\"values\":[1.5,-2,0,-0,3e5,1E+5,2.5e-5,-0.0,\"failed\",\"no value\",1e-320]}", true},
      {"[18446744073709551615, -9223372036854775808, 9223372036854775808]", true},
      {"[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]", true},
      {"{\"a\": 1, \"a\": 2}", true},
      {"\"\\\"quoted\\\" and \\\\ \\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude00\"", true},
      {"{\"r\\u00e9sum\\u00e9\": \"caf\xc3\xa9 \xe2\x82\xac\"}", true},
      {"[\"\x7f\", \" \"]", true},
      // What the library reads or refuses on its own.
      {"\xef\xbb\xbf{}", false},
      {"[1e400]", false},
      {"[-1e400]", false},
      {"[1e-400]", false},
      {"", false},
      {" \n ", false},
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[+1]", false},
      {"[-]", false},
      {"[1e]", false},
      {"[1e+]", false},
      {"[- 1]", false},
      {"[tru]", false},
      {"[nulll]", false},
      {"[NaN]", false},
      {"[1,]", false},
      {"[1 2]", false},
      {"{\"a\":1,}", false},
      {"{\"a\" 1}", false},
      {"{1: 2}", false},
      {"{\"a\": 1} trailing", false},
      {"{\"a\": 1}}", false},
      {"[1}", false},
      {"{\"a\": [1}", false},
      {"{\"a\": 1", false},
      {"\"unterminated", false},
      {"\"ends with \\", false},
      {"\"a\tb\"", false},
      {"\"\\ud800\"", false},
      {"\"\\x41\"", false},
      {"\"\xc3\"", false},
      {"\"\xff\"", false},
      {std::string("\"a\0b\"", 5), false},
      {"[1] /* note */", false},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.text);
    JsonEventsRecorder scanned, library;
    const JsonScan scan = ScanJson(c.text, scanned);
    const bool taken = Json::sax_parse(c.text, &library);
    // Checked both ways: a text marked true must be read, and a text marked false must not be
    // reported as kRead.
    EXPECT_EQ(scan == JsonScan::kRead, c.scanned);
    if (scan != JsonScan::kRead) continue;
    // An ASSERT here leaves the whole test, so the cases after a failing one go unchecked.
    ASSERT_TRUE(taken) << "the library refuses a text the scanner read";
    EXPECT_EQ(scanned.events, library.events);
  }
}

// The handler's key returns true for the first key (keys becomes 1, and 1 < 2) and false for the
// second (2 < 2 is false). The scan must then end with kStopped, and because keys is still 2, the
// third key "c" was never handed on.
TEST(JsonScanner, AHandlerThatRefusesAnEventStopsTheScan) {
  class RefusesTheSecondKey final : public nlohmann::json_sax<Json> {
   public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return ++keys < 2; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // The scanner should never reach this on valid text; returning false ends a parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    int keys = 0;
  } handler;
  EXPECT_EQ(ScanJson("{\"a\": 1, \"b\": 2, \"c\": 3}", handler), JsonScan::kStopped);
  EXPECT_EQ(handler.keys, 2);
}

}  // namespace
}  // namespace corvant::server
