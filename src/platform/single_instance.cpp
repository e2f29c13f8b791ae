#include "platform/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <cstring>

namespace zenk {
namespace {

constexpr qsizetype kHeaderBytes = 8;

bool IsPrivateFolder(const QByteArray& folder) {
  struct stat info {};
  return ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

// The display this start shows on, as a name part: one program a user and display.
QString DisplayPart() {
  QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) display = QStringLiteral("none");
  for (QChar& c : display) {
    if (!c.isLetterOrNumber() && c != QLatin1Char('.')) c = QLatin1Char('_');
  }
  return display;
}

}  // namespace

QString SingleInstanceSocketPath() {
  // The user's runtime folder when it is private to them; otherwise a folder of our own in the
  // temporary folder, which only its owner may enter. Nothing when neither can be had.
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !IsPrivateFolder(QFile::encodeName(folder))) {
    folder = QDir(QDir::tempPath()).filePath(QStringLiteral("frelin-%1").arg(::getuid()));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
    if (!IsPrivateFolder(native)) return {};
  }
  return QDir(folder).filePath(QStringLiteral("frl_app-%1-%2").arg(::getuid()).arg(DisplayPart()));
}

namespace {

// The program at the other end runs as this user.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::getuid();
}

}  // namespace

QByteArray EncodeHandOver(const QString& path) {
  const auto chars = static_cast<std::uint32_t>(path.size());
  QByteArray bytes(kHeaderBytes + static_cast<qsizetype>(chars) * 2, '\0');
  auto* at = reinterpret_cast<uchar*>(bytes.data());
  qToLittleEndian<std::uint32_t>(kHandOverWord, at);
  qToLittleEndian<std::uint32_t>(chars * 2, at + 4);
  for (std::uint32_t i = 0; i < chars; ++i)
    qToLittleEndian<std::uint16_t>(path[i].unicode(), at + kHeaderBytes + i * 2);
  return bytes;
}

int DecodeHandOver(QByteArray& bytes, QString& path) {
  if (bytes.size() < kHeaderBytes) return 0;
  const auto* at = reinterpret_cast<const uchar*>(bytes.constData());
  const auto word = qFromLittleEndian<std::uint32_t>(at);
  const auto count = qFromLittleEndian<std::uint32_t>(at + 4);
  if (word != kHandOverWord || count % 2 != 0 || count / 2 > kHandOverMaxChars) return -1;
  if (bytes.size() < kHeaderBytes + static_cast<qsizetype>(count)) return 0;
  QString text(static_cast<qsizetype>(count / 2), Qt::Uninitialized);
  for (std::uint32_t i = 0; i < count / 2; ++i)
    text[i] = QChar(qFromLittleEndian<std::uint16_t>(at + kHeaderBytes + i * 2));
  // The sender resolved the path; a relative one would mean the receiver's folder, which nobody chose.
  if (!text.isEmpty() && !QDir::isAbsolutePath(text)) return -1;
  bytes.remove(0, kHeaderBytes + static_cast<qsizetype>(count));
  path = text;
  return 1;
}

bool HandOverToRunningInstance(const QString& path, int timeoutMs) {
  const QString name = SingleInstanceSocketPath();
  if (name.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  // The paths the artist opens go only to a program of their own.
  if (!PeerIsThisUser(socket)) {
    socket.abort();
    return false;
  }
  socket.write(EncodeHandOver(path));
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The receiver closes once it has read the message; that is the answer.
  socket.waitForDisconnected(timeoutMs);
  return true;
}

CSingleInstanceServer::CSingleInstanceServer(THandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &CSingleInstanceServer::Accept);
}

CSingleInstanceServer::~CSingleInstanceServer() = default;

bool CSingleInstanceServer::Listen() {
  const QString name = SingleInstanceSocketPath();
  if (name.isEmpty()) return false;
  // Someone answering means a program runs; silence means a socket left by a crash. The question comes
  // first: with its access options the toolkit would put a new socket over a live one.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(500)) {
    const bool ours = PeerIsThisUser(probe);
    probe.abort();
    if (ours) return false;
  }
  QLocalServer::removeServer(name);
  return server_->listen(name);
}

bool CSingleInstanceServer::IsListening() const {
  return server_->isListening();
}

void CSingleInstanceServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    socket->setProperty("buffer", QByteArray());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    ReadFrom(socket);
  }
}

void CSingleInstanceServer::ReadFrom(QLocalSocket* socket) {
  QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
  QString path;
  const int result = DecodeHandOver(buffer, path);
  if (result == 0) {
    socket->setProperty("buffer", buffer);
    return;
  }
  socket->setProperty("buffer", QByteArray());
  socket->disconnectFromServer();
  if (result == 1 && handler_) handler_(path);
}

}  // namespace zenk
