// The expression language: precedence, names, the vectors an expression
// needs, the errors that name what failed, traces for plots and the seam for
// macro expansion.

#include <gtest/gtest.h>

#include <string>

#include "server/eval/ExpressionParser.h"
#include "server/eval/MeasurementExpression.h"
#include "server/eval/tests/Runs.h"

namespace corvant::server::eval::testing {
namespace {

// out = 2 t, in = 1 everywhere, i(r1) = 3 - t, over t = 0..4 in steps of 1.
WaveformSet Transient() {
  // The scale has five points, so every trace has five values. A run's measured value is read at t
  // = 4, where i(r1) is -1 and i(q1:c) is 1e-3.
  return RunBuilder(AnalysisKind::Transient, {0, 1, 2, 3, 4})
      .Real("v(out)", [](double t) { return 2 * t; })
      .Real("v(in)", [](double) { return 1.0; })
      .Real("i(r1)", [](double t) { return 3 - t; })
      .Real("i(q1:c)", [](double) { return 1e-3; })
      .Run();
}

// "-2^2" = -4 shows that unary minus binds looser than ^. "2^3^2" = 2^9 = 512 shows that ^ groups
// to the right. "10/4/5" = 2.5/5 = 0.5 shows that / groups to the left. The k suffix scales by
// 1000, and "@1" leaves a value unchanged.
TEST(MeasurementExpressionTest, OperatorsFollowTheUsualPrecedence) {
  const WaveformSet run = Transient();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2+3*4", 14},   {"(2+3)*4", 20}, {"10/4/5", 0.5}, {"7-2-1", 4},    {"-2^2", -4},
      {"2^3^2", 512},  {"2^-1", 0.5},   {"-(-3)", 3},    {"+3", 3},       {"--3", 3},
      {"1.5k/1k", 1.5}, {"2 * 3", 6},   {"3@1", 3},      {"\t1 +\t1 ", 2}, {"2*-3", -6},
  };
  // Measure reports a failure and yields NaN. Streaming the text names the failing case.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Measure(run, c.text), c.value) << c.text;
}

// Names ignore case and inner spaces. V(a,b) is the difference of two nodes, and node 0 reads as
// 0. So V(out,in) is 8 - 1 = 7, V(0,in) is -1, and I(R1) is 3 - 4 = -1. Time reads the scale.
TEST(MeasurementExpressionTest, ReadsVoltagesCurrentsAndTheScale) {
  const WaveformSet run = Transient();
  // A trace measures its value at the end of the run (t = 4).
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"V(out)", 8},         {"v( OUT )", 8},      {"V(out,in)", 7},   {"V(out, 0)", 8},
      {"V(0,in)", -1},       {"V(0)", 0},          {"I(R1)", -1},      {"I(Q1:c)", 1e-3},
      {"Time", 4},           {"time*V(in)", 4},    {"V(out)@1", 8},    {"V(out)-2*Time", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Measure(run, c.text), c.value) << c.text;
}

TEST(MeasurementExpressionTest, ListsTheVectorsAnExpressionNeeds) {
  MeasurementExpression expression;
  std::string error;
  // Names come back lowercased and in order of first use, each only once. Node 0 and the scale add
  // nothing, while a two-node V adds both of its nodes.
  ASSERT_TRUE(expression.Parse("V(Out) - V(in, 0) + I(R1) * Time + MAX(v(out)) + V(a,b) + V(0)", error)) << error;
  EXPECT_EQ(expression.NeededVectors(), (std::vector<std::string>{"v(out)", "v(in)", "i(r1)", "v(a)", "v(b)"}));

  std::vector<std::string> vectors;
  // A scale name is not a needed vector, even when the run lacks it; the evaluation test shows
  // that case failing later.
  ASSERT_TRUE(NeededVectors("Frequency * 2", vectors, error)) << error;
  EXPECT_TRUE(vectors.empty());
  EXPECT_FALSE(NeededVectors("MAX(", vectors, error));
}

