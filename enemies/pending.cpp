// Placeholder bodies until the enemies land; their owner deletes this file.
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"

// One array backs every pool: 64 records for the spike blocks plus 20 for each of the other 11
// kinds, 284 in all.
static EnemyRecord records[64 + 11 * 20];
// Rows follow the EnemyKind order, each starting where the previous one ends: haritt holds records
// 20 to 83, so bkallf starts at 84. Resizing one pool shifts every later offset.
EnemyPool enemyPools[kEnemyKindCount] = {
    {records, 20, 0},        {records + 20, 64, 0},  {records + 84, 20, 0},
    {records + 104, 20, 0},  {records + 124, 20, 0}, {records + 144, 20, 0},
    {records + 164, 20, 0},  {records + 184, 20, 0}, {records + 204, 20, 0},
    {records + 224, 20, 0},  {records + 244, 20, 0}, {records + 264, 20, 0}};
const char* const kEnemyKindNames[kEnemyKindCount] = {
    "yajiallt", "haritt", "bkallf", "boss1", "hallf", "sallf",
    "fallf",    "kallf",  "rallf",  "wallf", "zallf", "wiallf"};
void SpawnEnemy(int, uint8_t, uint8_t, uint8_t, float, float, int, uint8_t) {}
void WakeEnemy(EnemyRecord&) {}
void WakeEnemies() {}
void ResetEnemyPools() {}
void UpdateEnemies() {}
void DrawEnemies() {}

EnemyShot enemyShots[256];
int enemyShotInsertIndex;
float AimAngleToPlayer(float, float) { return 0; }
void FireEnemyShots(int, uint8_t, float, float, float, float, float, float, float, float, float,
                    float, int, float, int) {}
void UpdateEnemyShots() {}
void DrawEnemyShots() {}
void FreeAllEnemyShots() {}
