#pragma once
// The UTF-16 to UTF-8 encoder behind every XML document and settings file the program writes. Unpaired
// surrogates are kept as their own three-byte sequences, so that a name made of arbitrary UTF-16 units
// still gets written; only a high surrogate left at the very end becomes "?".
#include <cstdint>
#include <string>
#include <string_view>

namespace zenk::textconv {

/// The root of every engine, with the reference count that a shared engine would keep; no engine of
/// the program is shared, so it stays 0.
class conv_smart_base {
 public:
  conv_smart_base() = default;
  conv_smart_base(const conv_smart_base&) = delete;
  conv_smart_base& operator=(const conv_smart_base&) = delete;
  virtual ~conv_smart_base() = default;

  std::int32_t GetRefCount() const { return refCount_; }

 private:
  std::int32_t refCount_ = 0;
};

/// An engine that turns source text into result text: `translate` converts as much of the pending
/// source as it can and leaves pending only what it cannot convert yet; `flush` writes the undefined
/// character "?" for whatever is still pending and empties it.
template <class Source, class Result>
class conv_translate_engine : public conv_smart_base {
 public:
  /// Replaces the pending source by `source`, translates and flushes it, and returns the result.
  const Result& operator()(std::basic_string_view<typename Source::value_type> source) {
    pending_.assign(source);
    translate();
    flush();
    return result_;
  }

  virtual void translate() = 0;
  virtual void flush() {
    result_.append(pending_.size(), static_cast<typename Result::value_type>('?'));
    pending_.clear();
  }
  virtual void clear() {
    pending_.clear();
    result_.clear();
  }

  const Result& result() const { return result_; }

 protected:
  Source pending_;
  Result result_;
};

/// Turns UTF-16 text into UTF-8 in chunks; only a trailing high surrogate, whose partner may still
/// come, stays pending.
class unicode_to_utf8_engine : public conv_translate_engine<std::u16string, std::string> {
 public:
  void translate() override;
};

/// UTF-8 form of `text`; each call has its own engine.
std::string TextConvUnicodeToUtf8(std::u16string_view text);

}  // namespace zenk::textconv
