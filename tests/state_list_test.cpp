// The state list holds every global of the simulation: each global the game's
// libraries define is listed or said to be no state, and each listed one is
// copied by the snapshot and shown by the dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/snapshot.h"
#include "app/state_dump.h"
#include "app/state_list.h"
#include "tests/play_session.h"

namespace {

using nlohmann::json;

// The layers above the platform: the platform's own state is its snapshot's.
const char* const kSimulationLayers[] = {"core", "world", "player", "enemies", "ui", "front", "app"};

// The writable globals (.bss and .data, not the read-only tables) an archive
// defines, by name without the anonymous namespace.
std::set<std::string> WritableGlobals(const std::string& archive) {
  std::set<std::string> names;
  std::string command = std::string(MORVANE_OBJDUMP) + " -t -C " + archive;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // "ADDRESS FLAGS SECTION\tSIZE NAME"
    size_t tab = text.find('\t');
    if (tab == std::string::npos || text.find(" O ") == std::string::npos) continue;
    std::string section = text.substr(text.rfind(' ', tab) + 1, tab - text.rfind(' ', tab) - 1);
    bool writable = section.rfind(".bss", 0) == 0 ||
                    (section.rfind(".data", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
    if (!writable) continue;
    std::string name = text.substr(text.find(' ', tab) + 1);
    if (name.rfind(".hidden ", 0) == 0) continue;  // the compiler's own
    if (name.rfind("guard variable for ", 0) == 0 || name.rfind("DW.ref.", 0) == 0) continue;
    const std::string anonymous = "(anonymous namespace)::";
    if (name.rfind(anonymous, 0) == 0) name = name.substr(anonymous.size());
    names.insert(name);
  }
  pclose(pipe);
  return names;
}

bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern.size() > 1 && pattern.front() == '*')
    return name.size() >= pattern.size() - 1 &&
           name.compare(name.size() - (pattern.size() - 1), std::string::npos, pattern, 1) == 0;
  if (pattern.size() > 1 && pattern.back() == '*')
    return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  return pattern == name;
}

TEST(StateList, EveryGlobalOfTheGameIsListedOrSaidToBeNoState) {
  std::set<std::string> listed;
  for (const StateGlobal& global : StateGlobals()) listed.insert(global.name);
  int seen = 0;
  for (const char* layer : kSimulationLayers) {
    std::string archive = std::string(MORVANE_LAYER_ARCHIVES) + "/liblayer_" + layer + ".a";
    for (const std::string& name : WritableGlobals(archive)) {
      ++seen;
      if (listed.count(name)) continue;
      bool unlisted = false;
      for (const UnlistedGlobal& rule : UnlistedGlobals()) unlisted = unlisted || Matches(rule.name, name);
      EXPECT_TRUE(unlisted) << layer << " defines " << name
                            << ": give it a row in app/state_list.cpp, or say there why it is no state";
    }
  }
  EXPECT_GT(seen, 100);  // the archives were read
}

// Every listed global, changed in every byte, shows a change at its place in
// the dump (and in the digest when traced), and the snapshot puts it back.
TEST(StateList, EveryListedGlobalIsRestoredAndShown) {
  ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, 400)));
  WarpIntoRoom(23, 2560, 387, 560, true);
  for (int f = 0; f < 300; ++f) RunPlayFrame();

  GameSnapshot before;
  TakeSnapshot(&before);
  const std::string dumped = StateDumpJson();
  const json shown = json::parse(dumped);
  const uint64_t digest = StateDigest();
  for (const StateGlobal& global : StateGlobals()) {
    std::vector<StateBytes> blocks;
    global.bytes(&blocks);
    ASSERT_FALSE(blocks.empty()) << global.name;
    std::vector<std::string> original;
    for (const StateBytes& block : blocks) {
      original.emplace_back(static_cast<const char*>(block.at), block.size);
      // Flipping the lowest bit keeps every flag a flag.
      auto* bytes = static_cast<unsigned char*>(block.at);
      for (size_t i = 0; i < block.size; ++i) bytes[i] ^= 1;
    }
    const json changed = json::parse(StateDumpJson());
    const json::json_pointer key(global.key);
    ASSERT_TRUE(changed.contains(key)) << global.name << " at " << global.key;
    EXPECT_NE(changed.at(key), shown.at(key)) << global.name << " does not show at " << global.key;
    EXPECT_EQ(StateDigest() != digest, global.traced) << global.name;

    RestoreGlobals(before);
    for (size_t b = 0; b < blocks.size(); ++b)
      EXPECT_EQ(std::memcmp(blocks[b].at, original[b].data(), blocks[b].size), 0) << global.name;
    ASSERT_EQ(StateDumpJson(), dumped) << global.name;
  }
  StopPlaySession();
}

}  // namespace
