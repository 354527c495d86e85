/*
 * Checks how vector names map to simulator names. Currents of devices named q, m, r, c, d or i
 * become @name[quantity]. Currents through v and l devices, voltages, scales, and malformed names
 * such as an empty device, an empty terminal or nested parentheses are kept as written.
 */
#include <gtest/gtest.h>

#include "server/sim/VectorNames.h"

namespace corvant::server {
namespace {

TEST(SimulatorVectorName, DeviceCurrentsBecomeDeviceQuantities) {
  struct Case {
    const char* name;
    const char* simulator;
  } cases[] = {
      {"i(q1:c)", "@q1[ic]"},   {"i(m2:d)", "@m2[id]"},   {"i(r1)", "@r1[i]"},     {"i(cload)", "@cload[i]"},
      {"i(d3)", "@d3[id]"},     {"i(ibias)", "@ibias[current]"},
      {"i(v1)", "i(v1)"},       {"i(l1)", "i(l1)"},       {"v(out)", "v(out)"},    {"@r1[p]", "@r1[p]"},
      {"time", "time"},         {"i(:c)", "i(:c)"},       {"i(q1:)", "i(q1:)"},    {"i()", "i()"},
      {"i(a(b))", "i(a(b))"},
  };
  for (const Case& c : cases) EXPECT_EQ(SimulatorVectorName(c.name), c.simulator) << c.name;
}

}  // namespace
}  // namespace corvant::server
