// The input-script parser takes any text: it either gives changes with
// rising frames that print and parse back to themselves, or an error with a
// reason.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptChange> changes;
  std::string error;
  if (!ParseInputScript(text, &changes, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::string printed;
  for (size_t i = 0; i < changes.size(); ++i) {
    FUZZ_CHECK(changes[i].frame >= 0);
    if (i > 0) FUZZ_CHECK(changes[i].frame > changes[i - 1].frame);
    printed += FormatScriptLine(changes[i].frame, changes[i].word, changes[i].escape) + "\n";
  }
  std::vector<ScriptChange> again;
  FUZZ_CHECK(ParseInputScript(printed, &again, &error));
  FUZZ_CHECK(again.size() == changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    FUZZ_CHECK(again[i].frame == changes[i].frame);
    FUZZ_CHECK(again[i].word == changes[i].word);
    FUZZ_CHECK(again[i].escape == changes[i].escape);
  }
  return 0;
}
