// One file with every save (front/save_transfer.h says its form).
#include "front/save_transfer.h"

#include <cstring>
#include <map>

#include "front/key_config.h"
#include "front/play_time.h"
#include "front/saves.h"
#include "platform/file_io.h"
#include "platform/platform.h"
#include "platform/settings.h"

namespace {

// Bundles the save folder's files into one file and takes them back. On the way out, PackSaves
// gathers the files that exist and ExportSaves writes the result. On the way in, ImportSaves reads
// the bundle and UnpackSaves passes it through Parse into a map by name, then each entry through
// Refusal, and only then writes to the folder. Both directions share SaveFileNames, which settles
// the names accepted and the order of writing.
constexpr const char* kHeader = "morvane saves 1\n";
constexpr const char* kEnd = "end\n";
constexpr int kSlots = 4;
constexpr const char* kKeyConfigFile = "config.dat";

// The files a saves file may hold, in the order it holds them.
std::vector<std::string> SaveFileNames() {
  std::vector<std::string> names;
  for (int slot = 1; slot <= kSlots; ++slot) {
    std::string n = std::to_string(slot);
    names.push_back("file" + n + ".dat");
    names.push_back("file" + n + ".dat.bak");
    names.push_back("start" + n + ".dat");
    names.push_back("time" + n + ".dat");
  }
  names.push_back(kKeyConfigFile);
  names.push_back(kSettingsFile);
  return names;
}

bool IsSoundSaveFile(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != static_cast<size_t>(kSaveFileSize)) return false;
  SaveRecord record;
  DecodeSaveRecord(bytes.data(), &record);
  // This may change the decoded record, but that is a local copy: the bytes that get written stay
  // as they came.
  return TakeLoadedRecord(&record);  // as the loader takes it
}

// Why a file may not be taken ("" when it may), by the rules the game reads
// it by.
std::string Refusal(const std::string& name, const std::vector<uint8_t>& bytes) {
  // The prefix matches both "file1.dat" and "file1.dat.bak", so a backup must pass the same checks
  // as a save.
  if (name.rfind("file", 0) == 0) {
    if (bytes.size() != static_cast<size_t>(kSaveFileSize))
      return name + " is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kSaveFileSize);
    return IsSoundSaveFile(bytes) ? "" : name + " holds values the game never saves";
  }
  if (name.rfind("start", 0) == 0) {
    return bytes.size() == static_cast<size_t>(kStartFileSize)
               ? ""
               : name + " is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kStartFileSize);
  }
  if (name.rfind("time", 0) == 0) {
    return ParsePlayTime(std::string(bytes.begin(), bytes.end())) != kUnknownPlayTime
               ? ""
               : name + " holds no time played";
  }
  if (name == kKeyConfigFile) {
    return bytes.size() == static_cast<size_t>(kKeyConfigSize)
               ? ""
               : name + " is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kKeyConfigSize);
  }
  // Parse lets through known names only, so what reaches this point is the settings file. Only a
  // failed parse refuses it; entries in problems do not.
  Settings settings;
  std::string why;
  std::vector<std::string> problems;
  if (!ParseSettings(std::string(bytes.begin(), bytes.end()), &settings, &why, &problems))
    return name + ": " + why;
  return "";
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes, std::string* why) {
  // One byte over the limit, so that a file too large can be told from one that just fits; Parse
  // refuses the longer size.
  bytes->assign(kMostSavesFileBytes + 1, 0);
  size_t got = 0;
  std::string reason;
  switch (ReadSmallFile(path, bytes->data(), bytes->size(), &got, &reason)) {
    case ReadOutcome::Missing: *why = "there is no " + path; return false;
    case ReadOutcome::Unreadable: *why = "cannot read " + path + " (" + reason + ")"; return false;
    case ReadOutcome::Read: break;
  }
  bytes->resize(got);
  return true;
}

