// Hits both ways: player shots against enemies, enemies against the player.
#pragma once

int ScaleDamageToEnemy(int damage);
void HitEnemiesWithShots();
void CheckEnemyContact();
void DamagePlayer(int damage);
