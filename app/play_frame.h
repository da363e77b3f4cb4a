// The frame of play: the one order of its steps, used by the game, the
// benchmarks, the tests and the playtesting tool alike.
#pragma once

// The game saves at every room entry of play (an exit taken, a respawn, the
// game over's continue), so that however the game ends at most the room in
// progress is lost. Set by the main loop when the run saves; the tools and
// benchmarks that play frames leave it off.
extern bool saveAtRoomEntry;

// How a frame of play ended.
enum class FrameEnd { Presented, Restarted, ReturnToTitle };

// With drawing Off a frame runs every step but draws and presents nothing:
// the game moves exactly as it does on screen.
enum class FrameDrawing { On, Off };

// One frame of play alone, for the tools and tests that play frame by frame:
// window messages, pacing, then PlayFramePass.
FrameEnd RunPlayFrame(FrameDrawing drawing = FrameDrawing::On);
// A frame of play after its wait (the game's frame function runs it): the
// play time, the input, PlayFrameSteps and presenting.
FrameEnd PlayFramePass(FrameDrawing drawing);
// Reads this frame's input words; a dying or knocked-down player keeps the
// last ones.
void ReadPlayInput();
// The frame after its input, in order: the pause request, the update steps,
// then the drawing with the steps that run at their places in it (the enemy
// deaths and their drops, the pickups taken, the player's pose and clocks,
// the room exits, the hit bursts and flashes, the banner and the fade-in),
// then the pause menu or the game over. Presented: the frame is ready to show.
FrameEnd PlayFrameSteps(FrameDrawing drawing);
// The update steps of a frame of play (only while Playing): the frame clock,
// the weapon in hand, the dying player, the player's control, the pit, and
// the world. Restarted when the player left the screen with a life to spare
// and the room was loaded again.
FrameEnd UpdatePlayFrame();
// The world's step of a frame: shots, pickups, enemies, projectiles, hits.
void UpdateWorld();
