/*
 * Checks the camera in both directions: from a point in space to a pixel, and from a pixel back
 * along a ray to a horizontal plane. The fixed views, the orbit and zoom bounds and the picking
 * and dragging of feet are tested on top of that, since a drag relies on both directions agreeing.
 */
#include "kinematics/view_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/foot_placement.h"

namespace tavrik {
namespace {

constexpr double kWidth = 800, kHeight = 600;

// Removes the part of v that runs along the ray and measures what is left. This needs a direction
// of unit length, and it measures to the whole line, so a point behind the origin is not told
// apart.
double DistanceToRay(Vec3 p, const Ray& r) {
  const Vec3 v = p - r.origin;
  const double along = v.x * r.direction.x + v.y * r.direction.y + v.z * r.direction.z;
  const Vec3 off = v - along * r.direction;
  return std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
}

TEST(ViewProjection, ShowsEachViewTheWayRoundItSays) {
  const Camera c;
  const struct {
    const char* what;
    Camera camera;
    Vec3 point;
    bool right;  // on the right of the centre (else left)
    bool above;  // above the centre (else below)
  } cases[] = {
      {"front: the robot's left on the right", FrontView(c), c.target + Vec3{0, 5, 1}, true, true},
      {"front: the robot's right on the left", FrontView(c), c.target + Vec3{0, -5, -1}, false, false},
      {"side: the head on the right", SideView(c), c.target + Vec3{5, 0, 1}, true, true},
      {"top: the head up, the robot's right on the right", TopView(c), c.target + Vec3{5, -3, 0}, true, true},
  };
  for (const auto& k : cases) {
    const ViewProjection v(k.camera, kWidth, kHeight);
    const auto centre = v.Project(k.camera.target);
    ASSERT_TRUE(centre) << k.what;
    EXPECT_NEAR(centre->x, kWidth / 2, 1e-9) << k.what;
    EXPECT_NEAR(centre->y, kHeight / 2, 1e-9) << k.what;
    const auto s = v.Project(k.point);
    ASSERT_TRUE(s) << k.what;
    EXPECT_EQ(s->x > kWidth / 2, k.right) << k.what;
    // Screen y grows downwards, so above the centre means a value below 300.
    EXPECT_EQ(s->y < kHeight / 2, k.above) << k.what;
  }
  // Behind the camera nothing is drawn.
  const ViewProjection front(FrontView(c), kWidth, kHeight);
  EXPECT_FALSE(front.Project({500, 0, 0}));
}

// The orbited camera lies off the axes, so a swapped or mirrored axis would show. A pixel alone
// fixes only a ray; cutting it at the point's own height p.z recovers x and y.
TEST(ViewProjection, TheRayThroughAPixelPassesThroughWhatIsDrawnThere) {
  Camera c = Orbited(Camera{}, 37, -12);
  const ViewProjection v(c, kWidth, kHeight);
  for (Vec3 p : {Vec3{11.2, 9.7, -9.8}, Vec3{-3, 4, 0}, Vec3{0, 0, -5}}) {
    const auto s = v.Project(p);
    ASSERT_TRUE(s);
    EXPECT_LT(DistanceToRay(p, v.RayThrough(*s)), 1e-9);
    const auto back = OnHorizontalPlane(v.RayThrough(*s), p.z);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, p.x, 1e-9);
    EXPECT_NEAR(back->y, p.y, 1e-9);
  }
  EXPECT_FALSE(OnHorizontalPlane({{0, 0, 10}, {1, 0, 0}}, 0));   // along the plane
  EXPECT_FALSE(OnHorizontalPlane({{0, 0, 10}, {0, 0, 1}}, 0));   // away from it
}

TEST(Camera, OrbitAndZoomStayWithinBounds) {
  Camera c;
  // Far more than any drag would give, so the result shows the limit itself. Pitch must stay
  // strictly inside 90 degrees, while yaw may reach 180.
  c = Orbited(c, 0, 10000);
  EXPECT_LT(c.pitch, 90);
  c = Orbited(c, 0, -20000);
  EXPECT_GT(c.pitch, -90);
  c = Orbited(c, 2000, 0);
  EXPECT_LE(std::fabs(c.yaw), 180);
  EXPECT_GE(Zoomed(c, 1000).distance, 10);
  EXPECT_LE(Zoomed(c, -1000).distance, 400);
  EXPECT_LT(Zoomed(c, 1).distance, c.distance);  // the wheel forward comes nearer
}

TEST(FootPlacement, PicksTheFootUnderThePointerAndDragsIt) {
  const RobotModel m;
  JointAngles crouch{};
  for (int leg = 0; leg < kLegCount; ++leg) {
    crouch[FemurIndex(leg)] = 30;
    crouch[TibiaIndex(leg)] = 60;
  }
  const RobotPoints points = ForwardKinematics(m, crouch);
  const ViewProjection v(Camera{}, kWidth, kHeight);
  const Vec3 foot = points.legs[RR].foot;
  const ScreenPoint at = *v.Project(foot);
  // The pointer is off by (3, -4), which is 5 pixels and within the radius of 12. At 30 pixels no
  // foot is hit and the answer is -1.
  EXPECT_EQ(PickFoot(v, points, {at.x + 3, at.y - 4}, 12), RR);
  EXPECT_EQ(PickFoot(v, points, {at.x + 30, at.y}, 12), -1);

  // Grabbed off its centre, the foot follows the pointer by as much as the pointer moved.
  const ScreenPoint grab = *v.Project(foot + Vec3{0.3, 0.2, 0});
  const ScreenPoint drop = *v.Project(foot + Vec3{0.3 + 1, 0.2 - 2, 0});
  const auto moved = DraggedFoot(v, foot, grab, drop, false);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->x, foot.x + 1, 1e-9);
  EXPECT_NEAR(moved->y, foot.y - 2, 1e-9);
  EXPECT_NEAR(moved->z, foot.z, 1e-12);
  // With Shift, up by the pointer's rise at the foot's depth.
  const auto lifted = DraggedFoot(v, foot, at, {at.x + 7, at.y - 20}, true);
  ASSERT_TRUE(lifted);
  EXPECT_EQ(lifted->x, foot.x);
  EXPECT_NEAR(lifted->z, foot.z + 20 * v.UnitsPerPixelAt(foot), 1e-12);
}

}  // namespace
}  // namespace tavrik
