// Enemy projectiles: one shared pool of 256.
#pragma once

#include <cstdint>

// EnemyShot.kind: a family's first kind plus a number within the family (a
// colour or a weight); the kind picks the picture and the damage.
enum ShotKind : int32_t {
  ShotOrb = 0,      // 0-3: small orbs
  ShotDart = 4,     // 4-7: pointed shots, turned along their flight
  ShotBigOrb = 10,  // 10-13: large orbs (damage up to 19)
  ShotBlade = 20,   // 20-25: spinning blades (damage up to 29)
  ShotBolt = 30,    // 30-32: glowing bolts, turned along their flight (damage up to 39)
};

struct EnemyShot {
  int32_t kind;       // ShotKind: sprite and damage
  float x;            // centre x, world pixels
  float y;            // centre y
  float vx;           // horizontal step of the current frame
  float vy;           // vertical step of the current frame
  float speed;        // along angle
  float speedStep;    // added to speed every frame
  float driftY;       // extra vertical velocity
  float driftYStep;   // added to driftY (gravity)
  float driftX;       // extra horizontal velocity
  float driftXStep;   // added to driftX
  float turnRate;     // added to angle, degrees
  float angle;        // degrees, 0 right, 90 down
  uint8_t active;     // 1 in flight
};
static_assert(sizeof(EnemyShot) == 56, "enemy shots are 56 bytes");

extern EnemyShot enemyShots[256];
extern int enemyShotInsertIndex;

float AimAngleToPlayer(float worldX, float y);
// How a volley spreads: an even fan or a random spray, round its base angle
// or round the line to the player.
enum ShotPattern : uint8_t { FanAtAngle = 1, FanAtPlayer = 2, SprayAtAngle = 3, SprayAtPlayer = 4 };

// One volley of enemy projectiles; fields left out are 0.
struct Volley {
  int kind = 0;            // ShotKind: sprite and damage
  uint8_t pattern = 0;     // ShotPattern; any other value fires nothing
  float x = 0, y = 0;      // where the projectiles start, world pixels
  float speed = 0;         // along the angle; the spray draws its own from 0.8 to 1.2 times it
  float speedStep = 0;     // added to the speed every frame
  float driftY = 0;        // extra vertical velocity ...
  float driftYStep = 0;    // ... and what is added to it every frame (gravity)
  float driftX = 0;        // extra horizontal velocity ...
  float driftXStep = 0;    // ... and its growth
  float turnRate = 0;      // degrees added to the angle every frame
  float baseAngle = 0;     // degrees, 0 right, 90 down; the aimed patterns aim instead
  int spread = 0;          // degrees between the shots of a fan; the width of a spray
  float angleOffset = 0;   // degrees added to every angle
  int count = 0;           // projectiles in the volley
};

void FireEnemyShots(const Volley& volley);
int EnemyShotDamage(int kind);  // to the player, by kind and difficulty
void UpdateEnemyShots();
// The projectile overlaps the player's body, its box grown by margin on every
// side (0: the game's own test; the tools look ahead with more).
bool EnemyShotTouchesPlayer(const EnemyShot& s, float margin);
void DrawEnemyShots();
void FreeAllEnemyShots();  // room change: every record free