// Positions count from 1. An error past the last character points one beyond it, as with "(1+2" at
// 5. Non-printable bytes and the first byte of a UTF-8 sequence are shown in hex.
TEST(MeasurementExpressionTest, ParseErrorsNameWhatIsWrongAndWhere) {
  const WaveformSet run = Transient();
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "The expression is empty."},
      {"   ", "The expression is empty."},
      {"FOO(V(out))", "Unknown function 'FOO' with 1 argument (at position 1)."},
      {"MAX(V(out), 2)", "MAX takes 1 argument, not 2 (at position 1)."},
      {"yatx(V(out))", "YatX takes 2 arguments, not 1 (at position 1)."},
      {"Bandwidth()", "Bandwidth takes 2 arguments, not 0 (at position 1)."},
      {"(1+2", "Expected ')' instead of end of the expression (at position 5)."},
      {"1+2)", "Unexpected ')' (at position 4)."},
      {"1 # 2", "Invalid character '#' (at position 3)."},
      {"1 \x01", "Invalid character 0x01 (at position 3)."},
      {"2\xC3\xA9", "Invalid character 0xC3 (at position 2)."},
      {"1+", "The expression ends where a value is expected (at position 3)."},
      {"2 3", "Unexpected '3' (at position 3)."},
      {"V(out)@2", "A run holds data section 1 only; '@' must be followed by 1 (at position 7)."},
      {"V(out", "The name list of 'V' is not closed by ')' (at position 6)."},
      {"V(a(b))", "The name list of 'V' is not closed by ')' (at position 4)."},
      {"V()", "A name is missing in 'V'() (at position 3)."},
      {"V(a,)", "A name is missing in 'V'() (at position 5)."},
      {"V(a,b,c)", "V() takes one node or two (at position 1)."},
      {"I(a,b)", "I() takes one device or pin (at position 1)."},
      {"MAX(1,)", "Unexpected ')' (at position 7)."},
  };
  for (const auto& c : cases) EXPECT_TRUE(Contains(MeasureError(run, c.text), c.error)) << c.text;
}

// Each of these parses but fails on the run. Missing vectors are named in their lowercased form.
// Infinite or NaN results are refused with the value shown.
TEST(MeasurementExpressionTest, EvaluationErrorsNameWhatFailed) {
  const WaveformSet run = Transient();
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"V(nothere)", "The run has no vector 'v(nothere)'."},
      {"V(out, gone)", "The run has no vector 'v(gone)'."},
      {"I(R9)*2", "The run has no vector 'i(r9)'."},
      {"Frequency", "The run has no vector 'frequency'."},
      {"1/0", "The measurement has no finite value (inf)."},
      {"LOG(0)", "The measurement has no finite value (-inf)."},
      {"SQRT(-1)", "The measurement has no finite value"},
      {"YatX(V(out), V(in))", "YatX: argument 2 must be a number, not a trace."},
      {"XatNthY(V(out), 100, 1)", "XatNthY: the trace has 0 crossings of level 100; crossing 1 was asked for."},
      {"YatX(V(out), 5)", "YatX: X = 5 lies outside the run's X range [0, 4]."},
  };
  for (const auto& c : cases) EXPECT_TRUE(Contains(MeasureError(run, c.text), c.error)) << c.text;
}

// A name of a megabyte is said by its ends: the message stays a line.
TEST(MeasurementExpressionTest, AVeryLongNameIsCutShortInItsMessage) {
  const WaveformSet run = Transient();
  // The name is 1 << 20 = 1048576 characters long.
  const std::string name(1 << 20, 'n');
  const struct {
    std::string text;
    const char* begins;
  } cases[] = {
      {name + "(V(out))", "Unknown function 'nnn"},
      {"V(" + name + ")", "The run has no vector 'v(nnn"},
  };
  for (const auto& c : cases) {
    const std::string error = MeasureError(run, c.text);
    EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the given prefix.
    EXPECT_EQ(error.rfind(c.begins, 0), 0u) << error.substr(0, 400);
    // The middle of the name is replaced by "...", keeping a few characters from each end.
    EXPECT_TRUE(Contains(error, "nnn...nnn")) << error.substr(0, 400);
  }
}

TEST(MeasurementExpressionTest, RunsWithoutPointsOrWithShortVectorsAreRefused) {
  WaveformSet empty;
  EXPECT_EQ(MeasureError(empty, "1"), "The run holds no points.");
  WaveformSet run = Transient();
  // After removing its last value, v(out) has 4 values against the scale's 5.
  run.vectors[0].real.pop_back();
  EXPECT_EQ(MeasureError(run, "V(out)"), "The vector 'v(out)' has 4 points where the run has 5.");
  MeasurementExpression unparsed;
  double value = 0.0;
  std::string error;
  // Evaluating before any successful Parse fails.
  EXPECT_FALSE(unparsed.EvaluateNumber(Transient(), value, error));
  EXPECT_EQ(error, "No expression has been parsed.");
}

TEST(MeasurementExpressionTest, AnOperatingPointIsOnePoint) {
  // An operating point has an empty scale and a single value per vector. The RMS of one value is
  // that value.
  const WaveformSet run = RunBuilder(AnalysisKind::OperatingPoint, {}).Values("v(out)", {2.5}).Run();
  EXPECT_DOUBLE_EQ(Measure(run, "V(out)*2"), 5.0);
  EXPECT_DOUBLE_EQ(Measure(run, "RMS(V(out))"), 2.5);
}

