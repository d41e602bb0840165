// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_description.h"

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
  return motion.arg(polygon) + u' ' + TracedPoint(parameters) + u' ' + ShownParts(controls);
}
