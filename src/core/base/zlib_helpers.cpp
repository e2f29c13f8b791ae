#include "core/base/zlib_helpers.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zenk {
namespace {

// zlib counts in 32-bit units, so larger buffers are handed over in pieces.
constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max();

// Feeds the remaining input and output room to the stream, at most one piece of each.
void Refill(z_stream& stream, const Bytef*& in, std::size_t& inLeft, Bytef*& out, std::size_t& outLeft) {
  if (stream.avail_in == 0 && inLeft > 0) {
    const std::size_t piece = std::min(inLeft, kMaxPiece);
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(piece);
    in += piece;
    inLeft -= piece;
  }
  if (stream.avail_out == 0 && outLeft > 0) {
    const std::size_t piece = std::min(outLeft, kMaxPiece);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(piece);
    out += piece;
    outLeft -= piece;
  }
}

template <class Step, class End>
bool RunStream(z_stream& stream, const void* source, std::size_t sourceLength, void* destination,
               std::size_t capacity, std::size_t& written, Step step, End end) {
  const Bytef* in = static_cast<const Bytef*>(source);
  Bytef* out = static_cast<Bytef*>(destination);
  std::size_t inLeft = sourceLength;
  std::size_t outLeft = capacity;
  // zlib refuses a null output even when there is no room to fill.
  Bytef spare = 0;
  stream.next_out = &spare;
  stream.avail_out = 0;
  int result = Z_OK;
  // zlib answers Z_BUF_ERROR once no progress is possible (input exhausted or output full), so the
  // loop ends on every stream.
  do {
    Refill(stream, in, inLeft, out, outLeft);
    result = step(stream, inLeft == 0);
  } while (result == Z_OK);
  const bool ok = result == Z_STREAM_END;
  if (ok) written = static_cast<std::size_t>(stream.total_out);
  end(stream);
  return ok;
}

}  // namespace

bool ZlibUncompress(const void* source, std::size_t sourceLength, void* destination, std::size_t& written,
                    std::size_t capacity) {
  written = 0;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  inflateValidate(&stream, 0);
#endif
  return RunStream(
      stream, source, sourceLength, destination, capacity, written,
      [](z_stream& s, bool) { return inflate(&s, Z_NO_FLUSH); }, [](z_stream& s) { inflateEnd(&s); });
}

bool ZlibCompress(const void* source, std::size_t sourceLength, void* destination, std::size_t& written,
                  std::size_t capacity) {
  written = 0;
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  return RunStream(
      stream, source, sourceLength, destination, capacity, written,
      [](z_stream& s, bool lastInput) { return deflate(&s, lastInput ? Z_FINISH : Z_NO_FLUSH); },
      [](z_stream& s) { deflateEnd(&s); });
}

std::size_t ZlibCompressBound(std::size_t sourceLength) {
  return static_cast<std::size_t>(compressBound(static_cast<uLong>(sourceLength)));
}

}  // namespace zenk
