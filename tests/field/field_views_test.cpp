/*
 * Checks the grey and the sign picture of a field, through the colour array and through pixels
 * read back from a canvas. The tests write field values and stones by hand, so no kernel or
 * territory pass takes part. A grey picture also leaves its scale in top and bottom, so these are
 * read after the call.
 */
#include "field/field_views.h"

#include <gtest/gtest.h>

#include "core/stones.h"

namespace wb {
namespace {

// Squares repeat every 22 pixels, so point 0 is centred on pixel 11 and point 18 on 407, inside
// the canvas.
int centre(int i) { return 22 * i + 11; }

TEST(FieldViews, ZeroFieldIsMidGreyWithStonesInColourAndAllGreenInGPolePlus) {
  InfluenceField f;
  uint8_t p[19][19] = {};
  p[3][4] = WHITE;
  p[5][6] = BLACK;
  p[7][7] = EXCLUDED;
  RasterCanvas canvas(520, 460);
  drawFieldPicture(canvas, f, p, kViewGPole);
  EXPECT_EQ(f.top, 0);
  EXPECT_EQ(f.bottom, 0);
  struct Probe {
    int a, b;
    Color expected;
  } probes[] = {{3, 4, colors::green},
                {5, 6, colors::red},
                {0, 0, rgb(127, 127, 127)},
                {18, 18, rgb(127, 127, 127)},
                {7, 7, rgb(127, 127, 127)}};
  for (const Probe& pr : probes)
    EXPECT_EQ(canvas.pixel(centre(pr.a), centre(pr.b)), pr.expected) << pr.a << "," << pr.b;
  // Squares are 20 pixels wide: the two pixels between neighbours stay untouched.
  EXPECT_EQ(canvas.pixel(centre(0) - 10, centre(0)), rgb(127, 127, 127));
  // Point 0 covers pixels 1 to 20 and point 1 starts at 23, so 21 and 22 keep the window colour.
  EXPECT_EQ(canvas.pixel(centre(0) + 10, centre(0)), colors::windowFace);
  EXPECT_EQ(canvas.pixel(centre(1) - 11, centre(1)), colors::windowFace);

  // This view goes by sign alone: stones get no colour of their own.
  drawFieldPicture(canvas, f, p, kViewGPolePlus);
  for (const Probe& pr : probes) EXPECT_EQ(canvas.pixel(centre(pr.a), centre(pr.b)), colors::green);

  // Without this clear the check below would read the green of the previous picture.
  canvas.clear(colors::windowFace);
  for (int view : {-1, 0, 3, 4}) drawFieldPicture(canvas, f, p, view);
  EXPECT_EQ(canvas.pixel(centre(5), centre(6)), colors::windowFace) << "other views paint nothing";
}

TEST(FieldViews, GreyScaleRunsFromTheRoundedUpMinimumToTheRoundedUpMaximum) {
  InfluenceField f;
  uint8_t p[19][19] = {};
  // Here t = (value + 1) / 4, and the grey is 1 + 253 * t with the fraction dropped.
  f.field[0][0] = 2.5;    // largest: top = 3
  f.field[1][0] = -1.5;   // smallest: bottom = -1, below it channels go under 1
  f.field[2][0] = -1.0;   // at bottom: 1
  f.field[3][0] = 3.0;    // at top: 254
  f.field[4][0] = -0.25;  // t = 0.1875: 48.4375 -> 48
  Color c[19][19];
  ASSERT_TRUE(fieldPictureColors(f, p, kViewGPole, c));
  EXPECT_EQ(f.top, 3);
  EXPECT_EQ(f.bottom, -1);
  EXPECT_EQ(c[0][0], rgb(222, 222, 222));  // t = 0.875: 222.375
  EXPECT_EQ(c[1][0], rgb(0, 0, 0)) << "1 + 253 * -0.125 = -30.6 is clamped to 0";
  EXPECT_EQ(c[2][0], rgb(1, 1, 1));
  EXPECT_EQ(c[3][0], rgb(254, 254, 254));
  EXPECT_EQ(c[4][0], rgb(48, 48, 48));
  EXPECT_EQ(c[5][0], rgb(64, 64, 64)) << "a zero field point: t = 0.25";
  EXPECT_EQ(f.fieldInt[0][0], 2) << "fieldInt is refreshed by the pictures";
  EXPECT_EQ(f.fieldInt[1][0], -1);

  ASSERT_TRUE(fieldPictureColors(f, p, kViewGPolePlus, c));
  EXPECT_EQ(c[0][0], colors::green);
  EXPECT_EQ(c[1][0], colors::red);
  EXPECT_EQ(c[5][0], colors::green) << "0 counts as >= 0";
}

TEST(FieldViews, FieldsBeyondTheScanBoundsAndTheIntRangeStayInRange) {
  InfluenceField f;
  uint8_t p[19][19] = {};
  Color c[19][19];
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) f.field[a][b] = -500000.0;  // all below the start of the max scan
  ASSERT_TRUE(fieldPictureColors(f, p, kViewGPole, c));
  EXPECT_EQ(f.top, -100000) << "no value beats the scan's starting maximum";
  EXPECT_EQ(f.bottom, -500000);
  EXPECT_EQ(c[0][0], rgb(1, 1, 1));
  // Both bounds saturate, yet these values lie far outside them, so their greys stop at the
  // channel limits instead of 1 and 254.
  f.field[0][0] = 1e300;
  f.field[0][1] = -1e300;
  ASSERT_TRUE(fieldPictureColors(f, p, kViewGPole, c));
  EXPECT_EQ(f.top, INT32_MAX);
  EXPECT_EQ(f.bottom, INT32_MIN);
  EXPECT_EQ(c[0][0], rgb(255, 255, 255));
  EXPECT_EQ(c[0][1], rgb(0, 0, 0));
}

}  // namespace
}  // namespace wb
