/*
 * Keeps a pose with the points and balance computed from it, and paints them through a camera
 * projection. ShowPose and SelectFoot end in Changed, which refreshes the accessible text, tells
 * the owner and schedules a repaint; camera moves only repaint. Mouse and keys never move a foot
 * here: they call footRequested, and the picture changes once the owner answers with ShowPose.
 * Painting goes from the ground up to the texts, so later layers cover earlier ones.
 */
#include "tools/robot_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

#include "kinematics/foot_placement.h"

namespace tavrik {

namespace {

constexpr double kGridStep = 2;
// Lines on either side of the centre one: 2 * 12 + 1 = 25 in each direction, reaching 24 units
// out.
constexpr int kGridHalfLines = 12;
constexpr double kPickRadius = 12;
constexpr double kJointRadius = 3;
constexpr double kFootRadius = 5;
constexpr double kSelectedRadius = 9;

const QColor kBackground(246, 247, 249);
const QColor kGrid(208, 213, 220);
const QColor kSupportFill(204, 219, 242);
const QColor kSupportEdge(70, 130, 220);
const QColor kBodyFill(190, 196, 206);
const QColor kBodyEdge(70, 76, 88);
const QColor kLeg(40, 60, 90);
const QColor kSelected(230, 120, 20);
const QColor kSafe(30, 150, 60);
const QColor kNear(225, 160, 0);
const QColor kOutside(210, 40, 40);

QColor MarginColour(double margin) {
  switch (MarginLevelOf(margin)) {
    case MarginLevel::Safe: return kSafe;
    case MarginLevel::Near: return kNear;
    case MarginLevel::Outside: return kOutside;
  }
  // Reached only by a level without a case above; it then shows as outside.
  return kOutside;
}

QPointF At(ScreenPoint s) { return {s.x, s.y}; }
ScreenPoint At(QPointF p) { return {p.x(), p.y()}; }

void Line(QPainter& p, const ViewProjection& v, Vec3 a, Vec3 b) {
  const auto sa = v.Project(a), sb = v.Project(b);
  // An end without a projection drops the whole line; nothing is clipped.
  if (sa && sb) p.drawLine(At(*sa), At(*sb));
}

void Dot(QPainter& p, const ViewProjection& v, Vec3 a, double radius) {
  if (const auto s = v.Project(a)) p.drawEllipse(At(*s), radius, radius);
}

// A polygon whose corners are all in front of the camera; empty otherwise.
QPolygonF Polygon(const ViewProjection& v, std::initializer_list<Vec3> corners) {
  QPolygonF poly;
  for (Vec3 c : corners) {
    const auto s = v.Project(c);
    // One missing corner empties the whole polygon, and drawing an empty polygon paints nothing.
    if (!s) return {};
    poly << At(*s);
  }
  return poly;
}

QString Number(double v) { return QString::number(v, 'f', 2); }

}  // namespace

// The model is held by reference and has to outlive the view. Showing the initial angles fills
// points_ and balance_, which painting and picking read.
RobotView::RobotView(const RobotModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName("robotView");
  setAccessibleName("3D View");
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 150);
  ShowPose(angles_);
}

void RobotView::ShowPose(const JointAngles& angles) {
  angles_ = angles;
  points_ = ForwardKinematics(model_, angles_);
  // The balance is worked out from the new points, so the order of these steps matters, and
  // Changed comes last because it reads both.
  balance_ = BalanceOf(model_, points_);
  Changed();
}

void RobotView::SelectFoot(int leg) {
  // Any number that is not a leg clears the selection, so selected_ is either -1 or a valid index.
  selected_ = leg >= 0 && leg < kLegCount ? leg : -1;
  Changed();
}

void RobotView::SetCamera(const Camera& camera) {
  camera_ = camera;
  update();
}

void RobotView::Changed() {
  // Set before the callback, so that a listener finds the description already up to date.
  setAccessibleDescription(RobotReading(*this));
  if (readingChanged) readingChanged();
  update();
}

// Built afresh on each call, so it follows the current camera and widget size without any resize
// handling.
ViewProjection RobotView::Projection() const { return ViewProjection(camera_, width(), height()); }

void RobotView::Paint(QPainter& p) const {
  const ViewProjection v = Projection();
  p.fillRect(QRectF(0, 0, width(), height()), kBackground);
  PaintGround(p, v);
  PaintRobot(p, v);
  PaintCentreOfMass(p, v);
  PaintTexts(p);
}

