// The game state as JSON, for tests, tools and bug reports, and a digest
// of it per frame for traces.
#pragma once

#include <cstdint>
#include <string>

std::string StateDumpJson();
bool WriteStateDump(const char* path);
uint64_t StateDigest();
bool OpenTrace(const char* path);
bool CloseTrace();  // false: the trace could not be written whole (said, and removed)
