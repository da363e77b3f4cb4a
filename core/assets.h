// The common pictures and sounds, loaded once by the loading screen and
// kept for the whole run. Handle arrays are named after their file stems.
// The weapons' own pictures are the player layer's (player/weapons.h).
#pragma once

#include "platform/platform.h"

extern ImageHandle splashImage;     // maker's logo on the loading screen
extern ImageHandle areaall[6];      // area-name banners, one per area 0-5
extern ImageHandle face[1];         // lives icon
extern ImageHandle fontm[43];       // 32x32 glyphs: 0-25 A-Z, 32 minus, 33-42 digits
extern ImageHandle fontb[43];       // 64x64 glyphs, same layout
extern ImageHandle jda[8];          // player slash and spread, enemy blades and bolts
extern ImageHandle attack[6];       // hit burst of shots
extern ImageHandle boom[25];        // enemy death explosion
extern ImageHandle lifeb[2];        // life bar: 0 current, 1 maximum
extern ImageHandle lifem[2];        // small life bar of the save-slot rows
extern ImageHandle lifeCells[60];   // lifeia 0-19, lifeib 20-39, lifeic 40-59
extern ImageHandle khaneall[3];     // wing icons by level
extern ImageHandle coinCells[60];   // coin1 0-19, coin2 20-39, coin3 40-59
extern ImageHandle tama[32];        // enemy projectiles 16x16
extern ImageHandle tamab[16];       // enemy projectiles 32x32
extern ImageHandle haritt[3];       // spike blocks
extern ImageHandle yajiallt[20];    // arrow signs
extern ImageHandle acoall[256];     // every pose of the player
extern ImageHandle waterImage;      // water overlay
extern ImageHandle titlePicture;    // picture on the title screen

extern SoundHandle decideSound;     // "se\senntaku.wav": menu confirm
extern SoundHandle selectSound;     // "se\select.wav": menu cursor move
extern SoundHandle cancelSound;     // "se\cancel.wav": menu back, pause
extern SoundHandle js1b, js2a, js3b, js4b, js5b;     // weapon shots
extern SoundHandle js6b, js7b, js11b, js14b, js16b;  // hits on enemies
extern SoundHandle js8b;            // the player is hurt
extern SoundHandle js9b;            // coin
extern SoundHandle js10b;           // heart
extern SoundHandle js12b;           // extra life
extern SoundHandle js13b;           // weapon change
extern SoundHandle js15b;           // death
extern SoundHandle js17b;           // life-up
extern SoundHandle js18b;           // weapon item or wing
extern SoundHandle gameoverSound;   // "se\gameover.wav"
