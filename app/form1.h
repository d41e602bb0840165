#pragma once

#include <QTimer>
#include <QWidget>

#include "scene.h"
#include "ui_form1.h"

/// The rotation and the traced points, shared by every handler of the window.
extern TScene Scene;

/// The main window: the drawing area over a strip of controls.
class TForm1 : public QWidget, private Ui::TForm1 {
  Q_OBJECT

public:
  explicit TForm1(QWidget* parent = nullptr);

public slots:
  void FormCreate();
  void FormClose();
  void PaintBox1Paint();
  void Timer1Timer();
  void Button1Click();
  void Button2Click();
  void Edit3Change();

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void AlignControls();

  QTimer* Timer1;
};
