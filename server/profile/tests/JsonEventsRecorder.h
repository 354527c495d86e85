#pragma once
// The events a JSON reader hands on, one line each, numbers by their kind
// and exact bits: what the tests and the fuzz target compare the scanner's
// reading with the library's by.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "server/profile/ProfileContents.h"

namespace corvant::server::testing {

class JsonEventsRecorder final : public nlohmann::json_sax<Json> {
 public:
  std::vector<std::string> events;

  bool null() override { return Note("null"); }
  bool boolean(bool value) override { return Note(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Note("integer " + std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Note("unsigned " + std::to_string(value)); }
  bool number_float(number_float_t value, const string_t&) override {
    return Note("double " + std::to_string(std::bit_cast<std::uint64_t>(value)));
  }
  bool string(string_t& value) override { return Note("text " + value); }
  bool binary(binary_t&) override { return Note("binary"); }
  bool start_object(std::size_t) override { return Note("{"); }
  bool key(string_t& name) override { return Note("key " + name); }
  bool end_object() override { return Note("}"); }
  bool start_array(std::size_t) override { return Note("["); }
  bool end_array() override { return Note("]"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Note(std::string event) {
    events.push_back(std::move(event));
    return true;
  }
};

}  // namespace corvant::server::testing
