// The help pages as the build installs them: the topic map leads to pages
// and places that exist, every link of the guide leads somewhere, every page
// can be reached from the guide's first page, and the pages name no other
// program's maker or product.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>

#include "help/tests/HelpPages.h"
#include "platform/testing/Sandbox.h"

namespace corvant::help::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) { return corvant::testing::ReadFile(path); }

// The page a link leads to (relative to the help folder) and its place.
std::pair<std::string, std::string> Target(const std::string& fromPage, const std::string& link) {
  const std::size_t hash = link.find('#');
  const std::string file = link.substr(0, hash);
  const std::string place = hash == std::string::npos ? std::string() : link.substr(hash + 1);
  if (file.empty()) return {fromPage, place};
  const fs::path joined = (fs::path(fromPage).parent_path() / file).lexically_normal();
  return {joined.generic_string(), place};
}

TEST(HelpPages, TheBuildInstallsEveryPageBesideThePrograms) {
  const std::vector<std::string> sources = PageNames(HelpSources());
  ASSERT_FALSE(sources.empty());
  for (const std::string& page : sources) {
    ASSERT_TRUE(fs::is_regular_file(InstalledHelp() / page)) << page;
    EXPECT_EQ(Read(InstalledHelp() / page), Read(HelpSources() / page)) << page;
  }
  EXPECT_EQ(Read(InstalledHelp() / "topics.map"), Read(HelpSources() / "topics.map"));
}

TEST(HelpPages, EveryTopicOfTheMapIsAPageAndAPlaceOnIt) {
  const std::map<int, Topic> topics = ReadTopicMap(InstalledHelp());
  ASSERT_TRUE(topics.count(50)) << "the home page";
  for (const auto& [id, topic] : topics) {
    const fs::path page = InstalledHelp() / topic.page;
    ASSERT_TRUE(fs::is_regular_file(page)) << id << ": " << topic.page;
    if (!topic.anchor.empty()) {
      EXPECT_TRUE(AnchorsOf(Read(page)).count(topic.anchor)) << id << ": " << topic.anchor;
    }
  }
}

TEST(HelpPages, EveryLinkLeadsToAPageAndAPlaceAndEveryPageCanBeReachedFromTheFirst) {
  const std::set<std::string> pages = [] {
    const std::vector<std::string> names = PageNames(InstalledHelp());
    return std::set<std::string>(names.begin(), names.end());
  }();
  std::set<std::string> reached;
  std::deque<std::string> next{"tvrug/tvr_firstpage.html"};
  while (!next.empty()) {
    const std::string page = next.front();
    next.pop_front();
    if (!reached.insert(page).second) continue;
    const std::string html = Read(InstalledHelp() / page);
    for (const std::string& link : LinksOf(html)) {
      EXPECT_EQ(link.find(':'), std::string::npos) << page << " links outside the help: " << link;
      const auto [target, place] = Target(page, link);
      ASSERT_TRUE(pages.count(target)) << page << " links to " << link;
      if (!place.empty()) {
        EXPECT_TRUE(AnchorsOf(Read(InstalledHelp() / target)).count(place)) << page << ": " << link;
      }
      next.push_back(target);
    }
  }
  for (const std::string& page : pages) EXPECT_TRUE(reached.count(page)) << page << " cannot be reached";
}

TEST(HelpPages, ThePagesNameNoOtherMakersProducts) {
  // The program's own earlier names and its makers' stay out of the guide,
  // but for the window texts that still carry the simulator's name, which
  // the guide quotes to explain them.
  const char* const windowTexts[] = {"Troubleshoot in Tevra", "View [Run #n] in Tevra", "Failed to connect to Tevra.",
                                     "Import Tevra Optimizer Data",
                                     "Click here to import a measurement created within Tevra..."};
  for (const std::string& page : PageNames(InstalledHelp())) {
    // Blanks and line ends alike, as a browser shows them.
    const std::string shown = PlainText(Read(InstalledHelp() / page));
    std::string text;
    for (char c : shown) {
      const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
      if (!blank || text.empty() || text.back() != ' ') text += blank ? ' ' : c;
    }
    for (const std::string quoted : windowTexts)
      for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at))
        text.erase(at, quoted.size());
    for (const char* name : {"Tevra", "tevra", "Kelvo", "kelvo", "Norvane", "norvane"})
      EXPECT_EQ(text.find(name), std::string::npos) << page << " names " << name;
  }
}

}  // namespace
}  // namespace corvant::help::testing
