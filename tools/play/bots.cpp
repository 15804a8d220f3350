#include "play/bots.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_table.h"
#include "bosses/carrier_boss.h"
#include "bosses/jet_pencil_boss.h"
#include "bosses/tank_boss.h"
#include "combat/enemy_bullets.h"
#include "enemies/enemy_slots.h"
#include "shell/shown_screen.h"
#include "platform/platform.h"
#include "player/items.h"
#include "shell/game_state.h"

namespace play {

namespace {

// The pad bits that move the ship toward (x, y), within 3 pixels.
int StepToward(float x, float y) {
  int pad = 0;
  if (x < PlayerX - 3.0f) pad |= PAD_LEFT;
  if (x > PlayerX + 3.0f) pad |= PAD_RIGHT;
  if (y < PlayerY - 3.0f) pad |= PAD_UP;
  if (y > PlayerY + 3.0f) pad |= PAD_DOWN;
  return pad;
}

// The first boss of the table that shots can hurt now: the stage bot aims at it.
const EntityRecord* BossInPlay() {
  for (const BossEntry& boss : kBosses)
    if (boss.shootable()) return boss.record;
  return nullptr;
}

// How dangerous it is for the ship to be at (x, y) `ahead` frames from now,
// with every bullet moved on in a straight line: the closer a bullet's box
// comes, the more it counts; a touch counts most.
float DangerAt(float x, float y, int ahead) {
  float danger = 0.0f;
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] == 0) continue;
    const float bx = b.f[REC_X] + 4.0f * b.f[BULLET_VX] * static_cast<float>(ahead);
    const float by = b.f[REC_Y] + 4.0f * b.f[BULLET_VY] * static_cast<float>(ahead);
    const float reachX = static_cast<float>(b.i[REC_WIDTH]) * 0.5f + 8.0f;
    const float reachY = static_cast<float>(b.i[REC_HEIGHT]) * 0.5f + 8.0f;
    const float dx = std::fabs(bx - x) - reachX, dy = std::fabs(by - y) - reachY;
    const float gap = std::max(dx, dy);
    if (gap < 0.0f) danger += 1000.0f;
    else if (gap < 24.0f) danger += (24.0f - gap) * (24.0f - gap);
  }
  // The carrier's tapes and bottles hurt on contact; they move 1 x v a frame.
  if (StageNo == 5) {
    for (const EntityRecord& u : CarrierUnits) {
      if (u.i[REC_ACTIVE] <= 0) continue;
      const float ux = u.f[REC_X] + u.f[UNIT_VX] * static_cast<float>(ahead);
      const float uy = u.f[REC_Y] + u.f[UNIT_VY] * static_cast<float>(ahead);
      const float gap = std::max(std::fabs(ux - x) - static_cast<float>(u.i[REC_WIDTH]) * 0.5f - 8.0f,
                                 std::fabs(uy - y) - static_cast<float>(u.i[REC_HEIGHT]) * 0.5f - 8.0f);
      if (gap < 0.0f) danger += 1000.0f;
      else if (gap < 24.0f) danger += (24.0f - gap) * (24.0f - gap);
    }
  }
  return danger;
}

// Where the stage bot would like to be when nothing threatens it.
void Goal(float& x, float& y) {
  x = 290.0f;
  y = 400.0f;
  if (const EntityRecord* boss = BossInPlay()) {
    x = boss->f[REC_X];
    return;
  }
  float lowest = -1e9f;
  for (const EntityRecord& e : Enemies) {
    if (e.i[ENEMY_HP] <= 0 || e.f[REC_Y] < 0.0f || e.f[REC_Y] > 330.0f) continue;
    if (e.f[REC_X] < 50.0f || e.f[REC_X] > 530.0f) continue;
    if (e.f[REC_Y] > lowest) {
      lowest = e.f[REC_Y];
      x = e.f[REC_X];
    }
  }
  if (lowest > -1e9f) return;
  // Nothing to shoot: gather the nearest item still falling in the field.
  float nearest = 1e9f;
  for (int i = 0; i < kItemCount; ++i) {
    if (ItemActive[i] <= 0 || ItemY[i] < 200.0f || ItemY[i] > 460.0f) continue;
    const float d = std::fabs(ItemX[i] - PlayerX) + std::fabs(ItemY[i] - PlayerY);
    if (d < nearest) {
      nearest = d;
      x = ItemX[i];
      y = ItemY[i];
    }
  }
}

// How much the stage bot weighs danger against the way to its goal. The jet
// pencil's rings fill the whole field, so every place scores as dangerous:
// weighed as usual, the bot flees into a corner where its shots never reach
// and the battle ends only by its time limit. Against it the bot presses in
// under the boss and trades hits (the runs that use it keep their ships)
// for a boss shot down.
float DangerWeight() { return BossInPlay() == &JetPencilBoss ? 0.1f : 10.0f; }

}  // namespace

