// All of a player's saves in one file, to back them up or to move them to
// another browser: every slot's save, backup, summary and time played,
// config.dat and settings.json. The web page's EXPORT SAVES and IMPORT SAVES use it, and
// --export-saves and --import-saves on Linux and Windows.
//
// The file is text headers around the files' bytes:
//   morvane saves 1
//   NAME SIZE        (then SIZE bytes and a newline, for each file)
//   end
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest saves file taken (a few kilobytes is what the game writes).
constexpr size_t kMostSavesFileBytes = 1 << 20;

// Every save file in the save folder, in the file's form. False with the
// reason when one of them cannot be read.
bool PackSaves(std::vector<uint8_t>* out, std::string* why);
bool ExportSaves(const std::string& path, std::string* why);

// Takes the saves from a saves file. The file is checked whole first (its
// form, each file's name and size, each save by the game's own rules, the
// settings as JSON); one that fails changes nothing and *message says why.
// Otherwise each slot's save in the folder that the file replaces becomes
// that slot's backup, and *message names what was taken.
bool UnpackSaves(const std::vector<uint8_t>& bytes, std::string* message);
bool ImportSaves(const std::string& path, std::string* message);