// Areas are filled opaque and without antialiasing, their edges then drawn smooth: blending and
// smoothing whole areas would cost most of the draw.
void RobotView::PaintGround(QPainter& p, const ViewProjection& v) const {
  const double ground = balance_.groundZ;
  p.setRenderHint(QPainter::Antialiasing, false);
  QPolygonF support;
  for (const GroundPoint& g : balance_.support) {
    // Corners that cannot be projected are left out one by one, so the count is checked again
    // before each drawing below.
    if (const auto s = v.Project({g.x, g.y, ground})) support << At(*s);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kSupportFill);
  if (support.size() >= 3) p.drawPolygon(support);

  // The grid in one batch of hairlines, over the support so that it can be read there too.
  QVector<QLineF> grid;
  const double reach = kGridStep * kGridHalfLines;
  const auto addLine = [&](Vec3 a, Vec3 b) {
    const auto sa = v.Project(a), sb = v.Project(b);
    if (sa && sb) grid.append(QLineF(At(*sa), At(*sb)));
  };
  for (int i = -kGridHalfLines; i <= kGridHalfLines; ++i) {
    // With i from -12 to 12 the lines lie at -24, -22 and so on up to 24, all at ground height.
    addLine({i * kGridStep, -reach, ground}, {i * kGridStep, reach, ground});
    addLine({-reach, i * kGridStep, ground}, {reach, i * kGridStep, ground});
  }
  // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale.
  p.setPen(QPen(kGrid, 0));
  p.drawLines(grid);

  // The support's edge: a polygon, a segment or a point on the ground.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kSupportEdge, 2));
  p.setBrush(Qt::NoBrush);
  if (support.size() >= 3) p.drawPolygon(support);
  else if (support.size() == 2) p.drawLine(support[0], support[1]);
}

void RobotView::PaintRobot(QPainter& p, const ViewProjection& v) const {
  // The body: the two halves meeting at the torso joint.
  const double halfWidth = model_.bodyWidth / 2;
  const Vec3 middleLeft{0, halfWidth, 0}, middleRight{0, -halfWidth, 0};
  const auto& legs = points_.legs;
  // The corners go around the outline, left middle, left hip, right hip, right middle; another
  // order would make the edges cross.
  const QPolygonF halves[] = {Polygon(v, {middleLeft, legs[LF].hip, legs[RF].hip, middleRight}),
                              Polygon(v, {middleLeft, legs[LR].hip, legs[RR].hip, middleRight})};
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kBodyFill);
  for (const QPolygonF& half : halves) p.drawPolygon(half);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kBodyEdge, 1.5));
  p.setBrush(Qt::NoBrush);
  for (const QPolygonF& half : halves) p.drawPolygon(half);
  // The head's side.
  p.setBrush(kBodyEdge);
  // Halfway between the two front hips.
  Dot(p, v, 0.5 * (legs[LF].hip + legs[RF].hip), 4);

  for (int leg = 0; leg < kLegCount; ++leg) {
    const LegPoints& l = legs[leg];
    p.setPen(QPen(kLeg, 3, Qt::SolidLine, Qt::FlatCap));  // the joint markers cover the ends
    Line(p, v, l.hip, l.femurJoint);
    Line(p, v, l.femurJoint, l.knee);
    Line(p, v, l.knee, l.foot);
    p.setPen(QPen(kLeg, 1));
    p.setBrush(Qt::white);
    Dot(p, v, l.femurJoint, kJointRadius);
    Dot(p, v, l.knee, kJointRadius);
    // A filled foot stands on the ground, a white one is in the air.
    p.setBrush(balance_.onGround[leg] ? QBrush(kLeg) : QBrush(Qt::white));
    Dot(p, v, l.foot, kFootRadius);
  }
  // Drawn after all the legs, so that no other leg covers the ring around the chosen foot.
  if (selected_ >= 0) {
    p.setPen(QPen(kSelected, 2.5));
    p.setBrush(Qt::NoBrush);
    Dot(p, v, legs[selected_].foot, kSelectedRadius);
  }
}

// On the body and dropped to the ground, over the rest so that no view hides it.
void RobotView::PaintCentreOfMass(QPainter& p, const ViewProjection& v) const {
  const QColor level = MarginColour(balance_.margin);
  // Height 0 is that of the torso's middle points in the body frame; the dashed line drops from
  // there to the ground.
  const Vec3 com{balance_.com.x, balance_.com.y, 0};
  const Vec3 comOnGround{balance_.com.x, balance_.com.y, balance_.groundZ};
  p.setPen(QPen(level, 1, Qt::DashLine));
  Line(p, v, com, comOnGround);
  p.setPen(QPen(level.darker(130), 1.5));
  p.setBrush(level);
  Dot(p, v, comOnGround, 6);
}

