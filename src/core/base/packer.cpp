/*
 * Builds and reads a container of named chunks in which a fixed-size header precedes each chunk's
 * bytes. Encoding queues the chunks first, checksumming ready data at once, and GetBytes or
 * WriteTo then lays them out in the order they were added. A chunk made on the fly first gets a
 * header with zero sizes; its maker pushes bytes through a writer that tracks size and CRC-32, and
 * the header is then overwritten with the real figures. Decoding passes each header through
 * ParseChunkHeader before using its sizes, and DecodeStored turns stored bytes into checked raw
 * bytes for both the in-memory and the file route.
 */
#include "core/base/packer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "core/base/crc32.h"
#include "core/base/zlib_helpers.h"

namespace zenk {

namespace {

constexpr char kMagic[8] = {'F', 'R', 'L', 'C', 'H', 'U', 'N', 'K'};
constexpr std::uint32_t kVersion = 1;
constexpr std::int64_t kHeaderSize = 16;
constexpr std::int64_t kChunkHeaderSize = 132;
constexpr std::int64_t kNameField = 64;
// Deflate expands at most about 1032 times; a chunk claiming more is damaged, and refusing it keeps a
// hostile file from asking for memory it cannot fill.
constexpr std::int64_t kMaxRatio = 1100;
constexpr std::int64_t kMaxRawSize = std::int64_t{1} << 32;

std::uint32_t Crc(const std::uint8_t* data, std::int64_t size) {
  return Crc32Update(0, data, static_cast<std::size_t>(size));
}

// Lowest byte first, whatever the processor's own order: 300 in 4 bytes becomes 44, 1, 0, 0.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Get(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  // Each byte is widened to 64 bits before the shift; as a plain int it could not be shifted by 32
  // or more for the 8-byte sizes.
  for (int i = 0; i < bytes; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
}

void PutChunkHeader(std::vector<std::uint8_t>& out, const std::string& name, PackMethod method,
                    std::int64_t rawSize, std::int64_t storedSize, std::uint32_t crc) {
  const std::size_t start = out.size();
  out.insert(out.end(), name.begin(), name.end());
  // Pads the name with zeros. IsNameFree limits names to 63 bytes, so at least one zero remains,
  // which ParseChunkHeader needs to find the end of the name.
  out.resize(start + kNameField, 0);
  Put(out, static_cast<std::uint32_t>(method), 4);
  Put(out, static_cast<std::uint64_t>(rawSize), 8);
  Put(out, static_cast<std::uint64_t>(storedSize), 8);
  Put(out, crc, 4);
  // The fields end at 64 + 4 + 8 + 8 + 4 = 88 bytes; the remaining 44 of the 132 are filled with
  // zeros.
  out.resize(start + kChunkHeaderSize, 0);
}

std::vector<std::uint8_t> ContainerHeader(std::size_t count) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 8);
  Put(out, kVersion, 4);
  Put(out, count, 4);
  return out;
}

// Gathers small writes into large ones: the tiles of a layer come a few kilobytes at a time. The chunk's
// bytes start at `start` in the file.
class CFileChunkWriter : public CChunkWriter {
 public:
  CFileChunkWriter(std::FILE* file, off_t start)
      : file_(file), start_(start), buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize)) {}
  // Must be called once more after the last write, because the destructor does not write out what
  // is still buffered. The buffer counts as empty afterwards even when the write failed.
  bool Flush() {
    const bool ok = used_ == 0 || std::fwrite(buffer_.get(), 1, used_, file_) == used_;
    used_ = 0;
    return ok;
  }

 protected:
  bool Put(const void* data, std::size_t size) override {
    // With 1,048,000 bytes waiting, 1,000 more exceed the 1,048,576 of the buffer, so the waiting
    // bytes go out first and the new ones start an empty buffer. A block as large as the buffer is
    // written directly, after the flush, which keeps the bytes in order.
    if (used_ + size > kBufferSize) {
      if (!Flush()) return false;
      if (size >= kBufferSize) return std::fwrite(data, 1, size, file_) == size;
    }
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
    return true;
  }
  // The bytes to replace may still be in the buffer, so it is flushed before seeking. The final
  // seek returns to the end of the file, where the next append belongs; this relies on the chunk
  // being the last thing in the file.
  bool PutAt(std::int64_t offset, const void* data, std::size_t size) override {
    return Flush() && ::fseeko(file_, start_ + offset, SEEK_SET) == 0 &&
           std::fwrite(data, 1, size, file_) == size && ::fseeko(file_, 0, SEEK_END) == 0;
  }

 private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  std::FILE* file_;
  off_t start_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t used_ = 0;
};

