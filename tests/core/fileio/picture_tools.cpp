/*
 * Makes test files byte by byte and runs other programs through the shell to make or decode
 * pictures. The decoders all go through Run, which captures standard output, so sizes and raw RGBA
 * samples come back as one byte string that is checked before it is copied into a TDecoded. A
 * width of 0 marks a failed decode, so callers should look at it before they read pixels.
 * ReadMutations writes damaged variants of a file to one path and hands each to a reader.
 */
#include "core/fileio/picture_tools.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace test {

CBytes& CBytes::U8(std::uint32_t v) {
  // The cast keeps the low 8 bits, so the wider writers can pass values they have not masked:
  // U8(0x1234) stores 0x34.
  bytes_.push_back(static_cast<std::uint8_t>(v));
  return *this;
}
CBytes& CBytes::U16BE(std::uint32_t v) {
  return U8(v >> 8).U8(v);
}
CBytes& CBytes::U32BE(std::uint32_t v) {
  // For 0x11223344 the first call gets 0x1122 and the second the whole value, of which U8 lets
  // only 0x33 and 0x44 through.
  return U16BE(v >> 16).U16BE(v);
}
CBytes& CBytes::U16LE(std::uint32_t v) {
  return U8(v).U8(v >> 8);
}
CBytes& CBytes::U32LE(std::uint32_t v) {
  return U16LE(v).U16LE(v >> 16);
}
CBytes& CBytes::Text(const std::string& text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}
CBytes& CBytes::Append(const std::vector<std::uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}
CBytes& CBytes::Fill(std::size_t n, std::uint8_t value) {
  bytes_.insert(bytes_.end(), n, value);
  return *this;
}
void CBytes::PatchU32BE(std::size_t at, std::uint32_t v) {
  // The shifts run 24, 16, 8, 0. The four bytes must exist already, since the indexing neither
  // grows the vector nor checks the range.
  for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string Wide(const std::string& path) {
  // Each char becomes one UTF-16 unit with no decoding, so ASCII paths are what this converts
  // faithfully.
  return {path.begin(), path.end()};
}

std::string Run(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return output;
  }
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose gives a wait status, not the bare exit code. Zero still means a normal exit with code
  // 0, which is what the callers compare against.
  const int rc = ::pclose(pipe);
  if (status != nullptr) *status = rc;
  return output;
}

namespace {

std::string MagickPrefix() {
  // The macro must expand to a string literal, as it is joined to its neighbours. The closing
  // space makes this an environment setting for the one command that follows.
  return "MAGICK_CONFIGURE_PATH='" FRELIN_MAGICK_POLICY "' ";
}

}  // namespace

bool Convert(const std::string& arguments) {
  int status = 0;
  Run(MagickPrefix() + "/usr/bin/convert " + arguments + " 2>/dev/null", &status);
  return status == 0;
}

