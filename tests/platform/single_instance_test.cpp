#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <thread>

namespace zenk {
namespace {

TEST(HandOver, AMessageCarriesItsPathAndAnythingElseIsRefused) {
  const QString path = QStringLiteral("/home/artist/ページ 1.frp");
  QByteArray bytes = EncodeHandOver(path);
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData()), 0x48064806u);
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), static_cast<quint32>(path.size() * 2));
  // Arriving in pieces: nothing until the last byte.
  QByteArray partial = bytes.left(bytes.size() - 1);
  QString out;
  EXPECT_EQ(DecodeHandOver(partial, out), 0);
  EXPECT_EQ(DecodeHandOver(bytes, out), 1);
  EXPECT_EQ(out, path);
  EXPECT_TRUE(bytes.isEmpty());

  const auto refused = [](QByteArray message) {
    QString ignored;
    return DecodeHandOver(message, ignored) == -1;
  };
  QByteArray wrongWord = EncodeHandOver(path);
  wrongWord[0] = 0;
  EXPECT_TRUE(refused(wrongWord));
  QByteArray tooLong(8, '\0');
  qToLittleEndian<quint32>(0x48064806u, tooLong.data());
  qToLittleEndian<quint32>((kHandOverMaxChars + 1) * 2, tooLong.data() + 4);
  EXPECT_TRUE(refused(tooLong)) << "a length past the bound is refused before anything is read";
  QByteArray odd = EncodeHandOver(path);
  qToLittleEndian<quint32>(3, odd.data() + 4);
  EXPECT_TRUE(refused(odd));
  EXPECT_TRUE(refused(EncodeHandOver(QStringLiteral("relative/page.frp"))));
  QByteArray empty = EncodeHandOver({});
  EXPECT_EQ(DecodeHandOver(empty, out), 1);
  EXPECT_TRUE(out.isEmpty());
}

// Without a runtime folder the socket is the user's and the display's, in a folder only they may enter;
// a folder that others could enter is never used.
TEST(HandOver, WithoutARuntimeFolderTheSocketLivesInAPrivateFolderNamedForUserAndDisplay) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray display = qgetenv("DISPLAY");
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("DISPLAY", ":7");
  const QString path = SingleInstanceSocketPath();
  const QString folder = QFileInfo(path).absolutePath();
  EXPECT_NE(folder, QFileInfo(QDir::tempPath()).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(path).fileName().contains(QString::number(::getuid())));
  EXPECT_TRUE(QFileInfo(path).fileName().contains(QStringLiteral("7")));
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(info.st_uid, ::getuid());
  {
    QStringList received;
    CSingleInstanceServer server([&](const QString& handed) { received << handed; });
    ASSERT_TRUE(server.Listen());
    EXPECT_TRUE(server.IsListening());
    std::thread sender([] { EXPECT_TRUE(HandOverToRunningInstance(QStringLiteral("/p.frp"), 3000)); });
    QElapsedTimer timer;
    timer.start();
    while (received.isEmpty() && timer.elapsed() < 3000) QCoreApplication::processEvents();
    sender.join();
    EXPECT_EQ(received, QStringList{QStringLiteral("/p.frp")});
  }
  // Another display is another program.
  qputenv("DISPLAY", ":8");
  EXPECT_NE(SingleInstanceSocketPath(), path);
  // Opened to others, the folder is not ours to trust: no socket, and the start says so.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  EXPECT_TRUE(SingleInstanceSocketPath().isEmpty());
  {
    CSingleInstanceServer server([](const QString&) {});
    EXPECT_FALSE(server.Listen());
    EXPECT_FALSE(server.IsListening());
  }
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  qputenv("XDG_RUNTIME_DIR", runtime);
  if (display.isEmpty()) {
    qunsetenv("DISPLAY");
  } else {
    qputenv("DISPLAY", display);
  }
}

TEST(HandOver, ASecondStartHandsOverAndAStaleSocketDoesNotStopTheFirst) {
  // A socket file left by a crashed run.
  QFile::remove(SingleInstanceSocketPath());
  {
    QFile stale(SingleInstanceSocketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  QStringList received;
  CSingleInstanceServer server([&](const QString& path) { received << path; });
  ASSERT_TRUE(server.Listen());
  EXPECT_EQ(
      QFile(SingleInstanceSocketPath()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
      QFileDevice::Permissions())
      << "open to its user alone";
  // The second start runs in its own thread here, as it would in its own process.
  bool sent = false;
  std::thread second([&] { sent = HandOverToRunningInstance(QStringLiteral("/tmp/page.frp"), 3000); });
  QElapsedTimer clock;
  clock.start();
  while (received.isEmpty() && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  second.join();
  EXPECT_TRUE(sent);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received.front(), QStringLiteral("/tmp/page.frp"));

  // A second server, as a second program would make, finds the first one answering.
  CSingleInstanceServer other([](const QString&) {});
  EXPECT_FALSE(other.Listen());
}

}  // namespace
}  // namespace zenk
