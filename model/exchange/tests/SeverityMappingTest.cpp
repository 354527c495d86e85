// The records keep 1024 ok, 2048, 4096 warning and 8192 error; the server
// speaks of 1 ok, 2 warning and 3 to 5 error. Every record kind that carries
// a status maps it the same way in both directions.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/exchange/MonteCarloExchange.h"
#include "model/exchange/OptimizerExchange.h"
#include "model/exchange/SensitivityExchange.h"

namespace {

using namespace corvant::model::exchange;

struct Mapping {
  int fromServer;
  int stored;
  int toServer;
};

const Mapping kMappings[] = {
    {1, 1024, 1}, {2, 4096, 2},  {3, 8192, 3},    {4, 8192, 3},    {5, 8192, 3},    {0, 1024, 1},
    {6, 1024, 1}, {-3, 1024, 1}, {1024, 1024, 1}, {2048, 2048, 1}, {4096, 4096, 2}, {8192, 8192, 3},
};

// Pulls an object whose severity is the code; gives the stored code and
// the code a push sends back.
struct RecordKind {
  const char* name;
  std::function<std::pair<int, int>(int)> roundTrip;
};

template <class Object, class Pull, class Push>
RecordKind Kind(const char* name, Pull pull, Push push) {
  return {name, [pull, push](int code) {
            Object object;
            object.setSeverity(code);
            auto record = pull(object);
            int sent = 0;
            push(record)->severity(sent);
            return std::pair{record.GetSeverity(true), sent};
          }};
}

TEST(SeverityMapping, EveryRecordKindMapsTheServersCodesInAndOut) {
  const RecordKind kinds[] = {
      Kind<COptSpecification>("standard specification", StdSpecFromServer, StdSpecToServer),
      Kind<COptSpecification>("curve-fit specification", CurveFitSpecFromServer, CurveFitSpecToServer),
      Kind<COptParameter>("optimizer parameter", ParamFromServer, ParamToServer),
      Kind<CSensSpecification>("sensitivity specification", SensitivitySpecFromServer, SensitivitySpecToServer),
      Kind<CMonteSpecification>("Monte Carlo measurement", MonteCarloDataFromServer,
                                [](CQXMonteCarloData record) { return MonteCarloDataToServer(record); }),
  };
  for (const RecordKind& kind : kinds) {
    for (const Mapping& m : kMappings) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(m.fromServer));
      const auto [stored, sent] = kind.roundTrip(m.fromServer);
      EXPECT_EQ(stored, m.stored);
      EXPECT_EQ(sent, m.toServer);
    }
  }
}

}  // namespace
