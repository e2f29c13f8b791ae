#pragma once
// The named-chunk container of the native document's binary part. The writer collects chunks in
// memory (stored or zlib-compressed, each with its raw size and CRC-32), or the way to make a stored
// chunk's bytes when it is written, and hands out the whole container or writes it to a file; the
// reader checks the container before it gives out any chunk, and each chunk's sizes
// and checksum when it is read.
//
// Layout, all integers little-endian: "FRLCHUNK", uint32 version (1), uint32 chunk count; then per
// chunk a 132-byte header (name: 64 bytes, UTF-8, zero-padded, at most 63 bytes long; int32 method,
// 0 stored or 1 zlib; int64 raw size; int64 stored size; uint32 CRC-32 of the raw bytes; 44 zero
// bytes) followed by the stored bytes.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zenk {

enum class PackMethod : std::int32_t { Store = 0, Zlib = 1 };

/// Where the bytes of a chunk that is made while the container is written go, in order. It counts them
/// and keeps their CRC-32.
class CChunkWriter {
 public:
  virtual ~CChunkWriter() = default;
  /// Appends the bytes; false once a write failed.
  bool Write(const void* data, std::size_t size);
  /// Replaces `size` bytes written already, from `offset` on, `before` by `after` (a count known only
  /// at the end), and mends the CRC-32 to match.
  bool Rewrite(std::int64_t offset, const void* before, const void* after, std::size_t size);
  std::int64_t GetSize() const { return size_; }
  std::uint32_t GetCrc() const { return crc_; }

 protected:
  virtual bool Put(const void* data, std::size_t size) = 0;
  /// Overwrites bytes at `offset` from the start of the chunk's bytes.
  virtual bool PutAt(std::int64_t offset, const void* data, std::size_t size) = 0;

 private:
  std::int64_t size_ = 0;
  std::uint32_t crc_ = 0;
  bool failed_ = false;
};

/// A chunk writer that appends to a vector.
class CMemoryChunkWriter : public CChunkWriter {
 public:
  explicit CMemoryChunkWriter(std::vector<std::uint8_t>& out) : out_(out), start_(out.size()) {}

 protected:
  bool Put(const void* data, std::size_t size) override;
  bool PutAt(std::int64_t offset, const void* data, std::size_t size) override;

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t start_;
};

class CPackerEncode {
 public:
  static constexpr std::size_t kMaxNameLength = 63;
  /// Writes a streamed chunk's bytes; false when they cannot be made.
  using TChunkMaker = std::function<bool(CChunkWriter&)>;

  /// False for an empty, too long or repeated name, or when compression fails.
  bool AddChunk(std::string_view name, const void* data, std::int64_t size, PackMethod method);
  /// A stored chunk whose bytes `make` writes when the container is written, so that they are never
  /// held whole in memory. False for a bad name, as `AddChunk`.
  bool AddStreamedChunk(std::string_view name, TChunkMaker make);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(chunks_.size()); }
  /// The whole container; empty when a streamed chunk's maker failed.
  std::vector<std::uint8_t> GetBytes() const;
  /// Writes the whole container at the stream's position, the same bytes as `GetBytes`: a streamed
  /// chunk's header is written after its bytes, at its place. False when a write, a seek or a maker
  /// failed.
  bool WriteTo(std::FILE* file) const;

 private:
  struct TChunk {
    std::string name;
    PackMethod method = PackMethod::Store;
    std::int64_t rawSize = 0;
    std::uint32_t crc = 0;
    std::vector<std::uint8_t> stored;
    TChunkMaker make;
  };
  /// Whether the name may be given to a new chunk: not empty, short enough, no zero byte, not taken.
  bool IsNameFree(std::string_view name) const;
  std::vector<TChunk> chunks_;
};

/// The bytes of a chunk stored without compression, where they lie in the container, and the checksum
/// they must have; nothing has checked them yet.
struct TStoredChunk {
  const std::uint8_t* data = nullptr;
  std::int64_t size = 0;
  std::uint32_t crc = 0;
};

class CPackerDecode {
 public:
  /// Reads the container where it lies: the bytes must stay as they are while the decoder is used. False
  /// (and nothing held) for bytes that are not a whole container.
  bool Load(const std::uint8_t* data, std::int64_t size);
  bool HasChunk(std::string_view name) const;
  /// The chunk's raw bytes; false for a missing chunk, a bad size or a wrong checksum.
  bool GetChunk(std::string_view name, std::vector<std::uint8_t>& out) const;
  /// A chunk stored without compression, in place and unchecked, for a reader that checks it while it
  /// decodes (`StoredChunkCrc`); false for a missing chunk or one stored compressed.
  bool FindStoredChunk(std::string_view name, TStoredChunk& out) const;
  /// The CRC-32 of bytes, for checking a stored chunk piece by piece: `StoredChunkCrcCombine` joins the
  /// checksums of two pieces that follow each other.
  static std::uint32_t StoredChunkCrc(const std::uint8_t* data, std::int64_t size);
  static std::uint32_t StoredChunkCrcCombine(std::uint32_t first, std::uint32_t second,
                                             std::int64_t secondSize);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(entries_.size()); }
  /// The name of chunk `index` in container order. Names are not covered by the checksums, so a reader
  /// that must notice a damaged one compares them with the names it expects.
  const std::string& GetName(std::int32_t index) const {
    return entries_[static_cast<std::size_t>(index)].name;
  }

  /// Reads one chunk of the container that occupies `size` bytes of `file` from `start`, walking the
  /// chunk headers and skipping the other chunks' bytes, so that a small chunk near the front is read
  /// without the rest. The same checks as `GetChunk`.
  static bool ReadChunkFromFile(std::FILE* file, std::int64_t start, std::int64_t size, std::string_view name,
                                std::vector<std::uint8_t>& out);

 private:
  struct TEntry {
    std::string name;
    PackMethod method = PackMethod::Store;
    std::int64_t rawSize = 0;
    std::uint32_t crc = 0;
    std::int64_t offset = 0;
    std::int64_t storedSize = 0;
  };
  /// `available` is the number of bytes after the header.
  static bool ParseChunkHeader(const std::uint8_t* header, std::int64_t available, TEntry& entry);
  static bool DecodeStored(const TEntry& entry, const std::uint8_t* stored, std::vector<std::uint8_t>& out);

  const std::uint8_t* data_ = nullptr;
  std::vector<TEntry> entries_;
};

}  // namespace zenk