bool WriteBytes(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

bool CMemoryChunkWriter::Put(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out_.insert(out_.end(), bytes, bytes + size);
  return true;
}

bool CMemoryChunkWriter::PutAt(std::int64_t offset, const void* data, std::size_t size) {
  // The address is taken afresh on each call since appending may have moved the vector's memory.
  // Rewrite has already checked that the range lies within the bytes written.
  std::memcpy(out_.data() + start_ + static_cast<std::size_t>(offset), data, size);
  return true;
}

// `before` must be what the chunk really holds at `offset`: it is not compared, and a wrong copy
// would leave a CRC that does not match the bytes.
bool CChunkWriter::Rewrite(std::int64_t offset, const void* before, const void* after, std::size_t size) {
  if (failed_ || offset < 0 || static_cast<std::uint64_t>(offset) + size > static_cast<std::uint64_t>(size_))
    return false;
  // The CRC is linear: changing bytes D to E followed by `rest` bytes changes it by the CRC of D xor
  // that of E, carried on over `rest` zero bytes.
  const auto* d = static_cast<const Bytef*>(before);
  const auto* e = static_cast<const Bytef*>(after);
  // Rewriting 4 bytes at offset 2 of a 10-byte chunk leaves rest = 10 - 2 - 4 = 4 bytes behind
  // them.
  const std::int64_t rest = size_ - offset - static_cast<std::int64_t>(size);
  const uLong change = crc32_z(0, d, size) ^ crc32_z(0, e, size);
  crc_ ^= static_cast<std::uint32_t>(crc32_combine(change, 0, static_cast<z_off_t>(rest)));
  failed_ = !PutAt(offset, after, size);
  return !failed_;
}

bool CChunkWriter::Write(const void* data, std::size_t size) {
  if (failed_) return false;
  if (size == 0) return true;
  // Size and CRC advance before the bytes are handed on, so after a failed Put they no longer
  // describe the output. `failed_` stays set and makes later calls return false.
  crc_ = Crc32Update(crc_, data, size);
  size_ += static_cast<std::int64_t>(size);
  failed_ = !Put(data, size);
  return !failed_;
}

bool CPackerDecode::ParseChunkHeader(const std::uint8_t* h, std::int64_t available, TEntry& e) {
  // The name must end in a zero within its 64 bytes and must not be empty; without that zero its
  // length would be unknown.
  const auto* nameEnd = static_cast<const std::uint8_t*>(std::memchr(h, 0, kNameField));
  if (nameEnd == nullptr || nameEnd == h) return false;
  e.name.assign(reinterpret_cast<const char*>(h), static_cast<std::size_t>(nameEnd - h));
  const std::uint64_t method = Get(h + 64, 4);
  if (method > 1) return false;
  e.method = static_cast<PackMethod>(method);
  const std::uint64_t raw = Get(h + 68, 8), stored = Get(h + 76, 8);
  e.crc = static_cast<std::uint32_t>(Get(h + 84, 4));
  // Compared while still unsigned, so that a huge value in the header is refused here instead of
  // turning negative in the casts below. Bounding `stored` by `available` also keeps the callers'
  // running position within the container.
  if (available < 0 || stored > static_cast<std::uint64_t>(available) ||
      raw > static_cast<std::uint64_t>(kMaxRawSize)) {
    return false;
  }
  e.rawSize = static_cast<std::int64_t>(raw);
  e.storedSize = static_cast<std::int64_t>(stored);
  if (e.method == PackMethod::Store && e.rawSize != e.storedSize) return false;
  // 10 stored bytes may claim at most 10 * 1100 + 64 = 11,064 raw bytes. This runs before
  // DecodeStored allocates the raw size.
  if (e.method == PackMethod::Zlib && e.rawSize > e.storedSize * kMaxRatio + 64) return false;
  return true;
}

// Works in a local vector and moves it to `out` only after the checks, so a failure leaves the
// caller's vector as it was.
bool CPackerDecode::DecodeStored(const TEntry& e, const std::uint8_t* stored,
                                 std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(e.rawSize));
  if (e.method == PackMethod::Store) {
    std::copy(stored, stored + e.storedSize, raw.begin());
  } else if (e.rawSize > 0) {
    std::size_t written = 0;
    // Output shorter than the header promised is a failure too, as the rest of the vector would be
    // zeros that were never in the chunk.
    if (!ZlibUncompress(stored, static_cast<std::size_t>(e.storedSize), raw.data(), written, raw.size()) ||
        written != raw.size()) {
      return false;
    }
  }
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // The checksum covers the raw bytes, so damage in compressed data is also caught after
  // unpacking.
  if (Crc(raw.data(), e.rawSize) != e.crc) return false;
#endif
  out = std::move(raw);
  return true;
}

