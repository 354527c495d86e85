/*
 * Checks the pulls that turn the server's simulation profiles and part data into the program's
 * records. Profile kinds are renumbered, and profiles of other kinds or null entries are dropped.
 * Helpers split profile list texts, classify parts by a kind letter, build property map entries
 * from value texts and reduce save modes to a flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/exchange/ProfileExchange.h"

namespace {

using namespace corvant::model::exchange;

// Each text is derived from the name, so a test can tell which server field lands in which record
// field. Only a DC sweep gets extra text.
CProfileData ServerProfile(const char* name, short kind) {
  CProfileData object;
  object.setName((std::string("/design/") + name).c_str());
  object.setProfileName(name);
  object.setPath((std::string("/design/") + name + ".sim").c_str());
  object.setVistelName((std::string("view-") + name).c_str());
  object.setExtraText(kind == CProfileData::kDcSweep ? "Vin" : "");
  object.setKind(kind);
  return object;
}

TEST(ProfileExchange, TheServersKindsAsTheRecordsNumberThem) {
  struct Case {
    short server;
    int record;
  };
  // Server kinds 1 and 2 swap to 2 and 1, and 0 stays 0. Any value of 3 or more, or a negative
  // one, gives -1.
  for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, -1}, Case{-1, -1}, Case{7, -1}}) {
    SCOPED_TRACE(c.server);
    EXPECT_EQ(ProfileKindFromServer(c.server), c.record);
  }
}

TEST(ProfileExchange, OnlyTransientDcAndAcProfilesAreListed) {
  CProfileData tran = ServerProfile("TRAN", CProfileData::kTransient);
  CProfileData missing = ServerProfile("gone", CProfileData::kOther);
  CProfileData dc = ServerProfile("Sweep", CProfileData::kDcSweep);
  CProfileData ac = ServerProfile("ac", CProfileData::kAc);
  // The null entry and the kOther profile are skipped, which leaves three records in the server's
  // order.
  const std::vector<CQXProfile> profiles = ProfilesFromServer({&tran, &missing, nullptr, &dc, &ac});
  ASSERT_EQ(profiles.size(), 3u);
  EXPECT_EQ(profiles[0].GetName(), "/design/TRAN");
  // Only the profile name is lowercased. The name, path and view name keep TRAN.
  EXPECT_EQ(profiles[0].GetProfileName(), "tran");
  EXPECT_EQ(profiles[0].GetProfilePath(), "/design/TRAN.sim");
  EXPECT_EQ(profiles[0].GetVistelName(), "view-TRAN");
  EXPECT_EQ(profiles[0].GetKind(), QX_PROFILE_TRANSIENT);
  EXPECT_EQ(profiles[1].GetProfileName(), "sweep");
  EXPECT_EQ(profiles[1].GetKind(), QX_PROFILE_DC);
  EXPECT_EQ(profiles[1].GetExtraText(), "Vin");
  EXPECT_EQ(profiles[2].GetKind(), QX_PROFILE_AC);
}

TEST(ProfileExchange, ProfileListsSplitAtEveryDelimiterWithoutEmptyNames) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  // Each of |, ?, * and newline splits the text. Empty pieces from doubled or trailing delimiters
  // are dropped, a space does not split, and null text gives an empty list.
  const Case cases[] = {
      {"tran.sim||ac.sim", {"tran.sim", "ac.sim"}},
      {"a?b*c\nd|", {"a", "b", "c", "d"}},
      {"|||", {}},
      {"", {}},
      {nullptr, {}},
      {"one name", {"one name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(SplitProfileList(c.text), c.names);
  }
}

TEST(ProfileExchange, PartKindsFromTheKindLetter) {
  struct Case {
    const char* letter;
    const char* part;
    int kind;
  };
  // The kind letter matches without case and must be a single letter. P and X both mean a
  // parameter, and an empty, unknown or two-letter code gives other whatever the part name.
  const Case cases[] = {
      {"R", "R1", QX_PART_RESISTOR},     {"c", "C1", QX_PART_CAPACITOR},       {"L", "L3", QX_PART_INDUCTOR},
      {"P", "PARAM", QX_PART_PARAMETER}, {"X", "optparam", QX_PART_PARAMETER}, {"Q", "Q1", QX_PART_OTHER},
      {"", "R7", QX_PART_OTHER},         {"RC", "RC1", QX_PART_OTHER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letter) + " " + c.part);
    EXPECT_EQ(PartKindFromServer(c.letter, c.part), c.kind);
  }
}

TEST(ProfileExchange, APropertyMapEntryTakesValueMinimumAndMaximumInThatOrder) {
  // The first three texts are read as value, minimum and maximum with suffixes applied, so 4.7k is
  // 4700. The later texts do not reach these fields.
  CQXPropertyMap entry =
      PropertyMapEntry("R1", "R", {"4.7k", "1k", "10k", "5", "gauss", "filter.cir:3"}, QX_PART_RESISTOR);
  EXPECT_EQ(entry.GetRefDes(), "R1");
  EXPECT_EQ(entry.GetParamName(), "R");
  EXPECT_DOUBLE_EQ(entry.GetOriginal().GetValue(), 4700.0);
  EXPECT_DOUBLE_EQ(entry.GetMin().GetValue(), 1000.0);
  EXPECT_DOUBLE_EQ(entry.GetMax().GetValue(), 10000.0);
  EXPECT_EQ(entry.GetKind(), QX_PART_RESISTOR);
  EXPECT_EQ(entry.GetSelected(), 0);

  // With a single text, only the value is filled and the maximum text stays empty.
  CQXPropertyMap sparse = PropertyMapEntry("PARAM", "gain", {"2"}, QX_PART_PARAMETER);
  EXPECT_EQ(sparse.GetOriginalText(), "2");
  EXPECT_EQ(sparse.GetMaxText(), "");
}

// Zero is the only mode that maps to 0; 1, 2 and -1 all map to 1.
TEST(ProfileExchange, AnySaveModeButZeroSavesNoRun) {
  EXPECT_EQ(SaveModeFromServer(0), 0);
  for (int mode : {1, 2, -1}) EXPECT_EQ(SaveModeFromServer(mode), 1);
}

}  // namespace
