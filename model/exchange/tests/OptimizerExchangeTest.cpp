/*
 * Tests the optimizer conversions: standard and curve-fit specifications, parameters and error
 * curves read from server objects, sent to the server, and carried round trip. ServerStandardSpec
 * gives one fully filled server specification shared by the reading and sending tests. TextOf
 * reads one server text through a member-function pointer.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "model/exchange/OptimizerExchange.h"

namespace {

using namespace corvant::model::exchange;

// The "<unset>" sentinel shows when the getter wrote nothing, telling an empty text apart from
// none.
std::string TextOf(const COptSpecification& object, int (COptSpecification::*get)(std::string&) const) {
  std::string text = "<unset>";
  (object.*get)(text);
  return text;
}

// Every text is set, numbers with engineering suffixes, all three flags off and severity 2, so
// each read-side check has a distinct value.
COptSpecification ServerStandardSpec() {
  COptSpecification object;
  object.setState(false);
  object.setGraphState(false);
  object.setIsGoal(false);
  object.setProfileName("AC.Sim");
  object.setName("max(V(out))");
  object.setSpecification("1k");
  object.setSpecification2("2.2k");
  object.setNominal("1.5k");
  object.setCurrent("1.4k");
  object.setError("0.25");
  object.setErrorRel("12.5");
  object.setWeight("3");
  object.setNotes("Above the maximum");
  object.setSeverity(2);
  return object;
}

TEST(OptimizerExchange, AStandardSpecificationTakesEveryFieldTheServerGives) {
  const CQXOptimizerStdSpecs record = StdSpecFromServer(ServerStandardSpec());
  EXPECT_FALSE(record.GetState());
  EXPECT_FALSE(record.GetGraphState());
  EXPECT_FALSE(record.GetIsGoal());
  // "AC.Sim" arrives lower-cased.
  EXPECT_EQ(record.GetProfileName(), "ac.sim");
  EXPECT_EQ(record.GetName(), "max(V(out))");
  // Engineering suffixes are parsed: "1k" is 1000, "2.2k" is 2200.
  EXPECT_DOUBLE_EQ(record.GetMin().GetValue(), 1000.0);
  EXPECT_DOUBLE_EQ(record.GetMax().GetValue(), 2200.0);
  EXPECT_DOUBLE_EQ(record.GetNominal().GetValue(), 1500.0);
  EXPECT_DOUBLE_EQ(record.GetCurrent().GetValue(), 1400.0);
  EXPECT_DOUBLE_EQ(record.GetError().GetValue(), 0.25);
  EXPECT_DOUBLE_EQ(record.GetErrorRel().GetValue(), 12.5);
  // The relative error gains a "%" unit.
  EXPECT_EQ(record.GetErrorRel().GetUnit(), "%");
  EXPECT_EQ(record.GetWeight(), "3");
  EXPECT_EQ(record.GetNotes(), "Above the maximum");
  // Server severity 2 reads as 4096.
  EXPECT_EQ(record.GetSeverity(true), 4096);
  for (const CZWDoubleEx* number : {&record.GetMin(), &record.GetErrorRel()}) {
    // Numbers are read with 14 digits of precision.
    EXPECT_EQ(number->GetPrecision(), 14);
  }
}

TEST(OptimizerExchange, TextsTheServerDoesNotGiveKeepTheRecordsDefaults) {
  // A default server object gives no texts, so every field keeps what a fresh record holds and
  // each number formats as empty.
  const CQXOptimizerStdSpecs record = StdSpecFromServer(COptSpecification());
  const CQXOptimizerStdSpecs fresh;
  EXPECT_EQ(record.GetNotes(), fresh.GetNotes());
  EXPECT_EQ(record.GetName(), "");
  for (const CZWDoubleEx* number : {&record.GetMin(), &record.GetMax(), &record.GetNominal(), &record.GetCurrent(),
                                    &record.GetError(), &record.GetErrorRel()}) {
    EXPECT_EQ(number->FormatText(), "");
  }
}

// The tolerance is a fraction on the server and a percentage in the record, taken by its size:
// "0.05" gives 5 and "-0.1" gives 10. The relative error is the error times 100, so "0.02" gives 2
// and "1.5" gives 150, whatever the tolerance.
TEST(OptimizerExchange, CurveFitToleranceAndRelativeErrorArriveInPerCent) {
  struct Case {
    const char* name;
    const char* tolerance;  // null: not given
    const char* error;
    double toleranceValue;  // FLT_MIN: unset
    double errorValue;
    double relativeValue;
  };
  const double unset = FLT_MIN;
  const Case cases[] = {
      {"the fractions of the examples", "0.05", "0.02", 5.0, 0.02, 2.0},
      {"a negative tolerance counts by its size", "-0.1", "1.5", 10.0, 1.5, 150.0},
      {"an engineering suffix", "50m", "20m", 5.0, 0.02, 2.0},
      {"no tolerance and no error", nullptr, nullptr, unset, unset, unset},
      // Empty texts are what an empty tolerance and a never-computed error
      // travel as: they stay empty rather than turning into 0 %.
      {"empty texts", "", "", unset, unset, unset},
      {"texts that are no numbers", "wide", "none", unset, unset, unset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COptSpecification object;
    object.setIsCurveFit(true);
    if (c.tolerance) object.setSpecification2(c.tolerance);
    if (c.error) object.setError(c.error);
    const CQXOptimizerCurveFitSpecs record = CurveFitSpecFromServer(object);
    EXPECT_DOUBLE_EQ(record.GetTolerance().GetValue(), c.toleranceValue);
    EXPECT_DOUBLE_EQ(record.GetError().GetValue(), c.errorValue);
    EXPECT_DOUBLE_EQ(record.GetErrorRel().GetValue(), c.relativeValue);
    // Only a set relative error is checked for its unit.
    if (c.relativeValue != unset) {
      EXPECT_EQ(record.GetErrorRel().GetUnit(), "%");
    }
  }
}

// The server's relative error "7" is ignored: a curve fit derives its own from the error, and with
// the error empty there is nothing to derive from.
TEST(OptimizerExchange, TheRelativeErrorOfAnUnsetCurveFitErrorStaysUnset) {
  COptSpecification object;
  object.setError("");
  object.setErrorRel("7");
  const CQXOptimizerCurveFitSpecs record = CurveFitSpecFromServer(object);
  EXPECT_EQ(record.GetErrorRel().FormatText(), "");
  EXPECT_EQ(record.GetError().FormatText(), "");
}

// A curve fit reads its reference file and column instead of bounds, and computes its relative
// error from the error.
TEST(OptimizerExchange, ACurveFitSpecificationTakesItsOwnFields) {
  COptSpecification object;
  object.setIsCurveFit(true);
  object.setDynamic(true);
  object.setState(true);
  object.setGraphState(false);
  object.setProfileName("TRAN");
  object.setName("V(Out)");
  object.setMdpFileName("/ref/out.csv");
  object.setColumnName("vout");
  object.setWeight("2");
  object.setNotes("Okay");
  object.setSeverity(3);
  object.setErrorRel("99");  // curve fits compute their own
  object.setError("0.5");
  const CQXOptimizerCurveFitSpecs record = CurveFitSpecFromServer(object);
  EXPECT_TRUE(record.GetDynamic());
  EXPECT_TRUE(record.GetState());
  EXPECT_FALSE(record.GetGraphState());
  EXPECT_EQ(record.GetProfileName(), "tran");
  EXPECT_EQ(record.GetName(), "V(Out)");
  EXPECT_EQ(record.GetReferenceFile(), "/ref/out.csv");
  EXPECT_EQ(record.GetColumnName(), "vout");
  EXPECT_EQ(record.GetWeight(), "2");
  EXPECT_EQ(record.GetSeverity(true), 8192);
  // The error 0.5 gives 50%, not the server's 99, and server severity 3 reads as 8192.
  EXPECT_DOUBLE_EQ(record.GetErrorRel().GetValue(), 50.0);
}

// A parameter reads its four numbers with suffixes, its table alias and file, and the locked flag.
TEST(OptimizerExchange, AParameterTakesItsRangeValuesAndDiscreteTable) {
  COptParameter object;
  object.setState(false);
  object.setLocked(true);
  object.setRefDes("R1");
  object.setParamName("R");
  object.setMin("1k");
  object.setMax("10k");
  object.setParamVal("4.7k");
  object.setCurrent("5.1k");
  object.setDiscreteTableAlias("E12");
  object.setDiscreteTable("/tables/e12.table");
  object.setNotes("Locked");
  object.setSeverity(1);
  const CQXOptimizerParams record = ParamFromServer(object);
  EXPECT_FALSE(record.GetState());
  EXPECT_TRUE(record.GetLocked());
  EXPECT_EQ(record.GetRefDes(), "R1");
  EXPECT_EQ(record.GetParamName(), "R");
  EXPECT_DOUBLE_EQ(record.GetMin().GetValue(), 1000.0);
  EXPECT_DOUBLE_EQ(record.GetMax().GetValue(), 10000.0);
  EXPECT_DOUBLE_EQ(record.GetValue().GetValue(), 4700.0);
  EXPECT_DOUBLE_EQ(record.GetCurrent().GetValue(), 5100.0);
  EXPECT_EQ(record.GetDiscreteTableAlias(), "E12");
  EXPECT_EQ(record.GetDiscreteTable(), "/tables/e12.table");
  EXPECT_EQ(record.GetNotes(), "Locked");
  // Server severity 1 reads as 1024; no property kind comes from a parameter, so it reads -1.
  EXPECT_EQ(record.GetSeverity(true), 1024);
  EXPECT_EQ(record.GetPropertyKind(), -1);
}

TEST(OptimizerExchange, AStandardSpecificationGoesWithItsBoundsAndBothErrors) {
  CQXOptimizerStdSpecs record = StdSpecFromServer(ServerStandardSpec());
  const std::unique_ptr<COptSpecification> object = StdSpecToServer(record);
  EXPECT_EQ(TextOf(*object, &COptSpecification::profileName), "ac.sim");
  EXPECT_EQ(TextOf(*object, &COptSpecification::name), "max(V(out))");
  // Numbers go as the records show them.
  EXPECT_EQ(TextOf(*object, &COptSpecification::specification), "1k");
  // The other bounds go as the record's display texts, which must parse back to the same values,
  // as the 2200 check shows.
  EXPECT_EQ(TextOf(*object, &COptSpecification::specification2), record.GetMaxText().str());
  EXPECT_EQ(TextOf(*object, &COptSpecification::nominal), record.GetNominalText().str());
  EXPECT_EQ(TextOf(*object, &COptSpecification::current), record.GetCurrentText().str());
  EXPECT_EQ(TextOf(*object, &COptSpecification::error), record.GetErrorText().str());
  EXPECT_DOUBLE_EQ(CZWDoubleEx(TextOf(*object, &COptSpecification::specification2).c_str(), 14).GetValue(), 2200.0);
  EXPECT_EQ(TextOf(*object, &COptSpecification::weight), "3");
  EXPECT_EQ(TextOf(*object, &COptSpecification::notes), "Above the maximum");
  // The relative error goes back as the server gave it, without its unit.
  const std::string relative = TextOf(*object, &COptSpecification::errorRel);
  // The "%" unit is stripped, and reading the sent object again restores the same relative text.
  EXPECT_EQ(relative.find('%'), std::string::npos) << relative;
  EXPECT_DOUBLE_EQ(CZWDoubleEx(relative.c_str(), 14).GetValue(), 12.5);
  EXPECT_EQ(StdSpecFromServer(*object).GetErrorRelText(), record.GetErrorRelText());
  bool flag = true;
  object->isCurveFit(flag);
  // Both flags go as false: a standard specification is no curve fit, and isGoal keeps the
  // record's false.
  EXPECT_FALSE(flag);
  object->isGoal(flag);
  EXPECT_FALSE(flag);
  int severity = 0;
  object->severity(severity);
  // Record severity 4096 goes back as 2.
  EXPECT_EQ(severity, 2);

  // Unset numbers go as empty texts.
  const std::unique_ptr<COptSpecification> fresh = StdSpecToServer(CQXOptimizerStdSpecs());
  EXPECT_EQ(TextOf(*fresh, &COptSpecification::specification), "");
  EXPECT_EQ(TextOf(*fresh, &COptSpecification::current), "");
  EXPECT_EQ(TextOf(*fresh, &COptSpecification::errorRel), "");
  EXPECT_EQ(StdSpecFromServer(*fresh).GetErrorRelText(), "") << "no relative error comes back as none";
}

// The record's percentage goes as a fraction in engineering notation: 5 becomes 0.05, sent as
// "50m"; 12.5 becomes "125m"; 100 becomes "1"; an empty tolerance stays empty. Every object is
// flagged as a curve fit.
TEST(OptimizerExchange, ACurveFitToleranceGoesAsAFraction) {
  struct Case {
    const char* tolerance;
    const char* sent;
  };
  const Case cases[] = {{"5", "50m"}, {"", ""}, {"100", "1"}, {"12.5", "125m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    CQXOptimizerCurveFitSpecs record;
    record.SetTolerance(c.tolerance);
    const std::unique_ptr<COptSpecification> object = CurveFitSpecToServer(record);
    EXPECT_EQ(TextOf(*object, &COptSpecification::specification2), c.sent);
    bool curveFit = false;
    object->isCurveFit(curveFit);
    EXPECT_TRUE(curveFit);
  }
}

// Each record kind is sent and read straight back, so a field lost on either side shows up as a
// difference.
TEST(OptimizerExchange, RecordsComeBackAsTheyWentOut) {
  CQXOptimizerStdSpecs standard;
  standard.SetProfileName("tran");
  standard.SetName("gain");
  standard.SetMin("-3");
  standard.SetMax("1meg");
  standard.SetWeight("0.5");
  standard.GetIsGoal() = false;
  standard.SetSeverity(4096);
  // Bounds travel as display texts, so "1meg" must come back as the same text it went out as.
  CQXOptimizerStdSpecs standardBack = StdSpecFromServer(*StdSpecToServer(standard));
  EXPECT_EQ(standardBack.GetName(), "gain");
  EXPECT_EQ(standardBack.GetMinText(), standard.GetMinText());
  EXPECT_EQ(standardBack.GetMaxText(), standard.GetMaxText());
  EXPECT_EQ(standardBack.GetWeight(), "0.5");
  EXPECT_FALSE(standardBack.GetIsGoal());
  EXPECT_EQ(standardBack.GetSeverity(true), 4096);

  CQXOptimizerCurveFitSpecs curveFit;
  curveFit.SetName("v(out)");
  curveFit.SetReferenceFile("ref.csv");
  curveFit.SetColumnName("out");
  curveFit.SetTolerance("5");
  curveFit.SetDynamic(true);
  const CQXOptimizerCurveFitSpecs curveFitBack = CurveFitSpecFromServer(*CurveFitSpecToServer(curveFit));
  EXPECT_DOUBLE_EQ(curveFitBack.GetTolerance().GetValue(), 5.0);
  EXPECT_EQ(curveFitBack.GetReferenceFile(), "ref.csv");
  EXPECT_EQ(curveFitBack.GetColumnName(), "out");
  EXPECT_TRUE(curveFitBack.GetDynamic());

  CQXOptimizerCurveFitSpecs noTolerance;
  // An unset tolerance survives the trip as empty rather than 0.
  EXPECT_EQ(CurveFitSpecFromServer(*CurveFitSpecToServer(noTolerance)).GetToleranceText(), "");

  CQXOptimizerParams parameter;
  parameter.SetRefDes("C1");
  parameter.SetParamName("C");
  parameter.SetValue("10n");
  parameter.SetDiscreteTableAlias("E6");
  parameter.SetDiscreteTable("e6.table");
  parameter.GetLocked() = true;
  // The locked flag and the discrete table pair travel both ways.
  CQXOptimizerParams parameterBack = ParamFromServer(*ParamToServer(parameter));
  EXPECT_EQ(parameterBack.GetRefDes(), "C1");
  EXPECT_EQ(parameterBack.GetValueText(), "10n");
  EXPECT_EQ(parameterBack.GetDiscreteTableAlias(), "E6");
  EXPECT_EQ(parameterBack.GetDiscreteTable(), "e6.table");
  EXPECT_TRUE(parameterBack.GetLocked());
  // An unset minimum stays unset after the trip.
  EXPECT_EQ(parameterBack.GetMinText(), "");
}

// Each error becomes a point whose x is its run index from 0 and whose y is the error; an object
// without errors gives no points.
TEST(OptimizerExchange, AnErrorCurveHasOnePointPerRun) {
  COptErrors object;
  object.setProfName("AC.Sim");
  object.setName("gain");
  object.setIsCurveFit(true);
  object.setErrors({0.5, 0.25, 0.125});
  CQXOptimizerErrors record = ErrorCurveFromServer(object);
  // The profile name arrives lower-cased here too.
  EXPECT_EQ(record.GetProfileName(), "ac.sim");
  EXPECT_EQ(record.GetName(), "gain");
  EXPECT_TRUE(record.GetIsCurveFit());
  // ASSERT so the point checks below never index past the end.
  ASSERT_EQ(record.GetPoints().size(), 3u);
  for (std::size_t run = 0; run < 3; ++run) {
    EXPECT_EQ(record.GetPoints()[run].GetX(), static_cast<double>(run));
  }
  EXPECT_EQ(record.GetPoints()[2].GetY(), 0.125);
  EXPECT_TRUE(ErrorCurveFromServer(COptErrors()).GetPoints().empty());
}

}  // namespace
