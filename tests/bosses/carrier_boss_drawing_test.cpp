// How the carrier is put together on screen: the case picture of its lid, the
// deck erasers, its units, the dropping eraser, the turrets, all bobbing; and
// the opened upper half drawn again over the enemies.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/carrier_boss.h"
#include "bosses/carrier_fixture.h"
#include "stage/scenery.h"

namespace {

// Setting kLid4 to 4 makes entries 0 to 4 the five lid pictures, and the names after it follow on
// in order. kPictures is the count that sizes kFiles and handle_.
enum { kLid0, kLid4 = 4, kDeckEraser, kDropping, kTurret, kTapeBack, kTape, kBottle, kUpperHalf, kPictures };
const char* const kFiles[kPictures] = {
    "航空母艦筆箱・仮.png",        "航空母艦筆箱・開①.png", "航空母艦筆箱・開②.png",
    "航空母艦筆箱・開③.png",       "航空母艦筆箱・開④.png", "消しゴムノーマル.bmp",
    "殺戮殲滅ケシゴム(本体).bmp",  "エンピツ削り.bmp",      "修正テープスカル.bmp",
    "修正テープ.bmp",              "修正液.bmp",            "航空母艦筆箱・開④上.png",
};

// One logged DrawImageRotated call. For a SetBlend line, x and y hold the mode and parameter and
// image is -1.
struct Draw {
  int x, y;
  double scale, angle;
  int image, transparent, mirror;
};

double Rad(int degrees) { return DegToRad(static_cast<float>(degrees)); }

class CarrierDrawingTest : public CarrierTest {
 protected:
  void SetUp() override {
    CarrierTest::SetUp();
    // handle_ is passed along with kFiles, and ExpectDraws later reads the handles from it.
    StartOnStandInMedia(kFiles, handle_);
  }

  // The pictures drawn since the log was cleared; blend calls as image -1.
  static std::vector<Draw> Draws() {
    std::vector<Draw> draws;
    for (const std::string& line : headless::CallLog()) {
      Draw d{};
      int mode = 0, param = 0;
      // sscanf returns how many fields it matched, so a line counts as a draw only when all seven
      // parse. Any other line is tried as a two-field SetBlend.
      if (std::sscanf(line.c_str(), "DrawImageRotated %d %d %lf %lf %d %d %d", &d.x, &d.y, &d.scale,
                      &d.angle, &d.image, &d.transparent, &d.mirror) == 7) {
        draws.push_back(d);
      } else if (std::sscanf(line.c_str(), "SetBlend %d %d", &mode, &param) == 2) {
        draws.push_back({mode, param, 0, 0, -1, 0, 0});
      }
    }
    return draws;
  }

  void ExpectDraws(const std::vector<Draw>& got, const std::vector<Draw>& expected, double angleSlack = 1e-4) {  // the log keeps six digits
    // The draws must match in number and order. A blend entry compares only its marker, mode and
    // parameter, then skips the image checks.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "draw " << k);
      const Draw& e = expected[k];
      // An expected index goes through handle_ to the logged handle. A negative index expects the
      // blend marker -1.
      EXPECT_EQ(got[k].image, e.image < 0 ? -1 : handle_[e.image]);
      EXPECT_EQ(got[k].x, e.x);
      EXPECT_EQ(got[k].y, e.y);
      if (e.image < 0) continue;
      EXPECT_EQ(got[k].scale, 1.0);
      EXPECT_NEAR(got[k].angle, e.angle, angleSlack);
      EXPECT_EQ(got[k].transparent, 1);
      EXPECT_EQ(got[k].mirror, e.mirror);
    }
  }

  ImageHandle handle_[kPictures];
};

