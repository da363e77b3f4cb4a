// The death explosions of enemies and the drops they leave.
#pragma once

struct EnemyRecord;

// An exploding enemy (state 2): the drop roll on the first frame, then the
// explosion's clock until the record is free again.
void AdvanceEnemyDeath(EnemyRecord& enemy);
void AdvanceEnemyDeaths();  // every exploding enemy, large ones first
void DrawEnemyDeaths();     // their explosions, in the same order
