// Every character sheet: the player, the enemies of all areas, both bosses,
// the spiked blocks and the arrow signs.
#include "characters.h"

void WriteCharacterPictures(const AssetContext& context) {
  WritePlayerPicture(context);
  WriteHallfPictures(context);
  WriteZallfPictures(context);
  WriteWiallfPictures(context);
  WriteBossPicture(context);
  WriteFallfPictures(context);
  WriteWallfPictures(context);
  WriteSallfPictures(context);
  WriteKallfPictures(context);
  WriteRallfPictures(context);
  WriteHazardPictures(context);
}
