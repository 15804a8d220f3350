// Bots for runs of the real game: each returns the pad bits to hold for the
// next frame, chosen from the game state alone, so a run with a fixed seed
// and the virtual clock always plays the same.
#pragma once

namespace play {

// Plays a whole stage well: always shoots; slides under the lowest enemy
// (or the boss) it can hit, gathers falling items when the field is quiet,
// and each frame picks the move, fast or slowed, that keeps the ship
// furthest from where the nearby bullets will be over the next frames.
int StageBot();

// Never touches the pad: the ship stays where it starts and never shoots.
int IdleBot();

// The bot of the recorded stage 1 run: always shooting, low on the screen
// under the lowest enemy that can be hit, pushed away from the bullets close
// to the ship (the nearer, the harder).
int Stage1RunBot();

// The bot of the recorded tank battle: always shooting, staying low under
// the tank, stepping sideways away from the nearest bullet that comes close.
int TankBattleBot();

// The benchmark's stage 1 bot: like the tank battle's, but weaving across
// the lower field while no tank is in play.
int WeavingBot();

// A player through the program's screens, for one poll: Z on the title once
// it has faded in and on the menu (its first row starts a full game), the
// stage bot in play, Z on the score screen; nothing elsewhere.
int ProgramBot();

}  // namespace play
