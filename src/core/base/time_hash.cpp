/*
 * Hashes a time text joined with one process-wide salt, which a mutex guards so that threads may
 * set and read it.
 */
#include "core/base/time_hash.h"

#include <mutex>

#include "core/base/md5.h"

namespace zenk {
namespace {

std::mutex g_saltMutex;

// Callers hold g_saltMutex for as long as they use the reference; the default salt is copied in on
// first use.
std::string& Salt() {
  static std::string salt(DefaultTimeHashSalt());
  return salt;
}

}  // namespace

std::string_view DefaultTimeHashSalt() {
  return "quiet_marmot";
}

void SetTimeHashSalt(std::string_view salt) {
  const std::lock_guard lock(g_saltMutex);
  Salt().assign(salt);
}

std::string GetTimeHashSalt() {
  const std::lock_guard lock(g_saltMutex);
  return Salt();
}

std::string MakeTimeHash(std::string_view timeText) {
  std::string text(timeText);
  text += GetTimeHashSalt();
  return MD5HexOfString(text);
}

bool CheckTimeHash(std::string_view timeText, std::string_view digest) {
  return MakeTimeHash(timeText) == digest;
}

}  // namespace zenk
