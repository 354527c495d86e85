// The system's language as the three-letter abbreviation the installation's
// language folders are named by ("ENU", "DEU", ...). The system default
// locale is the one the environment names: LC_ALL, else LC_MESSAGES, else
// LANG ("de_DE.UTF-8").

#include <optional>
#include <string>
#include <string_view>

#include "foundation/ini/SystemLanguage.h"
#include "platform/win32/Environment.h"

namespace {

struct LanguageName {
  std::string_view locale;  // language, or language_territory
  const char* abbreviation;
};

// The more specific name first; a language alone stands for its main country.
constexpr LanguageName kLanguages[] = {
    {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"}, {"en_NZ", "ENZ"}, {"en_IE", "ENI"}, {"en", "ENU"},
    {"de_AT", "DEA"}, {"de_CH", "DES"}, {"de", "DEU"},    {"fr_BE", "FRB"}, {"fr_CA", "FRC"}, {"fr_CH", "FRS"},
    {"fr", "FRA"},    {"it_CH", "ITS"}, {"it", "ITA"},    {"es_MX", "ESM"}, {"es", "ESN"},    {"pt_BR", "PTB"},
    {"pt", "PTG"},    {"nl_BE", "NLB"}, {"nl", "NLD"},    {"zh_TW", "CHT"}, {"zh_HK", "ZHH"}, {"zh", "CHS"},
    {"ja", "JPN"},    {"ko", "KOR"},    {"ru", "RUS"},    {"pl", "PLK"},    {"cs", "CSY"},    {"hu", "HUN"},
    {"sv", "SVE"},    {"da", "DAN"},    {"fi", "FIN"},    {"nb", "NOR"},    {"no", "NOR"},    {"tr", "TRK"},
};

std::optional<std::string> SystemLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = corvant::platform::GetEnv(variable);
    if (value && !value->empty()) return value;
  }
  return std::nullopt;
}

std::optional<std::string> AbbreviationOf(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  for (const auto& language : kLanguages) {
    bool languageOnly = language.locale.find('_') == std::string_view::npos;
    std::string_view compared = languageOnly ? locale.substr(0, locale.find('_')) : locale;
    if (compared == language.locale) return std::string(language.abbreviation);
  }
  return std::nullopt;
}

}  // namespace

std::string GetSystemLanguageAbbrev() {
  auto locale = SystemLocaleName();
  if (!locale) return "ENU";
  return AbbreviationOf(*locale).value_or("ENU");
}

std::string ResourceLanguage(bool localize) { return localize ? GetSystemLanguageAbbrev() : "ENU"; }
