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
