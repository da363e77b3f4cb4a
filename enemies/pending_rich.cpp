// Placeholder bodies for the richer families and the bosses until their
// behaviours land; their owner replaces this file.
#include "enemies/behaviour.h"

void UpdateWiallf(EnemyRecord&, int) {}
void UpdateRallf(EnemyRecord&, int) {}
void UpdateBoss1(EnemyRecord&, int) {}
void UpdateBkallf(EnemyRecord&, int) {}
