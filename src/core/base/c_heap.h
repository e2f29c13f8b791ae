#pragma once
// Owners for what the C library hands out: heap blocks from malloc (used where an allocation failure
// must come back as a result, not an exception, and where realloc keeps a growing block in place) and
// open streams.
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zenk {

struct CFreeDeleter {
  void operator()(void* block) const { std::free(block); }  // NOLINT(cppcoreguidelines-owning-memory)
};

/// A block from malloc or realloc.
template <class T>
using CHeapBlock = std::unique_ptr<T[], CFreeDeleter>;

/// Resizes `block` to `bytes`, keeping its content; false (with the block unchanged) when that fails.
template <class T>
bool ReallocBlock(CHeapBlock<T>& block, std::size_t bytes) {
  void* grown = std::realloc(block.get(), bytes);  // NOLINT(cppcoreguidelines-owning-memory)
  if (grown == nullptr) return false;
  static_cast<void>(block.release());  // realloc has taken over or freed the old block
  block.reset(static_cast<T*>(grown));
  return true;
}

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }  // NOLINT(cppcoreguidelines-owning-memory)
};

/// An open C stream, closed at the end of scope.
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

}  // namespace zenk
