#pragma once
// The C library's numbers after the toolkit has started. Qt takes the user's locale for the whole
// process at start-up; with a German one, say, the C library would write 1.5 as "1,5" and read "1.5" as
// no number, and so would the brush scripts' interpreter, whose `tostring`, `tonumber` and
// `string.format` must answer as they do everywhere.
namespace zenk {

/// Puts the C library's numbers back to the neutral "C" form; the rest of the user's locale stays.
void UseNeutralNumbers();

}  // namespace zenk
