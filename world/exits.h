// Room exits and transitions.
#pragma once

enum class ExitTaken { None, SameArea, NewArea };

// Tests the four edges in order with the player at (*screenX, y); the first
// exit that fires loads its room, and the frame restarts. NewArea when the
// exit led into another area (its banner is then due). A shut boss room
// holds the player's screenX inside its side walls.
ExitTaken CheckRoomExits(float* screenX, float y, bool dying);