// Stops at the first chunk with the name and does not look at what follows it, so unlike Load it
// does not require the chunks to fill `size` exactly. The file position is left wherever reading
// ended.
bool CPackerDecode::ReadChunkFromFile(std::FILE* file, std::int64_t start, std::int64_t size,
                                      std::string_view name, std::vector<std::uint8_t>& out) {
  std::uint8_t header[kChunkHeaderSize];
  if (file == nullptr || size < kHeaderSize || ::fseeko(file, start, SEEK_SET) != 0 ||
      std::fread(header, 1, kHeaderSize, file) != static_cast<std::size_t>(kHeaderSize) ||
      std::memcmp(header, kMagic, 8) != 0 || Get(header + 8, 4) != kVersion) {
    return false;
  }
  const std::uint64_t count = Get(header + 12, 4);
  std::int64_t pos = kHeaderSize;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (size - pos < kChunkHeaderSize ||
        std::fread(header, 1, kChunkHeaderSize, file) != static_cast<std::size_t>(kChunkHeaderSize)) {
      return false;
    }
    TEntry e;
    if (!ParseChunkHeader(header, size - pos - kChunkHeaderSize, e)) return false;
    pos += kChunkHeaderSize;
    if (e.name == name) {
      std::vector<std::uint8_t> stored(static_cast<std::size_t>(e.storedSize));
      if (!stored.empty() && std::fread(stored.data(), 1, stored.size(), file) != stored.size()) return false;
      return DecodeStored(e, stored.data(), out);
    }
    // Seeking past the end of a file can succeed; a truncated file is then noticed when the next
    // header cannot be read in full.
    if (::fseeko(file, e.storedSize, SEEK_CUR) != 0) return false;
    pos += e.storedSize;
  }
  return false;
}

bool CPackerEncode::AddChunk(std::string_view name, const void* data, std::int64_t size, PackMethod method) {
  if (!IsNameFree(name) || size < 0 || (size > 0 && data == nullptr)) return false;
  TChunk chunk;
  chunk.name = name;
  chunk.method = method;
  chunk.rawSize = size;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  chunk.crc = Crc(bytes, size);
  if (method == PackMethod::Zlib && size > 0) {
    // Sized for the worst case, since data that does not compress can grow slightly, then cut to
    // the length really written.
    chunk.stored.resize(ZlibCompressBound(static_cast<std::size_t>(size)));
    std::size_t written = 0;
    if (!ZlibCompress(bytes, static_cast<std::size_t>(size), chunk.stored.data(), written,
                      chunk.stored.size())) {
      return false;
    }
    chunk.stored.resize(written);
  } else {
    // An empty chunk is always marked as stored, even when compression was asked for: there is
    // nothing to compress, and raw and stored size are both 0.
    chunk.method = size > 0 ? method : PackMethod::Store;
    if (size > 0) chunk.stored.assign(bytes, bytes + size);
  }
  chunks_.push_back(std::move(chunk));
  return true;
}

bool CPackerEncode::IsNameFree(std::string_view name) const {
  return !name.empty() && name.size() <= kMaxNameLength && name.find('\0') == std::string_view::npos &&
         std::none_of(chunks_.begin(), chunks_.end(), [&](const TChunk& c) { return c.name == name; });
}

// The maker runs each time GetBytes or WriteTo is called, not here, so whatever it refers to must
// live until then. An empty one is refused because those methods take a missing maker to mean that
// the bytes are ready.
bool CPackerEncode::AddStreamedChunk(std::string_view name, TChunkMaker make) {
  if (!IsNameFree(name) || !make) return false;
  TChunk chunk;
  chunk.name = name;
  chunk.make = std::move(make);
  chunks_.push_back(std::move(chunk));
  return true;
}

