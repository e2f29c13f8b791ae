#pragma once
// One running program per user and display. The first start listens on a local socket named after the
// user and the display, in a folder only that user may enter (the runtime folder, or a folder of its
// own in the temporary folder); a later start connects, checks that the listener runs as the same
// user, hands over its file argument and exits. A hand-over is the data word 0x48064806, the byte count of
// the path and the absolute path in UTF-16 (little-endian, no terminator); anything else, or a path longer
// than the bound, is dropped. A socket left behind by a crash does not stop the next start: it is replaced.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace zenk {

inline constexpr std::uint32_t kHandOverWord = 0x48064806u;
/// The longest path a hand-over may carry, in UTF-16 units.
inline constexpr std::uint32_t kHandOverMaxChars = 32767;

/// The socket's full name: "frl_app-<uid>-<display>" in `XDG_RUNTIME_DIR` when that folder is the
/// user's alone, else in "frelin-<uid>" of the temporary folder (made private). Empty when no private
/// folder can be had.
QString SingleInstanceSocketPath();

/// The bytes of one hand-over of `path`.
QByteArray EncodeHandOver(const QString& path);
/// Reads one hand-over from the front of `bytes`: 1 with `path` set and the message removed, 0 when more
/// bytes are needed, -1 for a message that breaks the rules.
int DecodeHandOver(QByteArray& bytes, QString& path);

/// Sends `path` (may be empty: the running program then only comes to the front) to a running program.
/// True when one took it; false when none runs.
bool HandOverToRunningInstance(const QString& path, int timeoutMs = 2000);

class CSingleInstanceServer final : public QObject {
 public:
  using THandler = std::function<void(const QString& path)>;
  explicit CSingleInstanceServer(THandler handler, QObject* parent = nullptr);
  ~CSingleInstanceServer() override;

  /// Starts listening, replacing a stale socket. False when another program of this user answers on
  /// it or the socket cannot be made (then IsListening is false as well).
  bool Listen();
  bool IsListening() const;

 private:
  void Accept();
  void ReadFrom(QLocalSocket* socket);

  THandler handler_;
  QLocalServer* server_ = nullptr;
};

}  // namespace zenk
