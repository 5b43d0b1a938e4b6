#pragma once

// A scoped temporary folder, made the working directory, for the tests that run the
// real platform layer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "base/run_error.h"
#include "platform/path_inspector.h"
#include "platform/platform.h"
#include "support/raised_code.h"

namespace solvarin {

class SystemPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("solvarin-test-" + std::to_string(random()) + std::to_string(random()));
    ASSERT_TRUE(std::filesystem::create_directory(root_));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    platform_->closeAllFiles();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  static void write(const std::filesystem::path& path, const std::string& contents) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
  }
  static std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Reads in small pieces, so that several reads are needed.
  std::string readAll(const std::string& path) {
    const FileHandle file = platform_->openForReading(path);
    std::string text;
    char buffer[7];
    while (const std::size_t count = platform_->readBytes(file, buffer, sizeof buffer)) {
      text.append(buffer, count);
    }
    platform_->closeFile(file);
    return text;
  }
  void create(const std::string& path, const std::string& contents) {
    const FileHandle file = platform_->createForWriting(path);
    platform_->writeBytes(file, contents);
    platform_->closeFile(file);
  }
  // The run-error code of creating the path, or of opening it and reading a byte
  // (a directory may fail at either); 0 when that works.
  int openCode(const std::string& path, bool forWriting) {
    return testing::raisedCode([&] {
             if (forWriting) {
               platform_->createForWriting(path);
             } else {
               char byte = 0;
               platform_->readBytes(platform_->openForReading(path), &byte, 1);
             }
           })
        .value_or(0);
  }

  std::filesystem::path root_;
  std::filesystem::path previous_;
  std::unique_ptr<Platform> platform_ = makeSystemPlatform();
  PathInspector& inspector_ = systemPathInspector();
};

}  // namespace solvarin
