#pragma once
// The optimizer's specifications, parameters and error curves, converted
// between the records and the server's objects. A pulled record starts from
// its defaults and takes every value the server's object gives; a pushed
// object is new and carries every value the server keeps.

#include <memory>

#include "model/QXOptimizerErrors.h"
#include "model/QXOptimizerParams.h"
#include "model/QXOptimizerSpecs.h"
#include "server/datamodel/OptimizerData.h"

namespace corvant::model::exchange {

// The bounds go by specification (minimum) and specification2 (maximum);
// the relative error arrives as a bare number and is kept in per cent, with
// the unit "%".
CQXOptimizerStdSpecs StdSpecFromServer(const COptSpecification& object);
// The server keeps the tolerance as a fraction (specification2) and the
// records in per cent: 0.05 becomes 5. The relative error is the error
// times 100 in per cent. A value the server does not give (an empty text
// among them) leaves both the tolerance and the relative error unset.
CQXOptimizerCurveFitSpecs CurveFitSpecFromServer(const COptSpecification& object);
CQXOptimizerParams ParamFromServer(const COptParameter& object);
// The profile name is lower-cased; the points are (run, error) for runs 0, 1, ...
CQXOptimizerErrors ErrorCurveFromServer(const COptErrors& object);

// The curve-fit flag of a standard specification keeps the object's
// default, and the relative error stays behind: the engine computes it.
std::unique_ptr<COptSpecification> StdSpecToServer(const CQXOptimizerStdSpecs& record);
// Marked as a curve fit; the tolerance goes as a fraction (5 % as 0.05), an
// empty tolerance as the empty text.
std::unique_ptr<COptSpecification> CurveFitSpecToServer(const CQXOptimizerCurveFitSpecs& record);
std::unique_ptr<COptParameter> ParamToServer(const CQXOptimizerParams& record);

}  // namespace corvant::model::exchange
