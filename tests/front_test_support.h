// Shared by the front-end tests: save files in the headless run's save folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

inline std::string SaveFile(const std::string& name) { return SavePath(name.c_str()); }

// Removes every slot file, backup, leftover and moved-aside copy.
inline void ClearSaveFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(SaveFolder(), error)) {
    std::string name = entry.path().filename().string();
    // Searching back from position 0 can match only at the start, so file1.dat.damaged2 goes and
    // settings.json stays. remove_all also takes the folders that tests put in a file's place.
    if (name.rfind("file", 0) == 0 || name.rfind("start", 0) == 0 || name.rfind("time", 0) == 0 ||
        name == "config.dat")
      fs::remove_all(entry.path(), error);
  }
}

// A file that is missing or cannot be opened reads as empty; use Exists to tell the difference.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    // An int keeps the byte 0xFF distinct from EOF.
    int c;
    while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
  }
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // Failure is silent, so a test notices it only through later checks.
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Also true for a folder of that name.
inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }
