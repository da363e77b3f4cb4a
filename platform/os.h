// What differs between the systems the game runs on, as small functions:
// os_posix.cpp serves Linux, os_windows.cpp Windows; CMake picks one.
// Paths are UTF-8 text everywhere in the game; these functions turn them into
// what the system takes. Functions that fail leave errno set.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Called first by main: on Windows, text reaches the terminal the game was
// started from (the game has no console of its own) and argv becomes UTF-8.
void OsStartProcess(int* argc, char*** argv);

// Requests to end the game from outside its window: SIGTERM, SIGINT and SIGHUP
// (a terminal closed) on POSIX systems, the console closed, Ctrl+C or the
// session ending on Windows. Once watched, a request is only noted: the game
// ends at its next frame as when the window closes, saving play first. A
// second request ends the game at once. Before the watch begins (a message
// box of a failed start, say) a request ends the game as the system would.
// Writes past a file-size limit, or into a closed pipe, fail as any failed
// write does instead of killing the game.
void OsWatchQuitRequests();
bool OsQuitRequested();
// Windows only: the game has done its closing save; a console handler that
// waits for it lets the system end the process.
void OsNoteGameEnded();

// A path for std::filesystem from UTF-8 text, and back.
std::filesystem::path OsPath(const std::string& utf8);
std::string OsPathText(const std::filesystem::path& path);

// access() with a UTF-8 path (R_OK, W_OK, X_OK; on Windows a folder can
// always be entered, so X_OK asks nothing more there).
int OsAccess(const std::string& path, int mode);

// fopen with a UTF-8 path; files are always opened as bytes.
std::FILE* OsOpenFile(const std::string& path, const char* mode);

// File descriptors in binary mode: one opened for reading that never blocks
// on a FIFO or a device, and a new or emptied file for writing.
int OsOpenForReading(const std::string& path);
int OsCreateForWriting(const std::string& path);
// Whether an open file is a regular file (not a folder, FIFO or device), and
// its size in bytes; false with errno when the system cannot tell.
bool OsFileFacts(int fd, bool* regular, long long* size);
// Sends a file's written bytes to the disk; 0 or -1.
int OsFlushFile(int fd);
// Makes the renames in a folder survive a power cut; *failure names the step
// that failed. Nothing to do where a rename is written through at once.
bool OsFlushFolder(const std::string& folder, std::string* failure);

// Renames from over to in one step, replacing to when it exists.
bool OsReplaceFile(const std::string& from, const std::string& to);
// Renames from to to unless to exists (never replacing a file); errno is
// EEXIST when to is taken.
bool OsRenameWithoutReplacing(const std::string& from, const std::string& to);
bool OsRemoveFile(const std::string& path);

// Makes a new, empty folder of the user's own in the folder base, named
// PREFIX and a few random letters, and gives its path.
bool OsMakeUniqueFolder(const std::filesystem::path& base, const char* prefix, std::string* path);

// This process's number, for names no other copy of the game picks.
long long OsProcessId();

// A file's size and modification time (nanoseconds; coarser where the
// system keeps less).
bool OsFileStamp(const std::string& path, long long* size, long long* time);

// Sleeps until the steady clock reaches the deadline, waking once: an
// absolute-deadline sleep on Linux, a high-resolution timer on Windows.
void OsSleepUntil(std::chrono::steady_clock::time_point deadline);

// The file of a font with Japanese letters: the system's choice on Linux,
// the font shipped beside the game on Windows; "" when there is none.
std::string OsFindJapaneseFont();
