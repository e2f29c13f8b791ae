#pragma once
// One running program per user. The first start listens on a local socket "frl_app" in the user's
// runtime folder, open to that user alone; a later start connects, hands over its file argument and
// exits. A hand-over is the data word 0x48064806, the byte count of the path and the absolute path in
// UTF-16 (little-endian, no terminator); anything else, or a path longer than the bound, is dropped.
// A socket left behind by a crash does not stop the next start: it is replaced.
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

/// The socket's full name: the runtime folder (`XDG_RUNTIME_DIR`, else the temporary folder) and
/// "frl_app".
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

  /// Starts listening, replacing a stale socket. False when another program answers on it or the
  /// socket cannot be made.
  bool Listen();
  bool IsListening() const;

 private:
  void Accept();
  void ReadFrom(QLocalSocket* socket);

  THandler handler_;
  QLocalServer* server_ = nullptr;
};

}  // namespace zenk
