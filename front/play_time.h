// The time played on each save, kept beside the save in a small file of its
// own (timeN.dat: the whole seconds as decimal text and a newline), so that
// the save and start files keep their formats. A missing or damaged time file
// shows no time and loses nothing; the game then counts from the moment it
// was continued.
#pragma once

#include <cstdint>
#include <string>

constexpr int kTimeFileLongest = 16;       // bytes: far beyond any time played
constexpr int64_t kUnknownPlayTime = -1;

extern int64_t slotPlaySeconds[4];  // as the file list shows them; kUnknownPlayTime for none
extern int64_t playMillis;          // the game in play, so far
extern int playTimeCountedAt;       // NowMillis at the frame before, -1 before the first

// The seconds a time file's text holds, or kUnknownPlayTime when it is not one.
int64_t ParsePlayTime(const std::string& text);
// "0:05", "12:34" or "3:02:01" (hours, minutes, seconds).
std::string PlayTimeText(int64_t seconds);

// Reads the four slots' time files (after the slots' saves were read).
void ReadSlotPlayTimes();
// A game begins: a continued one from its slot's time, a new one from zero.
void StartPlayTime(bool continued, int slot);
// One frame of play: the real time since the frame before is added, unless
// the game waited far longer than a frame (away from the window, stalled).
void CountPlayTime();
// Writes the time of the game in play as the slot's time file, through the
// save rules; a failure is reported as a save's is. Returns whether it landed.
bool SavePlayTime(int slot);
