// Small files that must survive crashes and full disks: saves, the key
// configuration and settings. Plain file-descriptor calls (the system's own
// steps behind platform/os.h), so that every step can fail on its own and be
// reported by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum class ReadOutcome {
  Missing,     // no file of that name
  Unreadable,  // there is something, but it cannot be read (reason given)
  Read,        // *size bytes were read
};

// Reads a regular file of at most capacity bytes; a longer file reads as
// capacity + 1 bytes when the buffer has room for them, so callers can tell it
// is too long. Never blocks on a FIFO or a device.
ReadOutcome ReadSmallFile(const std::string& path, uint8_t* buffer, size_t capacity,
                          size_t* size, std::string* reason);

// The temporary file a write of path goes through: named after path and the
// process, so no other program's temporary is ever taken or removed.
std::string TemporaryPathFor(const std::string& path);

// Writes TemporaryPathFor(path), flushes it to the disk, renames it over path and flushes
// the folder, so path holds the old bytes or the new ones, never a mix, and
// the rename itself survives a power cut. Returns true when the new bytes are
// in place; *failure names the step that failed and why (it can be set even
// on success, when only the folder could not be flushed).
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string* failure);

// Renames from to to unless to exists (never replacing a file). Returns
// false with errno set (EEXIST when to is taken).
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// Flushes the folder holding path, so that renames in it survive a power cut
// (in a web page: reach the browser's storage). False with the reason.
bool FlushFolderOf(const std::string& path, std::string* failure);

// Moves a damaged file out of the way as path + suffix, or path + suffix +
// "2" ... up to `most` copies, never over an earlier copy. Returns true with
// the name it took, or false with the reason it stays where it is.
bool MoveAsideNumbered(const std::string& path, const char* suffix, int most, std::string* kept,
                       std::string* why);

// Removes the temporaries that a crash mid-save left in folder: regular files
// named like one of the game's own files plus ".tmp" (and a process number).
// Only the copy of the game that holds the folder's lock may call it.
void RemoveStaleTemporaries(const std::string& folder);

// Closes an output the run wrote as it went (a trace, a record). When any
// write or the close failed, says so and removes the file, so that a cut-off
// one never passes for a whole one; returns whether it is whole.
bool FinishOutputFile(std::FILE* file, const std::string& path, const char* what);
