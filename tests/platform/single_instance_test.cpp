#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <cstring>
#include <thread>

#include "support/temp_dir.h"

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

// A listener that another local user put on our socket's path. It binds while still root (the folder is
// ours alone) and then listens as `uid`, which is what the peer credentials report. It accepts every
// connection, counts the bytes it is sent, and reports the count once told to stop.
struct TForeignListener {
  pid_t pid = -1;
  int ready = -1;
  int stop = -1;
  int result = -1;

  static TForeignListener Start(const QByteArray& path, uid_t uid) {
    int readyPipe[2];
    int stopPipe[2];
    int resultPipe[2];
    TForeignListener out;
    if (::pipe(readyPipe) != 0 || ::pipe(stopPipe) != 0 || ::pipe(resultPipe) != 0) return out;
    out.pid = ::fork();
    if (out.pid == 0) {
      ::close(readyPipe[0]);
      ::close(stopPipe[1]);
      ::close(resultPipe[0]);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
      ::unlink(path.constData());
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          ::setgid(uid) != 0 || ::setuid(uid) != 0 || ::getuid() != uid || ::listen(fd, 8) != 0) {
        ::_exit(2);
      }
      const char one = 1;
      if (::write(readyPipe[1], &one, 1) != 1) ::_exit(3);
      long received = 0;
      for (;;) {
        pollfd waits[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, 10000) <= 0 || (waits[1].revents != 0)) break;
        const int peer = ::accept(fd, nullptr, nullptr);
        if (peer < 0) continue;
        char buffer[256];
        pollfd data = {peer, POLLIN, 0};
        while (::poll(&data, 1, 1000) > 0) {
          const ssize_t got = ::read(peer, buffer, sizeof buffer);
          if (got <= 0) break;
          received += got;
        }
        ::close(peer);
      }
      if (::write(resultPipe[1], &received, sizeof received) != sizeof received) ::_exit(4);
      ::_exit(0);
    }
    ::close(readyPipe[1]);
    ::close(stopPipe[0]);
    ::close(resultPipe[1]);
    out.ready = readyPipe[0];
    out.stop = stopPipe[1];
    out.result = resultPipe[0];
    return out;
  }
  bool WaitReady() const {
    char byte = 0;
    return pid > 0 && ::read(ready, &byte, 1) == 1;
  }
  // Bytes received over all connections; -1 when the child failed.
  long Finish() {
    ::close(stop);
    long received = -1;
    if (::read(result, &received, sizeof received) != sizeof received) received = -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready);
    ::close(result);
    return received;
  }
};

// Another local user listening where our socket belongs gets no path, and the start does not take its
// socket for a running program of ours: it replaces it.
TEST(HandOver, AListenerOfAnotherUserGetsNoPathAndIsNotTakenForARunningProgram) {
  if (::getuid() != 0) GTEST_SKIP() << "a listener of another user needs root to change its uid";
  test::TempDir dir;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray folder = QFile::encodeName(QString::fromStdString(dir.File("run")));
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  qputenv("XDG_RUNTIME_DIR", folder);
  const QString socketPath = SingleInstanceSocketPath();
  ASSERT_TRUE(socketPath.startsWith(QString::fromLocal8Bit(folder)));

  constexpr uid_t kNobody = 65534;
  TForeignListener listener = TForeignListener::Start(QFile::encodeName(socketPath), kNobody);
  ASSERT_TRUE(listener.WaitReady()) << "the listener could not bind and drop to uid 65534";
  EXPECT_FALSE(HandOverToRunningInstance(QStringLiteral("/home/artist/secret.frp"), 2000))
      << "a hand-over to another user's listener counts as no program running";
  {
    CSingleInstanceServer server([](const QString&) {});
    EXPECT_TRUE(server.Listen()) << "another user's listener is not a running program of ours";
    EXPECT_TRUE(server.IsListening());
  }
  EXPECT_EQ(listener.Finish(), 0) << "not one byte of a path reached the other user";
  qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
}  // namespace zenk
