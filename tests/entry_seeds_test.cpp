// The fuzz target's seeds, and the inputs it found worth keeping, through the same check on every
// build, with or without libFuzzer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "entry_check.h"

namespace {

TEST(EntrySeeds, EveryOnePassesTheFuzzCheck) {
  std::vector<std::filesystem::path> pliki;
  for (const auto& plik : std::filesystem::directory_iterator(WIELOMIANY_ZIARNA)) {
    if (plik.is_regular_file()) pliki.push_back(plik.path());
  }
  ASSERT_FALSE(pliki.empty()) << "no seeds in " << WIELOMIANY_ZIARNA;
  for (const std::filesystem::path& plik : pliki) {
    std::ifstream in(plik, std::ios::binary);
    const std::string dane((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sprawdz_wpisywanie(reinterpret_cast<const std::uint8_t*>(dane.data()), dane.size()),
              "")
        << plik.filename().string();
  }
}

}  // namespace
