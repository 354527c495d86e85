/*
 * Checks the sensitivity records: a specification's default state, and copies of a specification
 * that each own a separate result list. It also checks that parameter assignment copies every
 * field, and covers the settings' default variation bounds and their copy construction.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "model/QXSensitivityParams.h"
#include "model/QXSensitivitySettings.h"
#include "model/QXSensitivitySpecs.h"

namespace {

// One result row for a part: parameter "value" at 1k, with the given absolute sensitivity text.
CQXSensitivityParams Parameter(const char* component, const char* absSens) {
  CQXSensitivityParams parameter;
  parameter.SetRefDes(component);
  parameter.SetParamName("value");
  parameter.SetValue("1k");
  parameter.SetAbsSens(absSens);
  return parameter;
}

// A new specification reads as okay and active, with no results and empty text for its unset
// numbers.
TEST(SensitivitySpecs, DefaultSpecification) {
  CQXSensitivitySpecs spec;
  EXPECT_EQ(spec.GetSeverity(true), 1024);
  EXPECT_EQ(spec.GetNotes(), "Okay");
  EXPECT_EQ(spec.GetState(), 1);
  EXPECT_EQ(spec.GetHasResults(), 1);
  EXPECT_TRUE(spec.GetResults().empty());
  EXPECT_EQ(spec.GetNominalText(), "");
  EXPECT_EQ(spec.GetMinText(), "");
  EXPECT_EQ(spec.GetMaxText(), "");
}

// Assignment and copy construction are checked on the same source; its severity 3 is stored as
// 8192 and its profile name is lower-cased.
TEST(SensitivitySpecs, CopiesOwnTheirResults) {
  CQXSensitivitySpecs source;
  source.SetName(std::string("gain"));
  source.SetProfileName(std::string("AC"));
  source.SetNominal("20");
  source.SetState(0);
  source.SetHasResults(0);
  source.SetSeverity(3);
  source.SetNotes("Diverged");
  source.GetResults().push_back(Parameter("R1", "2.5m"));
  source.GetResults().push_back(Parameter("C1", "-1u"));

  CQXSensitivitySpecs assigned;
  assigned = source;
  const CQXSensitivitySpecs constructed(source);
  for (const CQXSensitivitySpecs* copy : {static_cast<const CQXSensitivitySpecs*>(&assigned), &constructed}) {
    EXPECT_EQ(copy->GetName(), "gain");
    EXPECT_EQ(copy->GetProfileName(), "ac");
    EXPECT_EQ(copy->GetNominal().GetValue(), 20.0);
    EXPECT_EQ(copy->GetState(), 0);
    EXPECT_EQ(copy->GetHasResults(), 0);
    EXPECT_EQ(copy->GetSeverity(true), 8192);
    EXPECT_EQ(copy->GetNotes(), "Diverged");
    ASSERT_EQ(copy->GetResults().size(), 2u);
    EXPECT_EQ(copy->GetResults()[1].GetRefDes(), "C1");
  }
  // Editing and shrinking the assigned copy's results must leave the source's two rows and their
  // values untouched, which shows that each copy holds its own list.
  assigned.GetResults()[0].SetAbsSens("7");
  assigned.GetResults().pop_back();
  ASSERT_EQ(source.GetResults().size(), 2u);
  EXPECT_DOUBLE_EQ(source.GetResults()[0].GetAbsSens().GetValue(), 2.5e-3);
}

// Every text number set here must come across, including the "%" unit kept by "13%".
TEST(SensitivityParams, AssignmentCopiesAllNineNumbers) {
  CQXSensitivityParams source = Parameter("R1", "2");
  source.SetMin("900");
  source.SetMax("1.1k");
  source.SetRelSens("0.1");
  source.SetAbsSensLinearBar("10");
  source.SetAbsSensLogBar("11");
  source.SetRelSensLinearBar("12");
  source.SetRelSensLogBar("13%");
  CQXSensitivityParams copy;
  copy = source;
  EXPECT_EQ(copy.GetRefDes(), "R1");
  EXPECT_EQ(copy.GetParamName(), "value");
  EXPECT_EQ(copy.GetMinText(), "900");
  EXPECT_EQ(copy.GetMaxText(), source.GetMaxText());
  EXPECT_EQ(copy.GetValueText(), source.GetValueText());
  EXPECT_EQ(copy.GetAbsSensText(), "2");
  EXPECT_EQ(copy.GetRelSensText(), source.GetRelSensText());
  EXPECT_EQ(copy.GetAbsSensLinearBarText(), "10");
  EXPECT_EQ(copy.GetAbsSensLogBarText(), "11");
  EXPECT_EQ(copy.GetRelSensLinearBarText(), "12");
  EXPECT_EQ(copy.GetRelSensLogBarText(), "13%");
}

TEST(SensitivitySettings, DefaultBoundsAcceptEveryNonNegativeVariation) {
  CQXSensitivitySettings settings;
  // The lower bound is the negative of DBL_MIN, the smallest positive normal double, so zero and
  // every positive variation pass; the upper bound is DBL_MAX.
  EXPECT_EQ(settings.GetVariationMin(), -2.2250738585072014e-308);
  EXPECT_EQ(settings.GetVariationMax(), DBL_MAX);
  EXPECT_EQ(settings.GetVariation(), "");
  EXPECT_LE(settings.GetVariationMin(), 0.0);
  EXPECT_GT(settings.GetVariationMin(), -DBL_MIN * 1.5);  // the smallest negative normal is the floor

  settings.SetVariation("5");
  settings.SetVariationMin(0.1);
  settings.GetDataCollection().SetFilterNodes(1);
  // The copy constructor carries the variation text, the changed bound and the nested data
  // collection flag.
  const CQXSensitivitySettings copy(settings);
  EXPECT_EQ(copy.GetVariation(), "5");
  EXPECT_EQ(copy.GetVariationMin(), 0.1);
  EXPECT_EQ(copy.GetDataCollection().GetFilterNodes(), 1);
}

}  // namespace
