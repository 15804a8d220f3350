// What a player must be able to read on screen, measured on the generated
// media in the game's own frames: the lives column beside the field.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "media/media_catalogue.h"
#include "platform/platform_headless.h"
#include "play/play_harness.h"
#include "shell/asset_loading.h"
#include "shell/game_state.h"
#include "support/headless_fixture.h"

namespace {

class MediaReadability : public HeadlessTest {};

struct Lab {
  double l = 0, a = 0, b = 0;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab ToLab(double r, double g, double b) {
  r = Linear(r / 255), g = Linear(g / 255), b = Linear(b / 255);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// A generated picture's pixels as ARGB; BMP key black comes out transparent.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool Opaque(size_t i) const { return (px[i] >> 24) >= 128 && (px[i] & 0xFFFFFFu) != 0; }
};

Picture Load(const std::string& name) {
  Picture p;
  const std::string file = (media_test::MediaDir() / name).string();
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  p.px.resize(size_t(p.w) * size_t(p.h));
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.px[size_t(y) * size_t(p.w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(p.w) * 4);
  SDL_FreeSurface(s);
  return p;
}

// The colour a bullet reads as: the mean of its drawn pixels, its dark rim
// (lightness under 30) left out.
Lab FillOf(const Picture& p) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (size_t i = 0; i < p.px.size(); ++i) {
    if (!p.Opaque(i)) continue;
    const double pr = (p.px[i] >> 16) & 255, pg = (p.px[i] >> 8) & 255, pb = p.px[i] & 255;
    if (ToLab(pr, pg, pb).l < 30) continue;
    r += pr, g += pg, b += pb, ++n;
  }
  return n ? ToLab(r / n, g / n, b / n) : Lab{};
}

// The mean colour of a floor.
Lab MeanOf(const Picture& p) {
  double r = 0, g = 0, b = 0;
  for (uint32_t c : p.px) r += (c >> 16) & 255, g += (c >> 8) & 255, b += c & 255;
  const double n = double(p.px.size());
  return ToLab(r / n, g / n, b / n);
}

const char* const kEnemyBullets[] = {
    "ケシカス弾.bmp",       "ケシカス弾・２.bmp",   "ケシカス弾・３.bmp",     "ケシカス弾・４.bmp",
    "芯バレット・赤.bmp",   "芯バレット・黄.bmp",   "芯バレット・青.bmp",     "芯バレット・紫.bmp",
    "ケシゴム弾.bmp",       "修正テープ手裏剣.bmp", "チョーク.bmp",           "細いケシカス弾.bmp",
    "細いケシカス弾２.bmp", "細いケシカス弾３.bmp", "鉛筆削りカス.bmp",
};
// The floors the field scrolls over: wood floor, desk top, the cutting mat
// of the boss fights, linoleum, the dirty floor.
const char* const kFloors[] = {
    "フローリング.png", "机(天板).png", "ステージ１背景。.png", "リノリウム.png", "汚い床.bmp",
};
constexpr double kLeastContrast = 35.0;

TEST_F(MediaReadability, EveryEnemyBulletStandsOutOnEveryFloor) {
  SKIP_WITHOUT_MEDIA();
  double least = 1e9;
  for (const char* floorName : kFloors) {
    const Picture floor = Load(floorName);
    ASSERT_FALSE(floor.px.empty()) << floorName;
    const Lab ground = MeanOf(floor);
    std::printf("%s (L %.0f):", floorName, ground.l);
    for (const char* bulletName : kEnemyBullets) {
      const Picture bullet = Load(bulletName);
      ASSERT_FALSE(bullet.px.empty()) << bulletName;
      const double d = DeltaE(FillOf(bullet), ground);
      least = std::min(least, d);
      std::printf(" %.0f", d);
      EXPECT_GE(d, kLeastContrast) << bulletName << " on " << floorName;
    }
    std::printf("\n");
  }
  std::printf("least bullet contrast %.1f\n", least);
}

// The player's shot and ship read as the player's: their fill is far from
// every enemy bullet's.
TEST_F(MediaReadability, PlayerShotAndShipLookLikeNoEnemyBullet) {
  SKIP_WITHOUT_MEDIA();
  const Lab shot = FillOf(Load("シャー芯弾.bmp"));
  const Lab ship = FillOf(Load("自ケシ/4.bmp"));
  double least = 1e9;
  for (const char* bulletName : kEnemyBullets) {
    const Lab bullet = FillOf(Load(bulletName));
    least = std::min({least, DeltaE(shot, bullet), DeltaE(ship, bullet)});
    EXPECT_GE(DeltaE(shot, bullet), 20.0) << bulletName;
    EXPECT_GE(DeltaE(ship, bullet), 20.0) << bulletName;
  }
  std::printf("least player-to-bullet difference %.1f\n", least);
}

bool Lit(uint32_t argb) { return (argb & 0xFFFFFFu) != 0; }

// Ships 1 to 15 are frame 0 of the ship at scale 0.7 centred on x -10, 30 px
// apart upwards from y 460. The panel under them is black: every lit pixel
// in x >= 0 is an icon's right half.
TEST_F(MediaReadability, FifteenShipsShowFifteenIconsOnScreen) {
  SKIP_WITHOUT_MEDIA();
  LoadPlayerImages();  // the generated ship frames, nothing else
  play::StartGame(1, 0);
  play::UseBot(nullptr);
  play::KeepLives(15);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(play::PlayFrame());
  ASSERT_EQ(Lives, 15);
  const std::vector<uint32_t> screen = headless::ReadBackBuffer();
  ASSERT_EQ(screen.size(), 640u * 480u);
  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(testing::Message() << "ship " << k);
    const int centreY = 460 - 30 * (k - 1);
    int lit = 0, rightmost = -1;
    for (int y = centreY - 14; y <= centreY + 14; ++y)
      for (int x = 0; x < 20; ++x)
        if (y >= 0 && y < 480 && Lit(screen[size_t(y) * 640 + size_t(x)])) {
          ++lit;
          rightmost = std::max(rightmost, x);
        }
    // The right wing and its gun pod: reaching x 8 or more, a few dozen pixels.
    EXPECT_GE(rightmost, 8);
    EXPECT_GE(lit, 40);
  }
  // With 14 ships the topmost place stays empty.
  Lives = 14;
  play::KeepLives(14);
  ASSERT_TRUE(play::PlayFrame());
  const std::vector<uint32_t> fewer = headless::ReadBackBuffer();
  int lit = 0;
  for (int y = 460 - 30 * 14 - 14; y <= 460 - 30 * 14 + 14; ++y)
    for (int x = 0; x < 20; ++x) lit += Lit(fewer[size_t(y) * 640 + size_t(x)]);
  EXPECT_EQ(lit, 0);
}

}  // namespace