int StageBot() {
  float goalX, goalY;
  Goal(goalX, goalY);
  goalX = std::clamp(goalX, 70.0f, 510.0f);
  goalY = std::clamp(goalY, 300.0f, 440.0f);

  // Every move, fast (5 a frame) and slowed (2 a frame), held for the next
  // frames: the least danger wins, then the closest to the goal.
  static const int kMoves[9] = {0,
                                PAD_LEFT,
                                PAD_RIGHT,
                                PAD_UP,
                                PAD_DOWN,
                                PAD_LEFT | PAD_UP,
                                PAD_RIGHT | PAD_UP,
                                PAD_LEFT | PAD_DOWN,
                                PAD_RIGHT | PAD_DOWN};
  const float dangerWeight = DangerWeight();
  int best = StepToward(goalX, goalY);
  float bestScore = 1e30f;
  const float hereDanger = DangerAt(PlayerX, PlayerY, 1) + DangerAt(PlayerX, PlayerY, 4);
  for (int slow = 0; slow <= 1; ++slow) {
    const float step = slow ? 2.0f : 5.0f;
    for (int move : kMoves) {
      float x = PlayerX, y = PlayerY;
      float danger = 0.0f;
      for (int ahead = 1; ahead <= 6; ++ahead) {
        if ((move & PAD_LEFT) && x > 60.0f) x -= step;
        if ((move & PAD_RIGHT) && x < 530.0f) x += step;
        if ((move & PAD_UP) && y > 20.0f) y -= step;
        if ((move & PAD_DOWN) && y < 450.0f) y += step;
        danger += DangerAt(x, y, ahead) / static_cast<float>(ahead);
      }
      const float score = danger * dangerWeight + std::fabs(x - goalX) + std::fabs(y - goalY);
      if (score < bestScore) {
        bestScore = score;
        best = move | (slow ? PAD_BUTTON2 : 0);
      }
    }
  }
  // Slowed moves only near bullets; in a quiet field the fast step toward the goal.
  if (hereDanger == 0.0f && bestScore < 1.0f) best = StepToward(goalX, goalY);
  return best | PAD_BUTTON1;
}

int IdleBot() { return 0; }

int Stage1RunBot() {
  int pad = PAD_BUTTON1;
  float targetX = 290.0f, lowest = 0.0f;
  for (const EntityRecord& e : Enemies) {
    if (e.i[ENEMY_HP] <= 0 || e.f[REC_Y] < lowest || e.f[REC_Y] > 360.0f) continue;
    lowest = e.f[REC_Y];
    targetX = e.f[REC_X];
  }
  float targetY = 410.0f;

  float pushX = 0.0f, pushY = 0.0f;
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] == 0) continue;
    const float dx = PlayerX - b.f[REC_X], dy = PlayerY - b.f[REC_Y];
    const float d2 = dx * dx + dy * dy;
    if (d2 > 70.0f * 70.0f || d2 < 1.0f) continue;
    pushX += dx / d2;
    pushY += dy / d2;
  }
  if (pushX != 0.0f || pushY != 0.0f) {
    targetX = PlayerX + (pushX > 0.0f ? 40.0f : -40.0f);
    if (std::fabs(pushY) > std::fabs(pushX)) targetY = PlayerY + (pushY > 0.0f ? 40.0f : -40.0f);
  }
  targetX = std::min(std::max(targetX, 70.0f), 510.0f);
  targetY = std::min(std::max(targetY, 300.0f), 460.0f);

  if (targetX < PlayerX - 3.0f) pad |= PAD_LEFT;
  if (targetX > PlayerX + 3.0f) pad |= PAD_RIGHT;
  if (targetY < PlayerY - 3.0f) pad |= PAD_UP;
  if (targetY > PlayerY + 3.0f) pad |= PAD_DOWN;
  return pad;
}

namespace {

// The x of the nearest bullet closing in on the ship from just above it, as
// an offset from the ship; false when none is that close.
bool NearestBulletAbove(float& nearestDx) {
  float nearest = 1e9f;
  for (const EntityRecord& b : EnemyBullets) {
    if (b.i[REC_ACTIVE] == 0) continue;
    const float dx = b.f[REC_X] - PlayerX, dy = b.f[REC_Y] - PlayerY;
    if (dy > 12 || dy < -70 || std::fabs(dx) > 30) continue;
    const float d = dx * dx + dy * dy;
    if (d < nearest) {
      nearest = d;
      nearestDx = dx;
    }
  }
  return nearest < 1e9f;
}

int SidestepBot(float targetX, float targetY) {
  int pad = PAD_BUTTON1;
  float nearestDx = 0;
  if (NearestBulletAbove(nearestDx)) targetX = PlayerX + (nearestDx > 0 ? -40.0f : 40.0f);
  if (targetX < PlayerX - 3) pad |= PAD_LEFT;
  if (targetX > PlayerX + 3) pad |= PAD_RIGHT;
  if (targetY < PlayerY - 3) pad |= PAD_UP;
  if (targetY > PlayerY + 3) pad |= PAD_DOWN;
  return pad;
}

}  // namespace

int TankBattleBot() {
  return SidestepBot(TankBoss.i[REC_ACTIVE] > 0 ? TankBoss.f[REC_X] : 290.0f, 420.0f);
}

int WeavingBot() {
  return SidestepBot(TankBoss.i[REC_ACTIVE] > 0 ? TankBoss.f[REC_X]
                                                : 290.0f + 180.0f * std::sin(FrameCount / 90.0f),
                     400.0f);
}

int ProgramBot() {
  // Polls since the screen changed: the title takes Z only after its fade,
  // and the menu only after a release, so presses come on every other poll.
  static Screen screen = Screen::Loading;
  static int polls = 0;
  if (ShownScreen != screen) polls = 0;
  screen = ShownScreen;
  ++polls;
  switch (ShownScreen) {
    case Screen::Title:
      return polls > 60 && polls % 2 == 0 ? PAD_BUTTON1 : 0;
    case Screen::Menu:
      return polls > 3 && polls % 2 == 0 ? PAD_BUTTON1 : 0;
    case Screen::Game:
      return StageBot();
    case Screen::Score:
      return PAD_BUTTON1;
    // The offered name is confirmed with one Z, then the table left with
    // another; each takes a fresh press.
    case Screen::NameEntry:
    case Screen::Records:
      return polls > 3 && polls % 2 == 0 ? PAD_BUTTON1 : 0;
    default:
      return 0;
  }
}

}  // namespace play