TEST(MeasurementExpressionTest, DeepNestingAndLongChainsAreRefusedNotOverflowed) {
  const WaveformSet run = Transient();
  // kMaxNesting + 1 levels of brackets go one past the limit.
  const std::string brackets = std::string(kMaxNesting + 1, '(') + "1" + std::string(kMaxNesting + 1, ')');
  EXPECT_TRUE(Contains(MeasureError(run, brackets), "nested too deeply"));
  // Repeated unary minus counts toward the nesting limit, as do nested function calls below.
  EXPECT_TRUE(Contains(MeasureError(run, std::string(kMaxNesting + 1, '-') + "1"), "nested too deeply"));
  std::string calls;
  for (std::size_t i = 0; i <= kMaxNesting; ++i) calls += "ABS(";
  EXPECT_TRUE(Contains(MeasureError(run, calls + "1" + std::string(kMaxNesting + 1, ')')), "nested too deeply"));
  std::string chain = "1";
  // kMaxHeight repetitions of "+1" build a chain of kMaxHeight + 1 operands, which is refused as
  // too long.
  for (std::size_t i = 0; i < kMaxHeight; ++i) chain += "+1";
  EXPECT_TRUE(Contains(MeasureError(run, chain), "too long"));

  // Half the nesting limit is accepted.
  const std::string allowed = std::string(kMaxNesting / 2, '(') + "1" + std::string(kMaxNesting / 2, ')');
  EXPECT_EQ(Measure(run, allowed), 1.0);
}

TEST(MeasurementExpressionTest, TracesKeepTheirPointsAndComplexValues) {
  const WaveformSet transient = Transient();
  // A trace is named by the expression text.
  WaveformVector doubled = TraceOf(transient, "V(out)*2");
  EXPECT_EQ(doubled.name, "V(out)*2");
  EXPECT_EQ(doubled.real, (std::vector<double>{0, 4, 8, 12, 16}));
  EXPECT_TRUE(doubled.imag.empty());
  // A scalar such as MAX (8 here) is spread over every point of the trace.
  EXPECT_EQ(TraceOf(transient, "MAX(V(out))").real, (std::vector<double>(5, 8.0)));
  EXPECT_EQ(TraceOf(transient, "V(in)").real, (std::vector<double>(5, 1.0)));

  // v(out) is 3+4i at f = 1 and i at f = 10, and v(in) is 1 at both. So the ratio times 2 is 6+8i,
  // then 2i.
  const WaveformSet ac = RunBuilder(AnalysisKind::Ac, {1, 10})
                             .Values("v(out)", {3, 0}, {4, 1})
                             .Values("v(in)", {1, 1}, {0, 0})
                             .Run();
  const WaveformVector ratio = TraceOf(ac, "V(out)/V(in) * 2");
  EXPECT_EQ(ratio.real, (std::vector<double>{6, 0}));
  EXPECT_EQ(ratio.imag, (std::vector<double>{8, 2}));
  const WaveformVector squared = TraceOf(ac, "V(out)^2");
  // (3+4i)^2 = 9 - 16 + 24i = -7 + 24i.
  EXPECT_NEAR(squared.real[0], -7, 1e-12);
  EXPECT_NEAR(squared.imag[0], 24, 1e-12);
  // A complex value measures its magnitude.
  EXPECT_DOUBLE_EQ(Measure(ac, "-V(out)"), 1.0);
  // At f = 1, V(out) is 3+4i, whose magnitude is 5.
  EXPECT_DOUBLE_EQ(Measure(ac, "YatX(V(out), 1)"), 5.0);
}

TEST(MeasurementExpressionTest, MacrosAreExpandedBeforeParsing) {
  const WaveformSet run = Transient();
  // The expander turns BROKEN into an error and replaces each GAIN with a bracketed ratio.
  const MacroExpander expander = [](std::string_view text, std::string& expanded, std::string& error) {
    if (text.find("BROKEN") != std::string_view::npos) {
      error = "Macro BROKEN is not closed.";
      return false;
    }
    expanded = std::string(text);
    const std::string macro = "GAIN";
    for (auto at = expanded.find(macro); at != std::string::npos; at = expanded.find(macro))
      expanded.replace(at, macro.size(), "(V(out)/V(in))");
    return true;
  };
  MeasurementExpression expression;
  std::string error;
  ASSERT_TRUE(expression.Parse("MAX(GAIN)*2", error, expander)) << error;
  // Text returns the expanded text, not the text that was passed in.
  EXPECT_EQ(expression.Text(), "MAX((V(out)/V(in)))*2");
  EXPECT_EQ(expression.NeededVectors(), (std::vector<std::string>{"v(out)", "v(in)"}));
  double value = 0.0;
  ASSERT_TRUE(expression.EvaluateNumber(run, value, error)) << error;
  // GAIN is 2t / 1, whose maximum over the run is 8, and doubled this gives 16.
  EXPECT_DOUBLE_EQ(value, 16.0);

  // The expander's error is passed through unchanged and leaves the expression unparsed.
  EXPECT_FALSE(expression.Parse("BROKEN", error, expander));
  EXPECT_EQ(error, "Macro BROKEN is not closed.");
  EXPECT_FALSE(expression.IsParsed());
}

}  // namespace
}  // namespace corvant::server::eval::testing
