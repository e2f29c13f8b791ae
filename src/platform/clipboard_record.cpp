/*
 * Stores and reads a small private record as one extra format among the clipboard's data. Writing
 * builds the header and payload as bytes and sets them on fresh data or on a copy of the present
 * contents. Reading checks the whole record before it changes the caller's variables.
 */
#include "platform/clipboard_record.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <climits>
#include <cstring>
#include <memory>

namespace zenk {
namespace {

const QString kRecordFormat = QStringLiteral("application/x-frelin-record");
constexpr std::size_t kHeaderSize = 12;

void PutInt(QByteArray& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Lowest byte first on any machine: 0x0102 is written as 02 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>((bits >> shift) & 0xFF));
}

// Reads four bytes, so the caller must have checked that they exist.
std::int32_t GetInt(const QByteArray& bytes, qsizetype at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

// A copy of what the clipboard holds, so that putting the record keeps the rest.
std::unique_ptr<QMimeData> CopyOfClipboard() {
  auto copy = std::make_unique<QMimeData>();
  if (const QMimeData* current = QGuiApplication::clipboard()->mimeData()) {
    for (const QString& format : current->formats()) copy->setData(format, current->data(format));
    if (current->hasImage()) copy->setImageData(current->imageData());
  }
  return copy;
}

}  // namespace

bool ClipboardPutPrivate(ClipboardHeader header, std::span<const std::uint8_t> payload, bool emptyFirst) {
  // Leaves room for the header, so that header and payload together stay within INT_MAX.
  if (payload.size() > static_cast<std::size_t>(INT_MAX) - kHeaderSize) return false;
  // Any length set by the caller is overwritten; the header is a copy, so the caller's stays as it
  // was.
  header.length = static_cast<std::int32_t>(payload.size());
  QByteArray bytes(header.marker, 4);
  PutInt(bytes, header.kind);
  PutInt(bytes, header.length);
  bytes.append(reinterpret_cast<const char*>(payload.data()), static_cast<qsizetype>(payload.size()));
  // The copy must be made before setMimeData, which replaces the contents it is taken from.
  std::unique_ptr<QMimeData> data = emptyFirst ? std::make_unique<QMimeData>() : CopyOfClipboard();
  data->setData(kRecordFormat, bytes);
  QGuiApplication::clipboard()->setMimeData(data.release());
  return true;
}

bool ClipboardGetPrivate(ClipboardHeader& header, std::vector<std::uint8_t>& payload) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(kRecordFormat)) return false;
  const QByteArray bytes = data->data(kRecordFormat);
  // The record may come from another program: it must hold what its header claims.
  if (bytes.size() < static_cast<qsizetype>(kHeaderSize)) return false;
  ClipboardHeader read;
  std::memcpy(read.marker, bytes.constData(), 4);
  read.kind = GetInt(bytes, 4);
  read.length = GetInt(bytes, 8);
  // A record of 20 bytes may claim at most 8 of payload; a claim of 9 is refused. Bytes beyond the
  // claimed length are ignored.
  if (!read.HasMarker() || read.length < 0 ||
      read.length > bytes.size() - static_cast<qsizetype>(kHeaderSize)) {
    return false;
  }
  const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + kHeaderSize;
  payload.assign(begin, begin + read.length);
  header = read;
  return true;
}

bool ClipboardHasDib() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

}  // namespace zenk