void RobotView::PaintTexts(QPainter& p) const {
  const QRectF line(8, 6, width() - 16, 20);
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  // The same level colour as the centre of mass, darkened to read as text on the light background.
  p.setPen(MarginColour(balance_.margin).darker(120));
  p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, "margin " + Number(balance_.margin));
  if (selected_ < 0) return;
  const Vec3 f = points_.legs[selected_].foot;
  p.setPen(kSelected.darker(130));
  p.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("%1 %2, %3, %4").arg(kLegNames[selected_], Number(f.x), Number(f.y), Number(f.z)));
}

void RobotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter);
}

void RobotView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = last_ = At(event->position());
  // A foot within the pick radius wins over orbiting. Its position at the press is kept as the
  // fixed start of the drag.
  const int leg = PickFoot(Projection(), points_, pressed_, kPickRadius);
  if (leg >= 0) {
    SelectFoot(leg);
    footAtPress_ = points_.legs[leg].foot;
    drag_ = Drag::Foot;
  } else {
    drag_ = Drag::Orbit;
  }
}

void RobotView::mouseMoveEvent(QMouseEvent* event) {
  const ScreenPoint now = At(event->position());
  if (drag_ == Drag::Orbit) {
    // Orbiting adds up the small moves between events, which is why last_ is renewed at the end of
    // every move.
    SetCamera(Orbited(camera_, now.x - last_.x, now.y - last_.y));
  } else if (drag_ == Drag::Foot && footRequested) {
    const bool vertical = event->modifiers() & Qt::ShiftModifier;
    // Worked out from the press point and the foot's place at that time, not from the previous
    // event. A request the owner turns down therefore leaves no offset behind: the next move asks
    // for the full target again.
    if (const auto target = DraggedFoot(Projection(), footAtPress_, pressed_, now, vertical)) {
      footRequested(selected_, *target);
    }
  }
  last_ = now;
}

void RobotView::mouseReleaseEvent(QMouseEvent*) { drag_ = Drag::None; }

void RobotView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel, so a notch zooms by 1 and finer devices by
  // fractions.
  SetCamera(Zoomed(camera_, event->angleDelta().y() / 120.0));
  event->accept();
}

void RobotView::keyPressEvent(QKeyEvent* event) {
  Vec3 move;
  switch (event->key()) {
    case Qt::Key_1: return SetCamera(FrontView(camera_));
    case Qt::Key_2: return SetCamera(SideView(camera_));
    case Qt::Key_3: return SetCamera(TopView(camera_));
    // With no foot selected, -1 + 1 gives leg 0; after the last leg the remainder leads back to 0.
    case Qt::Key_F: return SelectFoot((selected_ + 1) % kLegCount);
    // Moves are unit steps along the body axes, x for up and down, y for left and right, whatever
    // way the camera looks.
    case Qt::Key_Up: move = {1, 0, 0}; break;
    case Qt::Key_Down: move = {-1, 0, 0}; break;
    case Qt::Key_Left: move = {0, 1, 0}; break;
    case Qt::Key_Right: move = {0, -1, 0}; break;
    case Qt::Key_PageUp: move = {0, 0, 1}; break;
    case Qt::Key_PageDown: move = {0, 0, -1}; break;
    default: return QWidget::keyPressEvent(event);
  }
  // Without a selected foot or a listener the key has no effect; the -1 must not reach the leg
  // index below.
  if (selected_ < 0 || !footRequested) return;
  // One unit per key press unless the owner supplies a step.
  const double step = keyStep ? keyStep() : 1;
  footRequested(selected_, points_.legs[selected_].foot + step * move);
}

// Serves as the accessible description, so a screen reader gets the same margin and foot position
// that PaintTexts draws, both rounded to two decimals.
QString RobotReading(const RobotView& view) {
  const QString margin = "margin " + Number(view.balance().margin);
  const int leg = view.selectedFoot();
  if (leg < 0) return margin;
  const Vec3 f = view.points().legs[leg].foot;
  return QStringLiteral("%1 foot at %2, %3, %4; %5")
      .arg(kLegNames[leg], Number(f.x), Number(f.y), Number(f.z), margin);
}

}  // namespace tavrik
