// Every character sheet: the player, the enemies of all areas, both bosses,
// the spiked blocks and the arrow signs, each written by its own file's writer.
#include "characters.h"

#include <map>
#include <string>

// Built on first use: the writers register while the program's statics are
// made, in an order the language leaves open.
static std::map<std::string, CharacterWriter>& Writers() {
  static std::map<std::string, CharacterWriter> writers;
  return writers;
}

CharacterSheetWriter::CharacterSheetWriter(const char* name, CharacterWriter write) {
  Writers()[name] = write;
}

void WriteCharacterPictures(const AssetContext& context) {
  for (const auto& [name, write] : Writers()) write(context);
}
