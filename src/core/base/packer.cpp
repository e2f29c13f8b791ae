#include "core/base/packer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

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
  uLong crc = crc32(0L, Z_NULL, 0);
  while (size > 0) {
    const auto step = static_cast<uInt>(std::min<std::int64_t>(size, 1 << 30));
    crc = crc32(crc, data, step);
    data += step;
    size -= step;
  }
  return static_cast<std::uint32_t>(crc);
}

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Get(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint64_t{p[i]} << (8 * i);
  return v;
}

}  // namespace

bool CPackerDecode::ParseChunkHeader(const std::uint8_t* h, std::int64_t available, TEntry& e) {
  const auto* nameEnd = static_cast<const std::uint8_t*>(std::memchr(h, 0, kNameField));
  if (nameEnd == nullptr || nameEnd == h) return false;
  e.name.assign(reinterpret_cast<const char*>(h), static_cast<std::size_t>(nameEnd - h));
  const std::uint64_t method = Get(h + 64, 4);
  if (method > 1) return false;
  e.method = static_cast<PackMethod>(method);
  const std::uint64_t raw = Get(h + 68, 8), stored = Get(h + 76, 8);
  e.crc = static_cast<std::uint32_t>(Get(h + 84, 4));
  if (available < 0 || stored > static_cast<std::uint64_t>(available) ||
      raw > static_cast<std::uint64_t>(kMaxRawSize)) {
    return false;
  }
  e.rawSize = static_cast<std::int64_t>(raw);
  e.storedSize = static_cast<std::int64_t>(stored);
  if (e.method == PackMethod::Store && e.rawSize != e.storedSize) return false;
  if (e.method == PackMethod::Zlib && e.rawSize > e.storedSize * kMaxRatio + 64) return false;
  return true;
}

bool CPackerDecode::DecodeStored(const TEntry& e, const std::uint8_t* stored,
                                 std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(e.rawSize));
  if (e.method == PackMethod::Store) {
    std::copy(stored, stored + e.storedSize, raw.begin());
  } else if (e.rawSize > 0) {
    std::size_t written = 0;
    if (!ZlibUncompress(stored, static_cast<std::size_t>(e.storedSize), raw.data(), written, raw.size()) ||
        written != raw.size()) {
      return false;
    }
  }
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  if (Crc(raw.data(), e.rawSize) != e.crc) return false;
#endif
  out = std::move(raw);
  return true;
}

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
    if (::fseeko(file, e.storedSize, SEEK_CUR) != 0) return false;
    pos += e.storedSize;
  }
  return false;
}

bool CPackerEncode::AddChunk(std::string_view name, const void* data, std::int64_t size, PackMethod method) {
  if (name.empty() || name.size() > kMaxNameLength || name.find('\0') != std::string_view::npos || size < 0 ||
      (size > 0 && data == nullptr)) {
    return false;
  }
  if (std::any_of(chunks_.begin(), chunks_.end(), [&](const TChunk& c) { return c.name == name; }))
    return false;
  TChunk chunk;
  chunk.name = name;
  chunk.method = method;
  chunk.rawSize = size;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  chunk.crc = Crc(bytes, size);
  if (method == PackMethod::Zlib && size > 0) {
    chunk.stored.resize(ZlibCompressBound(static_cast<std::size_t>(size)));
    std::size_t written = 0;
    if (!ZlibCompress(bytes, static_cast<std::size_t>(size), chunk.stored.data(), written,
                      chunk.stored.size())) {
      return false;
    }
    chunk.stored.resize(written);
  } else {
    chunk.method = size > 0 ? method : PackMethod::Store;
    if (size > 0) chunk.stored.assign(bytes, bytes + size);
  }
  chunks_.push_back(std::move(chunk));
  return true;
}

std::vector<std::uint8_t> CPackerEncode::GetBytes() const {
  std::vector<std::uint8_t> out(kMagic, kMagic + 8);
  Put(out, kVersion, 4);
  Put(out, chunks_.size(), 4);
  for (const TChunk& c : chunks_) {
    const std::size_t start = out.size();
    out.insert(out.end(), c.name.begin(), c.name.end());
    out.resize(start + kNameField, 0);
    Put(out, static_cast<std::uint32_t>(c.method), 4);
    Put(out, static_cast<std::uint64_t>(c.rawSize), 8);
    Put(out, c.stored.size(), 8);
    Put(out, c.crc, 4);
    out.resize(start + kChunkHeaderSize, 0);
    out.insert(out.end(), c.stored.begin(), c.stored.end());
  }
  return out;
}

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

std::uint32_t CPackerDecode::StoredChunkCrcCombine(std::uint32_t first, std::uint32_t second,
                                                   std::int64_t secondSize) {
  return static_cast<std::uint32_t>(crc32_combine(first, second, static_cast<z_off_t>(secondSize)));
}

}  // namespace zenk
