// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_description.h"

#include "curve_shape.h"

namespace {

QString TracedPoint(const TFrameParameters& parameters)
{
  if (parameters.Offset == 0) return QStringLiteral("Der Punkt F liegt im Mittelpunkt M.");
  // The traced point sits on the line from the centre to the middle of a side, which is
  // the size's distance from the centre: it is inside, on or outside the polygon as its
  // distance is shorter, equal or longer.
  QString where;
  if (parameters.Offset < parameters.Apothem)
    where = QStringLiteral("innerhalb des Vielecks");
  else if (parameters.Offset == parameters.Apothem)
    where = QStringLiteral("auf dem Rand des Vielecks, in der Mitte einer Seite");
  else
    where = QStringLiteral("außerhalb des Vielecks");
  return QStringLiteral("Der Punkt F liegt %1, %2 Pixel vom Mittelpunkt M entfernt.")
      .arg(where)
      .arg(parameters.Offset);
}

// The curve's shape, as the parameters make it: its arches, how high and low it goes, and
// what it does at the ground line.
QString CurveInWords(const TFrameParameters& parameters)
{
  const TCurveShape shape = ShapeOfCurve(parameters);
  QString words = QStringLiteral("Bei jeder Umdrehung rollt das Vieleck %1 Pixel weit, und F zeichnet %2 Bögen, "
                                 "einen um jede Ecke.")
                      .arg(shape.TurnLength)
                      .arg(shape.Arches);
  switch (shape.Ground) {
  case TCurveGround::Above:
    words += QStringLiteral(" Die Kurve bleibt über der Grundlinie, %1 bis %2 Pixel hoch.")
                 .arg(shape.Lowest)
                 .arg(shape.Highest);
    break;
  case TCurveGround::Touches:
    words += QStringLiteral(" Die Kurve steigt bis %1 Pixel hoch und berührt die Grundlinie in einer Spitze je Umdrehung.")
                 .arg(shape.Highest);
    break;
  case TCurveGround::Loops: {
    const QString loops = shape.Loops == 1 ? QStringLiteral("eine Schleife") : QStringLiteral("%1 Schleifen").arg(shape.Loops);
    words += QStringLiteral(" Die Kurve steigt bis %1 Pixel hoch, taucht bis %2 Pixel unter die Grundlinie und läuft "
                            "dort rückwärts: %3 je Umdrehung.")
                 .arg(shape.Highest)
                 .arg(-shape.Lowest)
                 .arg(loops);
    break;
  }
  }
  return words;
}

QString ShownParts(const TFrameControls& controls)
{
  if (controls.ShowPolygon && controls.ShowCurve)
    return QStringLiteral("Zu sehen sind das Vieleck und die Kurve, die F zeichnet.");
  if (controls.ShowCurve)
    return QStringLiteral("Zu sehen ist die Kurve, die F zeichnet; das Vieleck ist ausgeblendet.");
  if (controls.ShowPolygon)
    return QStringLiteral("Zu sehen ist das Vieleck; die Kurve ist ausgeblendet.");
  return QStringLiteral("Vieleck und Kurve sind ausgeblendet; zu sehen ist nur die Grundlinie.");
}

}  // namespace

QString DescribePicture(const TFrameControls& controls, bool running)
{
  const TFrameParameters& parameters = controls.Parameters;
  const QString polygon =
      QStringLiteral("Ein regelmäßiges Vieleck mit %1 Ecken und der Größe %2")
          .arg(parameters.Corners)
          .arg(parameters.Apothem);
  const QString motion = running ? QStringLiteral("%1 rollt auf der Grundlinie nach rechts.")
                                 : QStringLiteral("%1 ruht auf der Grundlinie; die Simulation ist angehalten.");
  return motion.arg(polygon) + u' ' + TracedPoint(parameters) + u' ' + CurveInWords(parameters) + u' ' +
         ShownParts(controls) + QStringLiteral(" Alt+T schaltet den Ton der Kurve ein und aus.");
}
