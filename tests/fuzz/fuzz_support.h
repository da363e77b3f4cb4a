// Shared by the fuzz targets: a headless platform started once, with a
// private save folder and an empty data overlay, and a helper that writes
// the fuzzer's bytes to a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"

inline std::filesystem::path fuzzFolder;

inline void StartHeadlessOnce() {
  if (!fuzzFolder.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "morvane-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  fuzzFolder = pattern;
  std::filesystem::create_directories(fuzzFolder / "saves");
  std::filesystem::create_directories(fuzzFolder / "data");
  platformOptions = PlatformOptions{};
  platformOptions.headless = true;
  platformOptions.saveDir = (fuzzFolder / "saves").string();
  platformOptions.dataDir = (fuzzFolder / "data").string();
  if (!PreparePlatformOptions() || PlatformStartup() != 0) std::abort();
  // The folder goes when the fuzzer exits.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzFolder, ignored);
  });
}

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// A failed check: report it the way the fuzzer reports a crash.
#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__,     \
                   #condition);                                                 \
      std::abort();                                                             \
    }                                                                           \
  } while (0)
