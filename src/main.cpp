// Entry point of frelin+: one program a user. A start while one runs hands its file over and exits;
// otherwise the main window comes up, takes later hand-overs and runs until it is closed.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "core/lang/ui_language.h"
#include "platform/desktop_host.h"
#include "platform/number_locale.h"
#include "platform/picture_decoder_qt.h"
#include "platform/qt_font_host.h"
#include "platform/qt_text.h"
#include "platform/single_instance.h"
#include "platform/toolkit_texts.h"
#include "ui/app/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zenk::UseNeutralNumbers();
  QApplication::setApplicationName(QStringLiteral("frelin+"));
  QApplication::setApplicationVersion(QStringLiteral("1.0"));
  QGuiApplication::setDesktopFileName(QStringLiteral("frelin"));
  // The path is made absolute first: nothing may change what a relative one means.
  const QStringList arguments = QApplication::arguments();
  const QString path = arguments.size() > 1 && !arguments[1].isEmpty()
                           ? QDir::cleanPath(QFileInfo(arguments[1]).absoluteFilePath())
                           : QString();
  if (zenk::HandOverToRunningInstance(path)) return 0;

  const auto desktop = zenk::InstallDesktopHost();
  const auto glyphs = zenk::InstallQtGlyphs();
  const auto pictures = zenk::InstallQtPictureDecoder();
  // Until the settings are read, the desktop's language is the interface language.
  zenk::SetUiLanguage(zenk::SystemUiLanguage());
  zenk::InstallToolkitTranslations(zenk::GetUiLanguage());

  zenk::TStartup startup;
  startup.path = zenk::ToU16(path);
  zenk::TMainForm window(startup);
  zenk::CSingleInstanceServer server([&window](const QString& handed) { window.HandOver(handed); });
  // Two starts at once: the one that did not get the socket hands over to the one that did.
  if (!server.Listen() && zenk::HandOverToRunningInstance(path)) return 0;
  window.show();
  // Without the socket a second start would not find this one: said once, then the work goes on.
  if (!server.IsListening()) window.WarnUnguarded();
  return QApplication::exec();
}
