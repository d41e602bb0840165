#include <cstdio>

#include <QLocale>
#include <QScreen>

#include "application.h"
#include "form1.h"
#include "identity.h"
#include "translations.h"

int main(int argc, char** argv)
{
  if (!DisplayAvailable()) {
    std::fputs("kantenroller: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
               stderr);
    return 1;
  }
  TApplication application(argc, argv);
  SetApplicationIdentity();
  InstallQtTranslations(QLocale());

  TForm1 form;
  if (const QScreen* screen = form.screen()) {
    QRect frame = form.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    form.move(frame.topLeft());
  }
  form.show();
  return TApplication::exec();
}
