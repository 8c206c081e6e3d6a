#pragma once
// Levels for the solver's tests: an ASCII picture written as a level file in
// a scratch folder of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/asciilevel.h"

class SolverFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vardelo-solver-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::filesystem::path write(const levelfile::LevelData& level, const std::string& stem = "t") {
    auto path = root / (stem + ".level");
    testlevel::write(path, level);
    return path;
  }

  std::filesystem::path root;
};
