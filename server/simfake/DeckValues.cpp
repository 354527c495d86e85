/*
 * Turns a job's deck into a Design by dropping its save, option, analysis and end lines and
 * handing the rest to Design::Read as the only file it may load.
 */
#include "server/simfake/DeckValues.h"

#include <sstream>

namespace corvant::server {

namespace {

bool IsRunStatement(const std::string& line) {
  static const char* const kRunWords[] = {".save", ".tran", ".ac", ".dc", ".op", ".options", ".option",
                                          ".temp", ".ic", ".nodeset", ".end"};
  std::string word;
  // The first word runs up to the first space or tab and is lower-cased, so ".TRAN" counts as a
  // run line. A line starting with whitespace yields an empty word and is kept.
  for (char c : line) {
    if (c == ' ' || c == '\t') break;
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const char* run : kRunWords) {
    if (word == run) return true;
  }
  return false;
}

}  // namespace

bool ReadDeckDesign(const SimJob& job, Design& design, std::string& error) {
  std::istringstream in(job.deck);
  std::string statements;
  for (std::string line; std::getline(in, line);) {
    if (!IsRunStatement(line)) statements += line + '\n';
  }
  const std::filesystem::path deckPath = "deck.cir";
  auto loader = [&](const std::filesystem::path& file, std::string& text, std::string& loadError) {
    // Only the deck's own name is served; any other file the statements ask for fails the read.
    if (file.filename() != deckPath) {
      loadError = "a deck includes no files";
      return false;
    }
    text = statements;
    return true;
  };
  return design.Read(deckPath, loader, error);
}

}  // namespace corvant::server
