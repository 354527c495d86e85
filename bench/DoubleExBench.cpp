// How fast engineering numbers are read and printed, next to the runtime's
// own conversions: a grid sort parses every cell's text and every refresh
// formats every value, so each benchmark runs over a million mixed texts.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "foundation/types/DoubleEx.h"

namespace {

// Each benchmark walks all kCount items per iteration, and Finish reports items as iterations
// times this count.
constexpr std::size_t kCount = 1'000'000;

// The three vectors run in step by index. values is parsed once while the corpus is built, so the
// formatting benchmarks time no parsing.
struct Corpus {
  std::vector<std::string> texts;    // "4.7k", "22u", "1.5meg", "10kOhm", "3.3", ...
  std::vector<std::string> numbers;  // the number of each text alone: "4.7", "22", ...
  std::vector<doubleEx> values;      // each text parsed, as grids hold them
};

// A whole number below n.
std::size_t Below(std::mt19937_64& random, std::size_t n) { return static_cast<std::size_t>(random() % n); }

// Gives a whole part from 1 to 999; half the time it adds a fraction of 0 to 999, with no zero
// padding; one time in ten it adds "e-3". For example 47, then 125, then the exponent gives
// "47.125e-3".
std::string RandomNumber(std::mt19937_64& random) {
  std::string number = std::to_string(1 + Below(random, 999));
  if (Below(random, 2) == 0) {
    number += '.';
    number += std::to_string(Below(random, 1000));
  }
  if (Below(random, 10) == 0) number += "e-3";
  return number;
}

Corpus MakeCorpus() {
  // The repeated empty entries weight the draw toward bare numbers: 2 of 12 suffixes and 4 of 8
  // units are empty.
  static const char* const kSuffixes[] = {"", "", "k", "u", "meg", "n", "p", "m", "MEG", "mil", "g", "f"};
  static const char* const kUnits[] = {"", "", "", "", "Ohm", "F", "Hz", "V"};
  // A fixed seed gives every run and every benchmark the same texts.
  std::mt19937_64 random(2024);
  Corpus corpus;
  corpus.texts.reserve(kCount);
  corpus.numbers.reserve(kCount);
  corpus.values.reserve(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    std::string number = RandomNumber(random);
    std::string text = number + kSuffixes[Below(random, std::size(kSuffixes))] +
                       kUnits[Below(random, std::size(kUnits))];
    // Parsed before text is moved into the vector, since c_str() must point at live data.
    corpus.values.emplace_back(text.c_str(), 14, false);
    corpus.texts.push_back(std::move(text));
    corpus.numbers.push_back(std::move(number));
  }
  return corpus;
}

// Built on first use and shared by all the benchmarks. Each benchmark calls it before its timed
// loop, so building the corpus is never timed.
const Corpus& TheCorpus() {
  static const Corpus corpus = MakeCorpus();
  return corpus;
}

void Finish(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_Parse(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  // One object is reused, so no construction falls inside the timed loop.
  doubleEx number(0.0, 14, false);
  for (auto _ : state) {
    for (const std::string& text : corpus.texts) {
      number.Parse(text.c_str());
      benchmark::DoNotOptimize(number.GetValue());
    }
  }
  Finish(state);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_FromCharsNumbers(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const std::string& number : corpus.numbers) {
      double value = 0.0;
      // Given the bare number alone, since from_chars reads no suffix or unit.
      std::from_chars(number.data(), number.data() + number.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  Finish(state);
}
BENCHMARK(BM_FromCharsNumbers)->Unit(benchmark::kMillisecond);

void BM_SscanfNumberAndToken(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  char token[1024];
  for (auto _ : state) {
    for (const std::string& text : corpus.texts) {
      double value = 0.0;
      // %lf takes the number and %1023s takes the rest into the 1024-byte token, e.g. "4.7kOhm"
      // gives 4.7 and "kOhm". A text with no suffix leaves token unread.
      benchmark::DoNotOptimize(std::sscanf(text.c_str(), "%lf%1023s", &value, token));
      benchmark::DoNotOptimize(value);
    }
  }
  Finish(state);
}
BENCHMARK(BM_SscanfNumberAndToken)->Unit(benchmark::kMillisecond);

void BM_Format(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  for (auto _ : state) {
    for (const doubleEx& value : corpus.values) {
      // Format returns a new string each call, so its allocation is part of the time.
      std::string text = value.Format();
      benchmark::DoNotOptimize(text.data());
    }
  }
  Finish(state);
}
BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);

void BM_SnprintfGeneral(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  char text[1024];
  for (auto _ : state) {
    for (const doubleEx& value : corpus.values) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.14g", value.GetMantissa()));
    }
  }
  Finish(state);
}
BENCHMARK(BM_SnprintfGeneral)->Unit(benchmark::kMillisecond);

}  // namespace