// The files of a saves file by name; false with the reason for a file that
// is not one.
bool Parse(const std::vector<uint8_t>& bytes, std::map<std::string, std::vector<uint8_t>>* files,
           std::string* why) {
  if (bytes.size() > kMostSavesFileBytes) {
    *why = "it is larger than any saves file the game writes";
    return false;
  }
  std::string text(bytes.begin(), bytes.end());
  size_t at = std::strlen(kHeader);
  if (text.compare(0, at, kHeader) != 0) {
    *why = "it is not a saves file of this game";
    return false;
  }
  const std::vector<std::string> known = SaveFileNames();
  // The rest of the text must be exactly the end line, so bytes after it are not accepted. The
  // offset never passes the end of the text, which compare needs in order not to throw.
  while (text.compare(at, std::string::npos, kEnd) != 0) {
    size_t space = text.find(' ', at), line = text.find('\n', at);
    // A space beyond the newline belongs to a later line, which means this one has no size.
    if (space == std::string::npos || line == std::string::npos || space > line) {
      *why = "it is cut off or damaged";
      return false;
    }
    std::string name = text.substr(at, space - at), size = text.substr(space + 1, line - space - 1);
    bool known_name = false;
    for (const std::string& k : known) known_name = known_name || k == name;
    // A name from the bundle later becomes a path in the save folder, so it must equal a known one
    // exactly. A name given twice is refused too.
    if (!known_name || files->count(name)) {
      *why = "it holds a file the game does not keep: " + name.substr(0, 40);
      return false;
    }
    // At most seven digits keeps stoul from throwing and the sums below from overflowing.
    if (size.empty() || size.size() > 7 || size.find_first_not_of("0123456789") != std::string::npos) {
      *why = "the size of " + name + " is damaged";
      return false;
    }
    size_t length = std::stoul(size), start = line + 1;
    // The length is checked before the closing newline is looked at, so the index stays inside the
    // text. With "time1.dat 2\n5\n\n" right after the 16-byte header, start is 28, the contents
    // are bytes 28 and 29, the newline is at 30 and the next entry begins at 31.
    if (start + length + 1 > text.size() || text[start + length] != '\n') {
      *why = "it is cut off or damaged at " + name;
      return false;
    }
    (*files)[name] = std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + start + length);
    at = start + length + 1;
  }
  return true;
}

}  // namespace

bool PackSaves(std::vector<uint8_t>* out, std::string* why) {
  std::string text = kHeader;
  for (const std::string& name : SaveFileNames()) {
    std::vector<uint8_t> bytes;
    std::string path = SavePath(name.c_str()), reason;
    if (!ReadWhole(path, &bytes, &reason)) {
      // A missing file is simply left out, while an unreadable one stops the packing. The two are
      // told apart by the wording ReadWhole gives, so that text and this test must change
      // together.
      if (reason.rfind("there is no", 0) == 0) continue;
      *why = reason;
      return false;
    }
    text += name + " " + std::to_string(bytes.size()) + "\n";
    text.append(bytes.begin(), bytes.end());
    text += "\n";
  }
  text += kEnd;
  out->assign(text.begin(), text.end());
  return true;
}

bool ExportSaves(const std::string& path, std::string* why) {
  std::vector<uint8_t> bytes;
  if (!PackSaves(&bytes, why)) return false;
  std::string failure;
  if (WriteFileAtomically(path, bytes.data(), bytes.size(), &failure)) return true;
  *why = "cannot write " + path + ": " + failure;
  return false;
}

bool UnpackSaves(const std::vector<uint8_t>& bytes, std::string* message) {
  std::map<std::string, std::vector<uint8_t>> files;
  std::string why;
  if (!Parse(bytes, &files, &why)) {
    *message = "NOT IMPORTED: " + why + "; nothing was changed";
    return false;
  }
  if (files.empty()) {
    *message = "NOT IMPORTED: the file holds no saves; nothing was changed";
    return false;
  }
  // Every entry is checked before the first write, so one bad file keeps all the others out as
  // well.
  for (const auto& [name, contents] : files) {
    std::string refusal = Refusal(name, contents);
    if (!refusal.empty()) {
      *message = "NOT IMPORTED: " + refusal + "; nothing was changed";
      return false;
    }
  }
  // A slot's save that the file replaces is kept as the slot's backup (the
  // file's own backup is taken only where no save is pushed out).
  for (int slot = 1; slot <= kSlots; ++slot) {
    std::string save = "file" + std::to_string(slot) + ".dat";
    if (!files.count(save)) continue;
    std::vector<uint8_t> current;
    std::string unread;
    // When the current save is missing, unreadable or unsound, the bundle's own backup, if it has
    // one, stays in the map. A sound current save takes that place instead.
    if (ReadWhole(SavePath(save.c_str()), &current, &unread) && IsSoundSaveFile(current))
      files[save + ".bak"] = current;
  }
  std::string taken;
  // Walks the fixed list rather than the map, so each slot's save is written before its backup,
  // start and time files.
  for (const std::string& name : SaveFileNames()) {
    if (!files.count(name)) continue;
    const std::vector<uint8_t>& contents = files[name];
    std::string failure;
    // Each file is replaced on its own and nothing is rolled back: after a failure the earlier
    // ones stay, and the message lists them.
    if (!WriteFileAtomically(SavePath(name.c_str()), contents.data(), contents.size(), &failure)) {
      *message = "IMPORT STOPPED: cannot write " + name + " (" + failure + ")" +
                 (taken.empty() ? "; nothing was changed" : "; taken before it:" + taken);
      return false;
    }
    taken += " " + name;
  }
  *message = "IMPORTED:" + taken;
  return true;
}

bool ImportSaves(const std::string& path, std::string* message) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadWhole(path, &bytes, &why)) {
    *message = "NOT IMPORTED: " + why + "; nothing was changed";
    return false;
  }
  return UnpackSaves(bytes, message);
}
