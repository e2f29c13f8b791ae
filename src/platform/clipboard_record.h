#pragma once
// The program's own record on the clipboard, beside any picture: a 12-byte header ("ZENK", a kind, a
// payload length; 32-bit little-endian) and the payload. Copied vector objects travel in it, and an
// image copy marks itself with it so that a paste knows the picture came from this program.
#include <cstdint>
#include <span>
#include <vector>

namespace zenk {

/// What a record carries; the numbers are those stored in the record.
enum class ClipboardKind : std::int32_t { Empty = 0, VectorCopy = 100, VectorCut = 101, Image = 0x00FF0000 };

struct ClipboardHeader {
  char marker[4] = {'Z', 'E', 'N', 'K'};
  std::int32_t kind = 0;
  std::int32_t length = 0;

  /// The marker, kind 0 (empty) and length 0.
  void Init() { *this = ClipboardHeader(); }
  bool HasMarker() const {
    return marker[0] == 'Z' && marker[1] == 'E' && marker[2] == 'N' && marker[3] == 'K';
  }
};

/// Puts the record (`header` with its length set to the payload's size) on the clipboard. With
/// `emptyFirst` everything else on the clipboard goes; otherwise its other contents stay. False when
/// the payload is too large for the length field.
bool ClipboardPutPrivate(ClipboardHeader header, std::span<const std::uint8_t> payload, bool emptyFirst);

/// Reads the record. True when the clipboard holds one with the marker; `payload` then holds its
/// payload (empty for length 0). A record shorter than its header says, or with a negative length, is
/// refused: false, `header` and `payload` left alone.
bool ClipboardGetPrivate(ClipboardHeader& header, std::vector<std::uint8_t>& payload);

/// True when the clipboard holds a picture.
bool ClipboardHasDib();

}  // namespace zenk
