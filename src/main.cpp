// Entry point of frelin+. Until the application shell takes over, it opens the empty main window.
#include <QApplication>
#include <QMainWindow>

#include "core/lang/ui_language.h"
#include "platform/desktop_host.h"
#include "platform/picture_decoder_qt.h"
#include "platform/qt_font_host.h"
#include "platform/toolkit_texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("frelin+"));
  const auto desktop = zenk::InstallDesktopHost();
  const auto glyphs = zenk::InstallQtGlyphs();
  const auto pictures = zenk::InstallQtPictureDecoder();
  // Until the settings are read, the desktop's language is the interface language.
  zenk::SetUiLanguage(zenk::SystemUiLanguage());
  zenk::InstallToolkitTranslations(zenk::GetUiLanguage());
  QMainWindow window;
  window.setObjectName(QStringLiteral("TMainForm"));
  window.setWindowTitle(QStringLiteral("frelin+"));
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
