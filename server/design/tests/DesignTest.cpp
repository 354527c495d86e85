/*
 * Tests Design::Read and the methods that work on a read design. Read takes a netlist and the
 * files it includes and produces parts, parameters and models with their ';@' properties.
 * FindPart, FindParameter and FindModel look these up, WriteStatements writes statements back with
 * overridden values, and NominalValue gives a number for a part or parameter. The fixture writes
 * the main netlist as design.cir and any other files beside it in a temporary folder. ReadFails
 * expects a read to fail and returns its error text. The tests cover what is read, how errors name
 * file and line, include resolution and limits, and that a failed read keeps the earlier design.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/design/Design.h"

namespace corvant::server {
namespace {

using testing::TempDir;

// The netlist covers continuation lines, property comments and a subcircuit whose part stays out
// of the design. It has twelve top-level parts (VCC, VIN, R1, RL, C1, Q1, Q2, XU1, E1, K1, L1, L2)
// and three parameters, and it includes a file holding two models.
constexpr const char* kAmplifier = R"(Amplifier under test
* a comment line
.include models/parts.inc
.param rload=10k ;@ min=1k max=100k tol=5%
.param gain=2 half={gain/2}
VCC vcc 0 DC 12 ; the supply
VIN in 0 dc 0 ac 1 sin(0 10m 1k)
R1 vcc base 47k ;@ tol=1% pdm=0.25
+ tc1=0 ;@ min=10k max=100k
RL out 0 r={rload}
C1 in base 10u ;@ tol=10% cv=50
Q1 col base emit QGEN ;@ ic=0.8 vce=40 PDM=0.5
Q2 col base emit sub QGEN
XU1 in out buf params: g=2
E1 out2 0 in 0 100
K1 L1 L2 0.99
L1 out 0 1m
L2 out2 0 1m
.subckt buf a b
R9 a b 1k
.ends
.options reltol=1e-4
)";

// The included model file: the test expects model names to be found without regard to case and
// types to be lowered, so NPN reads as npn.
constexpr const char* kParts = R"(.model QGEN NPN(IS=1e-14 BF=200)
.model dgen d
)";

class DesignTest : public ::testing::Test {
 protected:
  // Writes each extra file first, under names relative to the temporary folder, then the main
  // netlist, and returns the main netlist's path.
  std::filesystem::path Write(const std::string& main, const std::map<std::string, std::string>& others = {}) {
    for (const auto& [name, text] : others) dir_.WriteFile(name, text);
    return dir_.WriteFile("design.cir", main);
  }
  // Reads into a fresh Design, records a test failure if the read succeeds, and hands back the
  // error text for the caller to search.
  std::string ReadFails(const std::string& main, const std::map<std::string, std::string>& others = {}) {
    Design design;
    std::string error;
    EXPECT_FALSE(design.Read(Write(main, others), error));
    return error;
  }
  TempDir dir_;
};

TEST_F(DesignTest, ReadsPartsParametersModelsAndTheirProperties) {
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(Write(kAmplifier, {{"models/parts.inc", kParts}}), error)) << error;
  EXPECT_EQ(design.Title(), "Amplifier under test");
  // Files lists the main netlist at index 0 and the included parts.inc after it.
  ASSERT_EQ(design.Files().size(), 2u);
  EXPECT_EQ(design.Files()[1].filename(), "parts.inc");
  ASSERT_EQ(design.Models().size(), 2u);
  EXPECT_EQ(design.FindModel("qgen")->type, "npn");
  EXPECT_EQ(design.FindModel("DGEN")->type, "d");

  ASSERT_EQ(design.Parameters().size(), 3u);
  // Parameter lookup ignores case: "RLOAD" finds rload.
  const DesignParameter* rload = design.FindParameter("RLOAD");
  ASSERT_NE(rload, nullptr);
  EXPECT_EQ(rload->value, "10k");
  EXPECT_EQ(rload->properties.maximum, 1e5);
  EXPECT_EQ(rload->source.line, 4);
  // A parameter's value is kept as written, braces included; it is not evaluated.
  EXPECT_EQ(design.FindParameter("half")->value, "{gain/2}");

  // Parts inside the subcircuit are not the design's.
  EXPECT_EQ(design.Parts().size(), 12u);
  EXPECT_EQ(design.FindPart("R9"), nullptr);

  // For sources the value is the word after dc, so VIN's ac and sin words are ignored. For Q and X
  // lines the last word is the model or subcircuit, and the words before it are nodes: Q2 has
  // four. XU1's params: words are not nodes. E1 takes four nodes, and K1 lists its two inductors
  // as nodes.
  struct Expected {
    const char* reference;
    char kind;
    std::vector<std::string> nodes;
    const char* value;
    const char* model;
  } expected[] = {
      {"VCC", 'V', {"vcc", "0"}, "12", ""},
      {"vin", 'V', {"in", "0"}, "0", ""},
      {"R1", 'R', {"vcc", "base"}, "47k", ""},
      {"RL", 'R', {"out", "0"}, "{rload}", ""},
      {"C1", 'C', {"in", "base"}, "10u", ""},
      {"Q1", 'Q', {"col", "base", "emit"}, "", "QGEN"},
      {"Q2", 'Q', {"col", "base", "emit", "sub"}, "", "QGEN"},
      {"XU1", 'X', {"in", "out"}, "", "buf"},
      {"E1", 'E', {"out2", "0", "in", "0"}, "100", ""},
      {"K1", 'K', {"L1", "L2"}, "0.99", ""},
  };
  for (const Expected& e : expected) {
    const DesignPart* part = design.FindPart(e.reference);
    ASSERT_NE(part, nullptr) << e.reference;
    EXPECT_EQ(part->kind, e.kind) << e.reference;
    EXPECT_EQ(part->nodes, e.nodes) << e.reference;
    EXPECT_EQ(part->value, e.value) << e.reference;
    EXPECT_EQ(part->model, e.model) << e.reference;
  }

  // Properties of a statement's continuation lines belong to it.
  const DesignPart* r1 = design.FindPart("r1");
  EXPECT_EQ(r1->source.line, 8);
  EXPECT_EQ(r1->properties.tolerance->plusPercent, 1);
  EXPECT_EQ(r1->properties.minimum, 1e4);
  // Rating lookup ignores case: the netlist writes pdm.
  EXPECT_EQ(r1->properties.FindRating("pdm")->maximum, 0.25);
  const DesignPart* q1 = design.FindPart("Q1");
  ASSERT_EQ(q1->properties.ratings.size(), 3u);
  // Q1's three ratings keep their written order (ic, vce, PDM), and each keyword is stored
  // upper-cased.
  EXPECT_EQ(q1->properties.ratings[1].keyword, "VCE");
}

// Each case pairs a netlist with the 'file:line:' its error must carry and a piece of the error
// text. A name defined twice is reported at the second definition, and the message points back to
// the first.
TEST_F(DesignTest, BadNetlistsNameTheFileAndLine) {
  struct Case {
    const char* netlist;
    const char* where;
    const char* says;
  } cases[] = {
      {"t\nR1 a b 1k\n.tran 1u 1m\n", "design.cir:3:", ".tran belongs in a simulation profile"},
      {"t\nR1 a b 1k\n.control\nrun\n.endc\n", "design.cir:3:", "no .control block"},
      {"t\n.lib models.lib typ\n", "design.cir:2:", "bring models in with .include"},
      {"t\n.save v(a)\n", "design.cir:2:", "belongs in a simulation profile"},
      {"t\n+ 10k\n", "design.cir:2:", "continues no statement"},
      {"t\nR1 a b 1k\nR1 c d 2k\n", "design.cir:3:", "R1 is defined twice (first at"},
      {"t\nR1 a\n", "design.cir:2:", "R1 needs 2 nodes"},
      {"t\nQ1 a b\n", "design.cir:2:", "Q1 needs 3 nodes"},
      {"t\nR1 a b {x\n", "design.cir:2:", "left open"},
      {"t\nR1 a b 1k ;@ tole=1%\n", "design.cir:2:", "R1: unknown property 'tole'"},
      {"t\n.model q npn\nQ1 a b c q ;@ tol=5%\n", "design.cir:3:", "Q1: 'tol' needs a value"},
      {"t\n.param a=1 b=2 ;@ tol=1%\n", "design.cir:2:", "a .param line of its own"},
      {"t\n.param a=1\n.param A=2\n", "design.cir:3:", "parameter A is defined twice"},
      {"t\n.param 1x=2\n", "design.cir:2:", "no parameter name"},
      {"t\n.param a\n", "design.cir:2:", "not written name=value"},
      {"t\n.model m d\n.model M d\n", "design.cir:3:", "model M is defined twice"},
      {"t\n.model m\n", "design.cir:2:", "needs a name and a type"},
      {"t\n.subckt s a\nR1 a 0 1\n", "design.cir:2:", ".subckt s has no .ends"},
      {"t\n.ends\n", "design.cir:2:", "closes no .subckt"},
      {"t\n.subckt s a\nR1 a 0 1 ;@ tol=1%\n.ends\n", "design.cir:3:", "outside subcircuits"},
      {"t\n.options x=1 ;@ tol=1%\n", "design.cir:2:", "belong on a part"},
      {"t\n;@ tol=1%\n", "design.cir:2:", "stands on no statement"},
      {"t\n1R a b 1k\n", "design.cir:2:", "neither a part nor a command"},
      {"t\nX1\n", "design.cir:2:", "names no subcircuit"},
      {"t\n.include missing.inc\n", "design.cir:2:", "cannot read"},
      {"t\n.include\n", "design.cir:2:", "names no file"},
      {"t\nR1 a b 1k\nR2 a b 10kk%%\n", "design.cir:3:", "R2: the value '10kk%%' is not a number"},
      {"t\nC1 a b c=1.5uF#\n", "design.cir:2:", "C1: the value '1.5uF#' is not a number"},
      {"t\nV1 a 0 dc 5v.1\n", "design.cir:2:", "V1: the value '5v.1' is not a number"},
      {"t\nR1 a b -.5k_\n", "design.cir:2:", "R1: the value '-.5k_' is not a number"},
      {"t\n.param r=10kk%%\n", "design.cir:2:", "parameter r: the value '10kk%%' is not a number"},
      {"t\nR1 a b 1e400\n", "design.cir:2:", "R1: the value '1e400' is not a number"},
  };
  for (const Case& c : cases) {
    std::string error = ReadFails(c.netlist);
    EXPECT_NE(error.find(c.where), std::string::npos) << c.netlist << "\n" << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.netlist << "\n" << error;
  }
  // An empty netlist is refused as well; only the message is checked here.
  EXPECT_NE(ReadFails("").find("the netlist is empty"), std::string::npos);
}

// Numbers with units, exponents and expressions still read; only a word
// written as a number that the simulator would read in part is refused.
TEST_F(DesignTest, ValuesThatAreNumbersOrExpressionsRead) {
  // '{2*rv}' and a bare 'rv' read even though rv is defined on a later line, so values are not
  // checked against parameters in file order.
  const char* netlists[] = {
      "t\nR1 a b 1e-3\n", "t\nR1 a b 4.7kOhm\n", "t\nR1 a b +.5\n", "t\nR1 a b {2*rv}\n.param rv=1k\n",
      "t\n.param x=2*3\n", "t\n.param y=1E+3\n", "t\n.param z='1k*2'\n", "t\nC1 a b c=1.5uF\n",
      "t\nR1 a b rv\n.param rv=1k\n", "t\nV1 a 0 dc -5\n",
  };
  for (const char* netlist : netlists) {
    Design design;
    std::string error;
    EXPECT_TRUE(design.Read(Write(netlist), error)) << netlist << "\n" << error;
  }
}

// After the second read fails, the title and R1 from the first read are still there, so a failed
// Read replaces nothing.
TEST_F(DesignTest, AFailedReadKeepsTheDesignAsItWas) {
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(Write("first\nR1 a 0 1k\n"), error)) << error;
  EXPECT_FALSE(design.Read(Write("second\nR1 a\n"), error));
  EXPECT_EQ(design.Title(), "first");
  EXPECT_NE(design.FindPart("R1"), nullptr);
}

TEST_F(DesignTest, IncludesResolveAgainstTheIncludingFileAndEndAtDotEnd) {
  Design design;
  std::string error;
  auto netlist = Write("t\n.include \"lib/a.inc\"\nR1 a 0 1k\n.end\nR2 b 0 1k\n",
                       {{"lib/a.inc", ".include sub/b.inc\nC1 a 0 1n\n.end\nC9 a 0 1\n"},
                        {"lib/sub/b.inc", "L1 a 0 1m\n"}});
  ASSERT_TRUE(design.Read(netlist, error)) << error;
  std::vector<std::string> references;
  for (const DesignPart& part : design.Parts()) references.push_back(part.reference);
  EXPECT_EQ(references, (std::vector<std::string>{"L1", "C1", "R1"}));
  // source.file holds the lexically normalized, generic form of the included file's path.
  EXPECT_EQ(design.FindPart("L1")->source.file, (dir_.Path() / "lib/sub/b.inc").lexically_normal().generic_string());
}

TEST_F(DesignTest, RefusesIncludeCyclesAndDeepNesting) {
  std::string cycle = ReadFails("t\n.include a.inc\n", {{"a.inc", "R1 a 0 1\n.include b.inc\n"},
                                                         {"b.inc", "* back again\n.include ./a.inc\n"}});
  EXPECT_NE(cycle.find("b.inc:2:"), std::string::npos) << cycle;
  EXPECT_NE(cycle.find("includes itself"), std::string::npos) << cycle;

  std::map<std::string, std::string> chain;
  // Forty files, each including the next, exceed the nesting limit before n40.inc, which is never
  // written, would be opened.
  for (int i = 0; i < 40; ++i) chain["n" + std::to_string(i) + ".inc"] = ".include n" + std::to_string(i + 1) + ".inc\n";
  std::string deep = ReadFails("t\n.include n0.inc\n", chain);
  EXPECT_NE(deep.find("nest deeper than"), std::string::npos) << deep;
}

// An included file that is no netlist (a system file) is named with the
// line at fault, but nothing of what it holds is quoted.
TEST_F(DesignTest, AnIncludedFileThatIsNoNetlistIsNamedButNotQuoted) {
  for (const char* secret : {"root:x:0:0:root:/root:/bin/bash\n", "127.0.0.1 localhost\n", "%secret hunter2\n"}) {
    SCOPED_TRACE(secret);
    std::string error = ReadFails("t\n.include passwd\n", {{"passwd", std::string("R1 a 0 1k\n") + secret}});
    EXPECT_NE(error.find("passwd:2:"), std::string::npos) << error;
    EXPECT_NE(error.find("is the included file a netlist?"), std::string::npos) << error;
    // The line's first word, up to a space or a colon, must not appear anywhere in the error.
    const std::string first = std::string(secret).substr(0, std::string(secret).find_first_of(" :"));
    EXPECT_EQ(error.find(first), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
  }
  // The design's own netlist is quoted, to find the line.
  EXPECT_NE(ReadFails("t\n127.0.0.1 localhost\n").find("'127.0.0.1'"), std::string::npos);
}

TEST_F(DesignTest, AnIncludedFifoIsRefusedAtOnce) {
  const std::string fifo = (dir_.Path() / "models.inc").string();
  // A named pipe stands where the include points. Read must refuse it by its file type and return
  // an error rather than wait on it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string error = ReadFails("t\n.include models.inc\n");
  EXPECT_NE(error.find("it is no regular file (a FIFO, a device or a socket)"), std::string::npos) << error;
}

TEST_F(DesignTest, ReadsThroughALoaderWithoutTheFileSystem) {
  std::map<std::string, std::string> files = {{"/virtual/top.cir", "t\n.include m.inc\nD1 a 0 dx\n"},
                                              {"/virtual/m.inc", ".model dx d\n"}};
  // The loader replaces the file system: Read hands it each path, the main netlist and every
  // include, and it returns false with an error for any path it lacks. The include m.inc is
  // matched here as /virtual/m.inc.
  NetlistFileLoader loader = [&](const std::filesystem::path& file, std::string& text, std::string& error) {
    auto it = files.find(file.generic_string());
    if (it == files.end()) {
      error = "not there";
      return false;
    }
    text = it->second;
    return true;
  };
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read("/virtual/top.cir", loader, error)) << error;
  EXPECT_EQ(design.FindPart("D1")->model, "dx");
}

TEST_F(DesignTest, WritesStatementsWithValuesReplaced) {
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(Write("t\n.param a=1 b=2 ;x\nR1 n1 0 r=1k\nC1 n1 0 {a} ; c\nV1 n1 0 dc 5\n"
                                "Q1 c b e qm\n.model qm npn\n"),
                          error))
      << error;
  std::string text;
  ASSERT_TRUE(design.WriteStatements({{"r1", "2.2k"}, {"B", "7"}, {"v1", "{a*3}"}}, text, error)) << error;
  // Only the overridden words change: r1 matches R1, B matches the parameter b, and a keyed value
  // such as r=1k keeps its key. Comments after ';' are dropped, and the title line is not written.
  EXPECT_EQ(text, ".param a=1 b=7\nR1 n1 0 r=2.2k\nC1 n1 0 {a}\nV1 n1 0 dc {a*3}\nQ1 c b e qm\n.model qm npn\n");

  // Refusals cover an unknown name, a part with no value, one name given twice in different case,
  // and a new value that is not a single word with balanced braces and no ';' or line break.
  struct Case {
    std::vector<ValueOverride> overrides;
    const char* says;
  } cases[] = {
      {{{"R7", "1"}}, "no part or parameter 'R7'"},
      {{{"Q1", "1"}}, "Q1 has no value to set"},
      {{{"r1", "1"}, {"R1", "2"}}, "given two values"},
      {{{"r1", "1k\nV9 a 0 1"}}, "not one word"},
      {{{"r1", "1k 2k"}}, "not one word"},
      {{{"r1", "1k;x"}}, "not one word"},
      {{{"r1", "{a}}"}}, "not one word"},
      {{{"r1", "{a"}}, "not one word"},
      {{{"r1", ""}}, "not one word"},
  };
  for (const Case& c : cases) {
    std::string unused;
    EXPECT_FALSE(design.WriteStatements(c.overrides, unused, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(DesignTest, NominalValuesFollowParameters) {
  Design design;
  std::string error;
  // b is '{ a }', a single parameter in braces, so it follows a to 4.7k, and R1 reads b. c is an
  // expression and loop names itself, so neither gives a number. Q1 has no value and "nothing"
  // names nothing, so both give none too.
  ASSERT_TRUE(design.Read(Write("t\n.param a=4.7k b={ a } c={a*2} loop={loop}\nR1 n 0 {b}\nR2 n 0 2.2MEG\n"
                                "R3 n 0 {c}\nR4 n 0 {loop}\nQ1 c b e qm\n.model qm npn\n"),
                          error))
      << error;
  struct Case {
    const char* name;
    std::optional<double> value;
  } cases[] = {{"r1", 4.7e3}, {"R2", 2.2e6}, {"b", 4.7e3}, {"R3", {}}, {"R4", {}}, {"Q1", {}}, {"nothing", {}}};
  for (const Case& c : cases) EXPECT_EQ(design.NominalValue(c.name), c.value) << c.name;
}

TEST_F(DesignTest, AnOverrideNamingBothAPartAndAParameterIsRefused) {
  Design design;
  std::string error;
  // The parameter r1 and the part R1 are the same name when case is ignored, so an override of R1
  // is ambiguous and is refused.
  ASSERT_TRUE(design.Read(Write("t\n.param r1=5\nR1 a 0 1k\n"), error)) << error;
  std::string text;
  EXPECT_FALSE(design.WriteStatements({{"R1", "2k"}}, text, error));
  EXPECT_NE(error.find("both a part and a parameter"), std::string::npos) << error;
}

}  // namespace
}  // namespace corvant::server
