#include "model/exchange/EngineCodes.h"

namespace corvant::model::exchange {

namespace {

// The two numberings differ only in where Random and Modified LSQ stand, so
// one swap serves both directions.
int SwapRandomAndModified(int code) {
  switch (code) {
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
    case 4:
      return code;
    default:
      return 0;
  }
}

}  // namespace

int ServerEngineCode(int programEngine) { return SwapRandomAndModified(programEngine); }

int ProgramEngine(int serverCode) { return SwapRandomAndModified(serverCode); }

int KnownCurveFitErrorMode(int mode) { return mode >= 0 && mode <= 3 ? mode : 0; }

}  // namespace corvant::model::exchange
