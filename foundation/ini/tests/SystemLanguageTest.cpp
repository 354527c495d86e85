// The system's language and the message-catalog folder it picks.

#include <gtest/gtest.h>

#include <string>

#include "foundation/ini/MessageCatalogDir.h"
#include "foundation/ini/SystemLanguage.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::environment::testing {
namespace {

using corvant::platform::SetEnv;

class LanguageFoldersTest : public EnvironmentSandbox {};

TEST_F(LanguageFoldersTest, TheLanguageComesFromTheLocaleTheEnvironmentNames) {
  struct Case {
    const char* lang;
    const char* abbreviation;
  };
  // The language and region before any '.' or '@' pick the abbreviation, so "de_AT" gives "DEA"
  // rather than "DEU". "C", "POSIX" and unknown locales give "ENU".
  for (const Case& c : {Case{"de_DE.UTF-8", "DEU"}, Case{"de_AT", "DEA"}, Case{"en_GB.UTF-8", "ENG"},
                        Case{"en_US.UTF-8", "ENU"}, Case{"fr_CA@euro", "FRC"}, Case{"ja_JP.eucJP", "JPN"},
                        Case{"zh_TW", "CHT"}, Case{"C", "ENU"}, Case{"POSIX", "ENU"}, Case{"xx_YY", "ENU"}}) {
    SetEnv("LANG", c.lang);
    EXPECT_EQ(GetSystemLanguageAbbrev(), c.abbreviation) << c.lang;
  }
  // LC_MESSAGES wins over LANG, and LC_ALL wins over both.
  SetEnv("LC_MESSAGES", "it_IT");
  EXPECT_EQ(GetSystemLanguageAbbrev(), "ITA");
  SetEnv("LC_ALL", "sv_SE");
  EXPECT_EQ(GetSystemLanguageAbbrev(), "SVE");
  // With none of the three set, the result falls back to "ENU".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) platform::UnsetEnv(name);
  EXPECT_EQ(GetSystemLanguageAbbrev(), "ENU");
}

TEST_F(LanguageFoldersTest, TheCatalogFolderIsTheLanguagesOrEnglish) {
  SetEnv("LANG", "de_DE");
  const std::string base = Root() + "/share/Kelvo/XMR/";
  // The language is DEU, but with no DEU folder installed the ENU folder is given. Once a file
  // exists under DEU, that folder is used. With localisation off, the result is always ENU.
  EXPECT_EQ(GetMessageCatalogDir(true), base + "ENU");
  Install("share/Kelvo/XMR/DEU/catalog.xml", "");
  EXPECT_EQ(GetMessageCatalogDir(true), base + "DEU");
  EXPECT_EQ(GetMessageCatalogDir(false), base + "ENU");
  NoInstallRoot();
  // Without an installation root there is no base folder, and only the abbreviation is returned.
  EXPECT_EQ(GetMessageCatalogDir(true), "ENU");
}

}  // namespace
}  // namespace corvant::environment::testing
