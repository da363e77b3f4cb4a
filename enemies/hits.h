// Hits both ways: player shots against enemies, enemies against the player.
#pragma once

int ScaleDamageToEnemy(int damage);
void HitEnemiesWithShots();
void CheckEnemyContact();
struct EnemyRecord;
// The enemy's body overlaps the player's, its contact box grown by margin on
// every side (0: the game's own test; the tools look ahead with more).
bool EnemyBodyTouchesPlayer(int kind, const EnemyRecord& e, float margin);
void DamagePlayer(int damage);
