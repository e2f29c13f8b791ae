#pragma once
// What the picture tests share: byte builders for files made by hand, and the other programs that
// read what we write and write what we read (ImageMagick under our own policy, tiffinfo, pngcheck,
// psd-tools).
#include <cstdint>
#include <string>
#include <vector>

namespace test {

/// A file under construction, numbers in either byte order.
class CBytes {
 public:
  CBytes& U8(std::uint32_t v);
  CBytes& U16BE(std::uint32_t v);
  CBytes& U32BE(std::uint32_t v);
  CBytes& U16LE(std::uint32_t v);
  CBytes& U32LE(std::uint32_t v);
  CBytes& Text(const std::string& text);
  CBytes& Append(const std::vector<std::uint8_t>& bytes);
  CBytes& Fill(std::size_t n, std::uint8_t value);
  /// Overwrites 4 bytes at `at`, big-endian.
  void PatchU32BE(std::size_t at, std::uint32_t v);
  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Data() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::string& path);
std::u16string Wide(const std::string& path);

/// Runs a shell command; its standard output, and its exit status through `status`.
std::string Run(const std::string& command, int* status = nullptr);
/// ImageMagick's convert with our policy; true on exit status 0.
bool Convert(const std::string& arguments);

/// A picture as another program decoded it: width, height and R, G, B, A bytes.
struct TDecoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint32_t At(int x, int y) const;  // 0xAARRGGBB
};
/// Decodes `path` with ImageMagick, stood upright by its orientation tag; width 0 when it cannot. `highBytes`
/// decodes 16-bit samples and keeps their high bytes, where ImageMagick would round them to 8 bits.
TDecoded DecodeWithMagick(const std::string& path, bool highBytes = false);

/// Decodes frame `frame` of `path` with ImageMagick (a layered file's layer 1 and on), with the
/// frame's page offset; width 0 when it cannot.
TDecoded DecodeFrameWithMagick(const std::string& path, int frame, int& left, int& top);
/// The composite picture of a layered file as psd-tools makes it; width 0 when it cannot.
TDecoded DecodeWithPsdTools(const std::string& path);

/// Each cut of `bytes` (a table of lengths) and each mutation (a byte set to a value) as a file for
/// `read`, which must return without crashing; how many of the variants it accepted.
int ReadMutations(const std::string& path, const std::vector<std::uint8_t>& bytes,
                  bool (*read)(const std::string&));

}  // namespace test