std::vector<std::uint8_t> CPackerEncode::GetBytes() const {
  std::vector<std::uint8_t> out = ContainerHeader(chunks_.size());
  for (const TChunk& c : chunks_) {
    if (!c.make) {
      PutChunkHeader(out, c.name, c.method, c.rawSize, static_cast<std::int64_t>(c.stored.size()), c.crc);
      out.insert(out.end(), c.stored.begin(), c.stored.end());
      continue;
    }
    // Kept as an index, not a pointer, because the maker's appends can reallocate `out`.
    const std::size_t header = out.size();
    PutChunkHeader(out, c.name, PackMethod::Store, 0, 0, 0);
    // Created after the placeholder header, as it takes the current end of `out` as the start of
    // the chunk's bytes.
    CMemoryChunkWriter writer(out);
    if (!c.make(writer)) return {};
    std::vector<std::uint8_t> filled;
    PutChunkHeader(filled, c.name, PackMethod::Store, writer.GetSize(), writer.GetSize(), writer.GetCrc());
    std::copy(filled.begin(), filled.end(), out.begin() + static_cast<std::ptrdiff_t>(header));
  }
  return out;
}

bool CPackerEncode::WriteTo(std::FILE* file) const {
  if (!WriteBytes(file, ContainerHeader(chunks_.size()))) return false;
  for (const TChunk& c : chunks_) {
    std::vector<std::uint8_t> header;
    if (!c.make) {
      PutChunkHeader(header, c.name, c.method, c.rawSize, static_cast<std::int64_t>(c.stored.size()), c.crc);
      if (!WriteBytes(file, header) || !WriteBytes(file, c.stored)) return false;
      continue;
    }
    const off_t at = ::ftello(file);
    PutChunkHeader(header, c.name, PackMethod::Store, 0, 0, 0);
    if (at < 0 || !WriteBytes(file, header)) return false;
    CFileChunkWriter writer(file, at + kChunkHeaderSize);
    // The flush has to come before the seek below, or the last buffered bytes would be missing
    // from the file.
    if (!c.make(writer) || !writer.Flush()) return false;
    header.clear();
    PutChunkHeader(header, c.name, PackMethod::Store, writer.GetSize(), writer.GetSize(), writer.GetCrc());
    // Only sizes and CRC differ from the placeholder, and the length is the same 132 bytes, so no
    // chunk data is touched. Then back to the end for the next chunk.
    if (::fseeko(file, at, SEEK_SET) != 0 || !WriteBytes(file, header) || ::fseeko(file, 0, SEEK_END) != 0)
      return false;
  }
  return true;
}

// Parses into local variables and keeps the result only when the whole container holds together.
// After a failure the decoder is empty, even if an earlier Load had succeeded.
bool CPackerDecode::Load(const std::uint8_t* data, std::int64_t size) {
  data_ = nullptr;
  entries_.clear();
  if (data == nullptr || size < kHeaderSize || std::memcmp(data, kMagic, 8) != 0) return false;
  if (Get(data + 8, 4) != kVersion) return false;
  const std::uint64_t count = Get(data + 12, 4);
  std::vector<TEntry> entries;
  std::int64_t pos = kHeaderSize;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (size - pos < kChunkHeaderSize) return false;
    TEntry e;
    if (!ParseChunkHeader(data + pos, size - pos - kChunkHeaderSize, e)) return false;
    pos += kChunkHeaderSize;
    e.offset = pos;
    pos += e.storedSize;
    entries.push_back(std::move(e));
  }
  // Bytes left over after the last chunk make the container invalid.
  if (pos != size) return false;
  data_ = data;
  entries_ = std::move(entries);
  return true;
}

bool CPackerDecode::HasChunk(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.name == name; });
}

bool CPackerDecode::GetChunk(std::string_view name, std::vector<std::uint8_t>& out) const {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.name == name; });
  return it != entries_.end() && DecodeStored(*it, data_ + it->offset, out);
}

bool CPackerDecode::FindStoredChunk(std::string_view name, TStoredChunk& out) const {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.name == name; });
  if (it == entries_.end() || it->method != PackMethod::Store) return false;
  out = {data_ + it->offset, it->rawSize, it->crc};
  return true;
}

std::uint32_t CPackerDecode::StoredChunkCrc(const std::uint8_t* data, std::int64_t size) {
  return Crc(data, size);
}

// `secondSize` is the length of the second piece only: for pieces of 100 and 50 bytes pass 50.
std::uint32_t CPackerDecode::StoredChunkCrcCombine(std::uint32_t first, std::uint32_t second,
                                                   std::int64_t secondSize) {
  return static_cast<std::uint32_t>(crc32_combine(first, second, static_cast<z_off_t>(secondSize)));
}

}  // namespace zenk
