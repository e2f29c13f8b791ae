#pragma once
// The UTF-16 to UTF-8 encoder behind every XML document and settings file the program writes. Unpaired
// surrogates are kept as their own three-byte sequences, so that a name made of arbitrary UTF-16 units
// still gets written; only a high surrogate left at the very end becomes "?".
#include <string>
#include <string_view>

namespace zenk::textconv {

/// Turns UTF-16 text into UTF-8 in chunks. `translate` leaves pending only a trailing high surrogate
/// whose partner may still come; `flush` writes "?" for whatever is left pending.
class unicode_to_utf8_engine {
 public:
  /// Replaces the pending text by `source`, translates and flushes it, and returns the result so far.
  const std::string& operator()(std::u16string_view source);

  void translate();
  void flush();

  const std::string& result() const { return result_; }

 private:
  std::u16string pending_;
  std::string result_;
};

/// UTF-8 form of `text`; each call has its own engine.
std::string TextConvUnicodeToUtf8(std::u16string_view text);

}  // namespace zenk::textconv
