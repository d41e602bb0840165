#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

QRgb SystemRgb(TColor color)
{
  // The drawing code names one system colour, the window text.
  if (color == clWindowText) return QGuiApplication::palette().color(QPalette::WindowText).rgb();
  return qRgb(0, 0, 0);
}