std::uint32_t TDecoded::At(int x, int y) const {
  // Widening y before the multiplication keeps the index in size_t. Nothing checks x and y, so
  // they must lie inside the picture.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

TDecoded DecodeWithMagick(const std::string& path, bool highBytes) {
  TDecoded decoded;
  int status = 0;
  // The size is asked for after -auto-orient, so it matches the turned samples that the second run
  // delivers.
  const std::string size = Run(
      MagickPrefix() + "/usr/bin/convert '" + path + "[0]' -auto-orient -format '%w %h\\n' info: 2>/dev/null",
      &status);
  if (status != 0) return decoded;
  std::istringstream(size) >> decoded.width >> decoded.height;
  const int sampleBytes = highBytes ? 2 : 1;
  std::string bytes = Run(MagickPrefix() + "/usr/bin/convert '" + path + "[0]' -auto-orient -depth " +
                              (highBytes ? "16 -endian MSB" : "8") + " rgba:- 2>/dev/null",
                          &status);
  if (highBytes) {
    // Samples are big-endian: the high byte comes first.
    std::string high;
    // A sample 0x12FF arrives as 0x12, 0xFF and leaves 0x12.
    for (std::size_t i = 0; i < bytes.size(); i += 2) high.push_back(bytes[i]);
    bytes = high;
  }
  if (status != 0 || sampleBytes == 0 ||
      bytes.size() != static_cast<std::size_t>(decoded.width) * decoded.height * 4) {
    decoded.width = 0;
    return decoded;
  }
  decoded.rgba.assign(bytes.begin(), bytes.end());
  return decoded;
}

TDecoded DecodeFrameWithMagick(const std::string& path, int frame, int& left, int& top) {
  TDecoded decoded;
  int status = 0;
  // The frame index sits inside the quotes, so the shell does not take the brackets for a pattern.
  const std::string source = "'" + path + "[" + std::to_string(frame) + "]'";
  const std::string geometry =
      Run(MagickPrefix() + "/usr/bin/identify -format '%w %h %X %Y\\n' " + source + " 2>/dev/null", &status);
  if (status != 0) return decoded;
  // The offsets are printed with a sign, as in +131, which stream extraction accepts. When
  // identify fails, left and top keep the caller's values.
  std::istringstream(geometry) >> decoded.width >> decoded.height >> left >> top;
  const std::string bytes =
      Run(MagickPrefix() + "/usr/bin/convert " + source + " -depth 8 rgba:- 2>/dev/null", &status);
  if (status != 0 || bytes.size() != static_cast<std::size_t>(decoded.width) * decoded.height * 4) {
    decoded.width = 0;
    return decoded;
  }
  decoded.rgba.assign(bytes.begin(), bytes.end());
  return decoded;
}

TDecoded DecodeWithPsdTools(const std::string& path) {
  TDecoded decoded;
  int status = 0;
  const std::string bytes =
      Run("/usr/bin/python3 -c \"import sys; from psd_tools import PSDImage; "
          "p = PSDImage.open(sys.argv[1]).composite().convert('RGBA'); "
          "sys.stdout.buffer.write(b'%d %d ' % p.size + p.tobytes())\" '" +
              path + "' 2>/dev/null",
          &status);
  std::istringstream sizes(bytes);
  sizes >> decoded.width >> decoded.height;
  // After the height the stream stands on the separating space, and the pixels start one byte
  // later: for "30 20 " the position is 5 and the pixels begin at 6. If the numbers could not be
  // read, the fail() check below rejects the result.
  const auto at = static_cast<std::size_t>(sizes.tellg()) + 1;
  if (status != 0 || sizes.fail() || bytes.size() != at + std::size_t{4} * decoded.width * decoded.height) {
    decoded.width = 0;
    return decoded;
  }
  decoded.rgba.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return decoded;
}

int ReadMutations(const std::string& path, const std::vector<std::uint8_t>& bytes,
                  bool (*read)(const std::string&)) {
  int accepted = 0;
  const std::size_t n = bytes.size();
  // Cuts everywhere near the start, then at spread points through the body.
  std::vector<std::size_t> cuts;
  for (std::size_t k = 0; k < std::min<std::size_t>(n, 64); ++k) cuts.push_back(k);
  // The step grows with the file, which holds down the number of reads: 1000 bytes give 64 early
  // cuts and 94 more in steps of 10. The full length is never a cut.
  for (std::size_t k = 64; k < n; k += std::max<std::size_t>(1, n / 97)) cuts.push_back(k);
  for (const std::size_t cut : cuts) {
    WriteFile(path,
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    accepted += read(path) ? 1 : 0;
  }
  static constexpr std::uint8_t kValues[] = {0x00, 0xFF, 0x7F, 0x80, 0x01};
  for (std::size_t at = 0; at < n; at += std::max<std::size_t>(1, n / 211)) {
    for (const std::uint8_t value : kValues) {
      // Each variant starts from a fresh copy, so one byte at most differs. Where the byte already
      // holds the value, the file is unchanged and may count as accepted.
      std::vector<std::uint8_t> mutated = bytes;
      mutated[at] = value;
      WriteFile(path, mutated);
      accepted += read(path) ? 1 : 0;
    }
  }
  return accepted;
}

}  // namespace test