TEST_F(CarrierDrawingTest, OpenCaseDeckUnitsAndTurretsInOrderWithTheBob) {
  // FrameCount 0: bob +2. The carrier at (300.5, 140.25), deck erasers slid
  // out by 0, 10, 21 and 70, the turrets at angles beyond 360 and below 0.
  PlaceAt(5000, 2500, 300.5f, 140.25f);
  // FrameCount 0 makes the bob 4, so the lid at y 140.25 draws at 142. Turret 1 sits at 300.5 - 13
  // = 287 and 140.25 - 50 + 4 - 2 = 92.
  FrameCount = 0;
  CarrierLid = 4;
  const int slides[4] = {0, 10, 21, 70};
  for (int k = 0; k < 4; ++k) CarrierDeckSlide[k] = slides[k];
  // Angles outside 0 to 360 are expected to reach the log unchanged, as Rad(-122) and Rad(5100).
  CarrierTurretAngle[0] = -122;
  CarrierTurretAngle[1] = 5100;
  CarrierTurretAngle[2] = 400;
  // The tape is expected mirrored. Its front is drawn between SetBlend 1 130 and SetBlend 0 100,
  // after its back.
  LaunchCarrierUnit(kTapeUnit, 200, 100);  // launched rightward: mirrored
  LaunchCarrierUnit(kBottleUnit, 300, 200);
  CarrierUnits[1].f[UNIT_ANGLE] = 0.5f;
  headless::ClearCallLog();
  UpdateCarrierBoss();

  // Tape: angle 0 plus a tremble of at most 0.1 either way.
  ExpectDraws(Draws(),
              {
                  {300, 142, 1, 0, kLid4, 1, 0},
                  {176, 135, 1, 0.623, kDeckEraser, 1, 0},  // 300.5 - 124 - 0, 140.25 - 7 + 0 + 2
                  {221, 162, 1, 0.623, kDeckEraser, 1, 0},  // - 74 - 5, + 10 + 10 + 2
                  {266, 190, 1, 0.623, kDeckEraser, 1, 0},  // - 24 - 10, + 27 + 21 + 2
                  {291, 273, 1, 0.623, kDeckEraser, 1, 0},  // + 26 - 35, + 61 + 70 + 2
                  {200, 102, 1, 0, kTapeBack, 1, 1},
                  {1, 130, 0, 0, -1, 0, 0},
                  {200, 102, 1, 0, kTape, 1, 1},
                  {0, 100, 0, 0, -1, 0, 0},
                  {300, 202, 1, 0.5, kBottle, 1, 0},
                  {287, 92, 1, Rad(-122), kTurret, 1, 0},  // turret 1: x - 13, y - 50 + 2
                  {347, 97, 1, Rad(5100), kTurret, 1, 0},
                  {407, 102, 1, Rad(400), kTurret, 1, 0},
              },
              0.1);
}

TEST_F(CarrierDrawingTest, DroppingEraserFallsOutFromDeathCounter300) {
  PlaceAt(10400, 0, 400.5f, 100.75f);
  // At FrameCount 21 the bob is 0, so the lid at 100.75 draws at 98. The turrets sit at 400.5 - 13
  // = 387 and 100.75 - 50 - 2 = 48.
  FrameCount = 21;  // bob -2; the eraser turned (21 % 6) x 0.5 = 1.5
  CarrierBoss.i[CARRIER_DEATH] = 310;
  headless::ClearCallLog();
  UpdateCarrierBoss();
  // d 310: x - 13 - (620 - 600), y - 30 + (2480 - 2400).
  ExpectDraws(Draws(), {
                           {400, 98, 1, 0, kLid0, 1, 0},
                           {367, 150, 1, 1.5, kDropping, 1, 0},
                           {387, 48, 1, 0, kTurret, 1, 0},
                           {447, 53, 1, 0, kTurret, 1, 0},
                           {507, 58, 1, 0, kTurret, 1, 0},
                       });
}

// DrawCarrierOverlay draws for lid 4 only. Its upper half and turrets land where UpdateCarrierBoss
// puts them at the same frame.
TEST_F(CarrierDrawingTest, UpperHalfOverTheEnemiesOnlyWhileTheLidIsOpen) {
  CarrierBoss.f[REC_X] = 300.5f;
  CarrierBoss.f[REC_Y] = 140.25f;
  CarrierTurretAngle[0] = -122;
  CarrierTurretAngle[1] = 5100;
  CarrierTurretAngle[2] = 0;
  FrameCount = 0;  // bob 4 over the picture's own -2
  for (int lid = 0; lid <= 3; ++lid) {
    CarrierLid = lid;
    headless::ClearCallLog();
    DrawCarrierOverlay();
    // Blend calls are logged as draws too, so an empty list also means no SetBlend was called.
    EXPECT_TRUE(Draws().empty()) << "lid " << lid;
  }
  CarrierLid = 4;
  // The upper half takes the same bob: 140.25 + 4 - 2 gives 142. The third turret, at angle 0,
  // draws unturned.
  headless::ClearCallLog();
  DrawCarrierOverlay();
  ExpectDraws(Draws(), {
                           {300, 142, 1, 0, kUpperHalf, 1, 0},
                           {287, 92, 1, Rad(-122), kTurret, 1, 0},
                           {347, 97, 1, Rad(5100), kTurret, 1, 0},
                           {407, 102, 1, 0, kTurret, 1, 0},
                       });
}

}  // namespace
