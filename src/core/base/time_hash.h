#pragma once
// The digest that a document stores beside its creation and update times, so that a reader can tell
// whether the times were written by this program: MD5 of the time text followed by a salt.
#include <string>
#include <string_view>

namespace zenk {

/// The salt is a setting, so that an installation may choose its own; documents written with another
/// salt then load as usual but with their time stamps unverified.
void SetTimeHashSalt(std::string_view salt);
std::string GetTimeHashSalt();
/// The salt that documents carry unless the setting says otherwise.
std::string_view DefaultTimeHashSalt();

/// 32 lower-case hexadecimal digits.
std::string MakeTimeHash(std::string_view timeText);
/// True when `digest` is exactly `MakeTimeHash(timeText)` (case counts).
bool CheckTimeHash(std::string_view timeText, std::string_view digest);

}  // namespace zenk
