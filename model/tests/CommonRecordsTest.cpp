// The small records several analyses share.

#include <gtest/gtest.h>

#include "model/QXGraphPoint.h"
#include "model/QXMessage.h"
#include "model/QXProfile.h"
#include "model/QXPropertyMap.h"
#include "model/SimDataOptions.h"

namespace {

TEST(PartTypeIndex, NamesAreComparedWithoutCase) {
  struct Case {
    const char* text;
    int kind;
  };
  // Names match without case but only exactly. Resistor, a leading space, empty text and null all
  // give 4, the code past the three named kinds and other.
  const Case cases[] = {
      {"Resistance", 0}, {"resistance", 0}, {"RESISTANCE", 0}, {"Capacitance", 1}, {"inductance", 2},
      {"other", 3},      {"Resistor", 4},   {"", 4},           {nullptr, 4},       {" Other", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(GetPartTypeIndex(c.text), c.kind);
  }
}

TEST(SimDataOptions, SaveModeText) {
  struct Case {
    const char* text;
    int mode;
  };
  // Only Save None, in any case, gives mode 1. Every other text, including null, gives 0 and
  // overwrites the earlier 7.
  const Case cases[] = {{"Save None", 1}, {"save none", 1}, {"SAVE NONE", 1}, {"Save All Runs", 0},
                        {"None", 0},      {"", 0},          {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    SimDataOptions options;
    options.GetSaveMode() = 7;
    options.SetSaveModeText(c.text);
    EXPECT_EQ(options.GetSaveMode(), c.mode);
  }
  // Going back to text, any mode other than 1 reads as Save All Runs.
  for (int mode : {0, 2, -1}) {
    SimDataOptions options;
    options.SetSaveMode(mode);
    EXPECT_EQ(options.GetSaveModeText(), "Save All Runs");
  }
  SimDataOptions none;
  none.SetSaveMode(1);
  EXPECT_EQ(none.GetSaveModeText(), "Save None");
  EXPECT_EQ(SimDataOptions().GetFilterNodes(), 0);
}

TEST(PropertyMap, DefaultEntryIsAnUnsetOtherPart) {
  CQXPropertyMap entry;
  // Kind 3 is the same number GetPartTypeIndex gives for other.
  EXPECT_EQ(entry.GetKind(), 3);
  EXPECT_EQ(entry.GetSelected(), 0);
  EXPECT_EQ(entry.GetRefDes(), "");
  EXPECT_EQ(entry.GetParamName(), "");
  EXPECT_EQ(entry.GetMinText(), "");
  EXPECT_EQ(entry.GetMaxText(), "");
  EXPECT_EQ(entry.GetOriginalText(), "");
  EXPECT_EQ(entry.GetSweepTypeText(), "");
}

TEST(PropertyMap, AssignmentCopiesEveryField) {
  CQXPropertyMap source;
  source.SetSelected(1);
  source.SetRefDes("R1");
  source.SetParamName(std::string("Value"));
  source.SetMin("1k");
  source.SetMax("10k");
  source.SetOriginal("4.7kOhm");
  source.SetKind(0);
  source.SetSweepTypeText("Linear");
  source.SetSweepValuesText("Start:1k,End:10k,Step:1k");

  CQXPropertyMap target;
  target = source;
  EXPECT_EQ(target.GetSelected(), 1);
  EXPECT_EQ(target.GetRefDes(), "R1");
  EXPECT_EQ(target.GetParamName(), "Value");
  EXPECT_EQ(target.GetMinText(), source.GetMinText());
  EXPECT_EQ(target.GetMaxText(), source.GetMaxText());
  // The original comes back as 4.70000000000000kOhm, with fourteen significant digits and the unit
  // kept, not as the 4.7kOhm that was set. The min and max texts are only compared with the
  // source's.
  EXPECT_EQ(target.GetOriginalText(), "4.70000000000000kOhm");
  EXPECT_EQ(target.GetKind(), 0);
  EXPECT_EQ(target.GetSweepTypeText(), "Linear");
  EXPECT_EQ(target.GetSweepValuesText(), "Start:1k,End:10k,Step:1k");
  // The copy constructor is checked as well as assignment, using the sweep values text.
  const CQXPropertyMap copy(source);
  EXPECT_EQ(copy.GetSweepValuesText(), source.GetSweepValuesText());
}

TEST(Profile, DefaultHasNoKind) {
  CQXProfile profile;
  // A default profile is QX_PROFILE_NOT_SET, which matches none of the three analysis kinds.
  EXPECT_EQ(profile.GetKind(), QX_PROFILE_NOT_SET);
  for (int kind : {QX_PROFILE_TRANSIENT, QX_PROFILE_AC, QX_PROFILE_DC}) EXPECT_NE(profile.GetKind(), kind);
  EXPECT_EQ(profile.GetName(), "");
  EXPECT_EQ(profile.GetExtraText(), "");
}

TEST(Profile, CopyKeepsTextsAndKind) {
  CQXProfile profile;
  profile.SetName(std::string("design_tran"));
  profile.SetProfileName(std::string("Tran"));
  profile.SetProfilePath(std::string("/p/tran.sim"));
  profile.SetVistelName(std::string("viewer"));
  profile.SetExtraText(std::string("V1"));
  profile.SetKind(QX_PROFILE_DC);
  const CQXProfile copy(profile);
  EXPECT_EQ(copy.GetName(), "design_tran");
  // Only the profile name comes back lowercased (Tran as tran); the other texts keep their case.
  EXPECT_EQ(copy.GetProfileName(), "tran");
  EXPECT_EQ(copy.GetProfilePath(), "/p/tran.sim");
  EXPECT_EQ(copy.GetVistelName(), "viewer");
  EXPECT_EQ(copy.GetExtraText(), "V1");
  EXPECT_EQ(copy.GetKind(), QX_PROFILE_DC);
}

TEST(GraphPoint, DefaultIsOneOne) {
  const CQXGraphPoint point;
  // The default point is (1, 1), not the origin.
  EXPECT_EQ(point.GetX(), 1.0);
  EXPECT_EQ(point.GetY(), 1.0);
}

TEST(Message, CodeAndText) {
  // A default message carries 1024, the records' ok code, and has no text.
  EXPECT_EQ(CQXMessage().GetCode(), 1024);
  EXPECT_EQ(CQXMessage().GetText(), "");
  const CQXMessage loaded(4096, 2300u);
  EXPECT_EQ(loaded.GetCode(), 4096);
  EXPECT_EQ(loaded.GetText(), "Okay");
  const CQXMessage copied(8192, "Simulation failed");
  CQXMessage assigned;
  // Assignment copies both the code and the text.
  assigned = copied;
  EXPECT_EQ(assigned.GetCode(), 8192);
  EXPECT_EQ(assigned.GetText(), "Simulation failed");
}

}  // namespace
