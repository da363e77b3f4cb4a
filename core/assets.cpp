/*
 * Defines the storage behind the shared picture and sound handles; it holds data only and loads
 * nothing itself.
 */
#include "core/assets.h"


ImageHandle splashImage = -1;
// Static storage starts these elements at 0, not at the -1 of the single handles.
ImageHandle areaall[6], face[1], fontm[43], fontb[43], jda[8], attack[6], boom[25], lifeb[2],
    lifem[2], lifeCells[60], khaneall[3], coinCells[60], tama[32], tamab[16], haritt[3],
    yajiallt[20], acoall[256];
ImageHandle waterImage = -1;
ImageHandle titlePicture = -1;

SoundHandle decideSound = -1, selectSound = -1, cancelSound = -1;
SoundHandle js1b = -1, js2a = -1, js3b = -1, js4b = -1, js5b = -1;
SoundHandle js6b = -1, js7b = -1, js11b = -1, js14b = -1, js16b = -1;
SoundHandle js8b = -1, js9b = -1, js10b = -1, js12b = -1, js13b = -1, js15b = -1, js17b = -1,
            js18b = -1;
SoundHandle gameoverSound = -1;
