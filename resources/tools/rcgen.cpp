// Packs resource files into one bundle and writes it as a C++ source file, so
// the program carries its resources without reading them from disk.
// Usage: rcgen <out.cpp> <out.bundle> {<TYPE> <ID> <FILE>}...

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {
// Binary mode keeps the bytes unchanged; returns false only when the file cannot be opened.
bool ReadAll(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream data;
  data << in.rdbuf();
  out = data.str();
  return true;
}

bool WriteIfChanged(const char* path, const std::string& data) {
  std::string old;
  // Content that is already identical is not rewritten, so the file's modification time stays.
  if (ReadAll(path, old) && old == data) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
  return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
  // Two output paths, then whole triples: argc 6 holds one resource, while argc 5 leaves 2 % 3 and
  // prints the usage.
  if (argc < 3 || (argc - 3) % 3 != 0) {
    std::cerr << "usage: rcgen <out.cpp> <out.bundle> {<TYPE> <ID> <FILE>}...\n";
    return 2;
  }
  std::string bundle = "CORVANT-RESOURCES 1\n";
  for (int i = 3; i < argc; i += 3) {
    std::string data;
    if (!ReadAll(argv[i + 2], data)) {
      std::cerr << "rcgen: cannot read " << argv[i + 2] << "\n";
      return 1;
    }
    // Each record is "TYPE ID SIZE\n", exactly SIZE bytes, then "\n"; the size lets a reader skip
    // data that itself holds newlines, e.g. a 5-byte file as ICON 7 gives "ICON 7 5\n", its 5
    // bytes, "\n".
    bundle += std::string(argv[i]) + " " + argv[i + 1] + " " + std::to_string(data.size()) + "\n";
    bundle += data;
    bundle += "\n";
  }
  std::string source =
      "#include <cstddef>\n"
      "extern \"C\" const std::size_t corvant_builtin_resources_size = " +
      std::to_string(bundle.size()) +
      ";\n"
      "extern \"C\" const unsigned char corvant_builtin_resources[] = {\n";
  char hex[8];
  for (std::size_t i = 0; i < bundle.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%u,", static_cast<unsigned char>(bundle[i]));
    source += hex;
    if (i % 32 == 31) source += "\n";
  }
  // The final 0 ends the list after the last comma; the size constant counts only the bundle, not
  // this byte.
  source += "0};\n";
  if (!WriteIfChanged(argv[1], source) || !WriteIfChanged(argv[2], bundle)) {
    std::cerr << "rcgen: cannot write the output\n";
    return 1;
  }
  return 0;
}
