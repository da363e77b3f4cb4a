// Enemy projectiles: one shared pool of 256.
#pragma once

#include <cstdint>

struct EnemyShot {
  int32_t kind;       // 0-39: sprite and damage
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
void FireEnemyShots(int kind, uint8_t pattern, float x, float y, float speed, float speedStep,
                    float driftY, float driftYStep, float driftX, float driftXStep,
                    float turnRate, float baseAngle, int spread, float angleOffset, int count);
int EnemyShotDamage(int kind);  // to the player, by kind and difficulty
void UpdateEnemyShots();
void DrawEnemyShots();
void FreeAllEnemyShots();  // room change: every record free
