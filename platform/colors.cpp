#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color)
{
  if (color == clWindowText) return QGuiApplication::palette().color(QPalette::WindowText);
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}
