// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace {

class TEnterPresses : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      auto* button = qobject_cast<QAbstractButton*>(watched);
      if (button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        button->click();
        // The key ends here: neither the button nor its parents get to handle it a second time.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void PressButtonsWithEnter(QWidget* window)
{
  // One filter serves all the buttons; window is its parent and deletes it.
  auto* filter = new TEnterPresses(window);
  // Only buttons that exist now and take focus by Tab are covered, StrongFocus included as it
  // contains the TabFocus bit; one added later is not.
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->focusPolicy() & Qt::TabFocus) button->installEventFilter(filter);
}
