// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_description.h"

#include <gtest/gtest.h>

namespace {

// Holds phrases of the German text that DescribePicture builds to the controls that should produce
// them. Each case pairs a set of controls and a running flag with one fragment, and a single loop
// looks for that fragment anywhere in the full text. A case therefore pins its own phrase and
// leaves the rest of the description free to change.
struct DescriptionCase {
  const char* what;
  // Size, corners and offset in the inner braces, then the curve's switch before the polygon's:
  // true, false shows the curve alone.
  TFrameControls controls;
  bool running;
  const char* says;  ///< a part the description holds
};

TEST(PictureDescription, SaysWhereTheTracedPointLiesAndWhatIsShown)
{
  // The expected numbers follow from the geometry. A square of size 70 has sides of 140, so a turn
  // covers 4 * 140 = 560. With offset 50 the point sinks to 70 - 50 = 20 and, pivoting on a far
  // corner, rises to sqrt(70² + 120²), about 139. Offset 140 on size 100 dips 40 below.
  const DescriptionCase cases[] = {
      {"centre", {{70, 4, 0}, true, true}, false, "Der Punkt F liegt im Mittelpunkt M."},
      {"inside", {{70, 4, 69}, true, true}, false, "innerhalb des Vielecks, 69 Pixel vom Mittelpunkt M"},
      {"on a side", {{70, 4, 70}, true, true}, false, "auf dem Rand des Vielecks, in der Mitte einer Seite, 70 Pixel"},
      {"outside", {{25, 3, 26}, true, true}, false, "außerhalb des Vielecks, 26 Pixel"},
      {"polygon", {{160, 20, 5}, true, true}, false, "mit 20 Ecken und der Größe 160 ruht"},
      {"rolling", {{70, 4, 50}, true, true}, true, "rollt auf der Grundlinie nach rechts."},
      {"stopped", {{70, 4, 50}, true, true}, false, "die Simulation ist angehalten."},
      {"curve alone", {{70, 4, 50}, true, false}, false, "Zu sehen ist die Kurve, die F zeichnet; das Vieleck ist ausgeblendet."},
      {"polygon alone", {{70, 4, 50}, false, true}, false, "Zu sehen ist das Vieleck; die Kurve ist ausgeblendet."},
      {"neither", {{70, 4, 50}, false, false}, false, "nur die Grundlinie"},
      {"a turn's arches", {{70, 4, 50}, true, true}, false, "rollt das Vieleck 560 Pixel weit, und F zeichnet 4 Bögen, einen um jede Ecke."},
      {"above the ground", {{70, 4, 50}, true, true}, false, "Die Kurve bleibt über der Grundlinie, 20 bis 139 Pixel hoch."},
      {"cusps", {{70, 4, 70}, true, true}, false, "berührt die Grundlinie in einer Spitze je Umdrehung."},
      {"loops", {{100, 6, 140}, true, true}, false,
       "taucht bis 40 Pixel unter die Grundlinie und läuft dort rückwärts: eine Schleife je Umdrehung."},
  };
  for (const DescriptionCase& c : cases)
    EXPECT_TRUE(DescribePicture(c.controls, c.running).contains(QString::fromUtf8(c.says)))
        << c.what << ": " << DescribePicture(c.controls, c.running).toStdString();
}

}  // namespace
