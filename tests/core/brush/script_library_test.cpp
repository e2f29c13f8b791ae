// The libraries a brush script sees answer as Lua 5.1's: generated calls of the string, table, math and
// load functions, and errors with their positions and names, run through a script's `main` and through
// the stand-alone `lua5.1` interpreter, and every answer compared. Each family of calls is generated from
// its own fixed seed, so that a difference found is found again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "support/temp_dir.h"

#ifndef FRELIN_LUA51
// This path is put between single quotes in a shell command by RunInterpreter, so it must not
// contain one.
#define FRELIN_LUA51 ""
#endif

namespace zenk {
namespace {

// Each case is the body of a function on one line; its results (or its error) are written as one line.
const char* const kPrelude = R"lua(
local function q(v)
  local t = type(v)
  if t == "string" then return (string.format("%q", v):gsub("\n", "n")) end
  if t == "number" then return string.format("%.17g", v) end
  if t == "table" or t == "function" or t == "thread" or t == "userdata" then return t end
  return tostring(v)
end
function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = q((select(i, ...))) end
  return select("#", ...) .. ":" .. table.concat(parts, " ")
end
function dump(t)
  local parts = {"#" .. #t}
  for i = 0, #t + 1 do parts[#parts + 1] = q(t[i]) end
  return table.concat(parts, ",")
end
function gather(f, ...)
  local out = {}
  for k = 1, 40 do
    local line = show(f(...))
    out[k] = line
    if line:sub(1, 2) == "0:" then break end
  end
  return table.concat(out, "|")
end
function logged(order)
  local calls = {}
  return function(a, b)
    calls[#calls + 1] = tostring(a) .. "<" .. tostring(b)
    return order(a, b)
  end, calls
end
function draws(n, ...)
  local seen, integral, lo, hi = {}, true, math.huge, -math.huge
  for i = 1, n do
    local v = math.random(...)
    if v ~= math.floor(v) then integral = false end
    if v < lo then lo = v end
    if v > hi then hi = v end
    seen[v] = true
  end
  if hi - lo > 12 or not integral then return integral, lo >= 0, hi < 1 end
  local values = {}
  for v = lo, hi do if seen[v] then values[#values + 1] = v end end
  return integral, table.concat(values, ",")
end
)lua";

// The driver that runs a script in the interpreter as the host runs it: the source as the chunk
// "script", then its `main` in a protected call.
const char* const kDriver = R"lua(
local f = assert(io.open(arg[1], "rb"))
local source = f:read("*a")
f:close()
assert(loadstring(source, "=script"))()
local ok, e = pcall(main, 0, 0, 1)
io.write(tostring(e))
)lua";

// A Lua literal of any bytes; three digits an escape, so that a digit after it cannot join it.
std::string Quote(const std::string& text) {
  // Escaping keeps a case on one line of source whatever bytes it holds: a newline becomes \010
  // and the byte 0xE9 becomes \233.
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, 0xE9 would be negative, counted as a control character and printed as
    // a huge number. The cast gives 233.
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126 || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03u", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The cases' own generator: the same sequence on every machine.
class CGenerator {
 public:
  // The multiplication wraps at 32 bits and spreads small seeds apart. The state must not be zero,
  // because the shifts below would then give zero for ever; the seeds 1 to 6 used here do not lead
  // to it.
  explicit CGenerator(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t Next() {
    // A 32-bit xorshift. The shifts and their order decide the whole sequence, so changing one
    // replaces every generated case.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Gives 0 to n - 1. `n` must be above zero, or the remainder divides by zero.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // Chance(20) is true for the draws 0 to 19 of 100. It uses up a draw whatever the answer.
  bool Chance(int percent) { return Below(100) < percent; }
  // The length comes from the array's type. An entry written twice in a table is drawn twice as
  // often, which is how the tables below set their weights.
  template <std::size_t N>
  const char* OneOf(const char* const (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }
  // The length runs from 0 to `most`, both included, and repeated letters in the alphabet come up
  // more often. The alphabet must not be empty unless `most` is 0.
  std::string Text(const char* alphabet, int most) {
    const std::string letters(alphabet);
    std::string out;
    for (int n = Below(most + 1); n > 0; --n)
      out += letters[static_cast<std::size_t>(Below(static_cast<int>(letters.size())))];
    return out;
  }

 private:
  // Each draw moves this on, so an added or removed draw in a maker changes all later cases of its
  // family.
  std::uint32_t state_;
};

// ---- The families of cases ----

const char* const kSubjectLetters = "aaabbbcxyz  019.-()%_\"[]AB\n\t";

std::string Subject(CGenerator& g) {
  std::string s = g.Text(kSubjectLetters, 14);
  // The zero byte is built by count, because a literal "\0a" would be read as a C string and end
  // at once.
  if (g.Chance(5)) s += std::string(1, '\0') + "a";
  if (g.Chance(5)) s += "\xe9\xff";
  return s;
}

// One single-character item, of which three in seven are left without a quantifier.
std::string PatternItem(CGenerator& g) {
  static const char* const kSingles[] = {
      "a",   "b",    "x",    "0",    " ",    ".",      "%a",     "%A",    "%d",    "%D",    "%l",    "%L",
      "%s",  "%S",   "%u",   "%U",   "%w",   "%W",     "%x",     "%X",    "%p",    "%P",    "%c",    "%C",
      "%z",  "%Z",   "%%",   "%.",   "%-",   "%(",     "%]",     "[abc]", "[^ab]", "[a-c]", "[%d_]", "[^%s]",
      "[]]", "[a-]", "[-a]", "[%]]", "[^]]", "[%a%d]", "[x-z0]", "[.]",   "[%w_-]"};
  std::string item = g.OneOf(kSingles);
  // The three empty entries weigh against the four quantifiers.
  static const char* const kQuantifiers[] = {"", "", "", "*", "+", "-", "?"};
  item += g.OneOf(kQuantifiers);
  return item;
}

// A pattern of every kind of item, now and then malformed.
std::string Pattern(CGenerator& g) {
  std::string p;
  if (g.Chance(20)) p += "^";
  // `open` counts captures still to be closed and `closed` those finished, so that the
  // back-references below mostly name a capture that exists.
  int open = 0;
  int closed = 0;
  for (int n = 1 + g.Below(4); n > 0; --n) {
    // Draws 5 to 11 fall to the default, so seven in twelve parts are plain items and the rest
    // captures, references and the special forms.
    switch (g.Below(12)) {
      case 0:
        p += "(";
        ++open;
        break;
      case 1:
        // With nothing open this draw adds nothing, so a pattern can be shorter than its count of
        // parts, or empty.
        if (open > 0) {
          p += ")";
          --open;
          ++closed;
        }
        break;
      case 2:
        p += "()";
        break;
      case 3: {
        static const char* const kSpecials[] = {"%b()",   "%b\"\"", "%bab",    "%f[%w]",
                                                "%f[%W]", "%f[a]",  "%f[^%s]", "%f[%z]"};
        p += g.OneOf(kSpecials);
        break;
      }
      case 4:
        // With two closed captures this gives %1, %2 or %3, the last being one beyond the count.
        // With none closed it mostly adds nothing, and one time in five it writes %1.
        if (closed > 0 || g.Chance(20)) p += "%" + std::to_string(1 + g.Below(closed + 1));
        break;
      default:
        p += PatternItem(g);
        break;
    }
  }
  // The loop ends at the first failed chance, so some patterns keep an unfinished capture, whose
  // error message has to match too.
  while (open > 0 && g.Chance(90)) {
    p += ")";
    --open;
  }
  if (g.Chance(15)) p += "$";
  // The pattern ends at a zero byte, as a C string does.
  if (g.Chance(3)) p += std::string(1, '\0') + "a";
  if (g.Chance(4)) {
    static const char* const kBroken[] = {"%", "[ab", "[", "(", ")", "%b", "%bx", "%f", "%fa", "%9", "[%"};
    p += g.OneOf(kBroken);
  }
  return p;
}

// Start positions written as the rest of an argument list, comma included, so that an empty entry
// leaves the argument out.
const char* const kInits[] = {"",    "",      ", 1",    ", 2",   ", -1", ", -3",
                              ", 0", ", 100", ", -100", ", 2.5", ", '3'"};

// Builds one call of find, match, gmatch or gsub on a random subject and pattern. The same call is
// written as a method in four cases of ten, because Lua words its argument errors differently for
// methods.
std::string PatternCase(CGenerator& g) {
  const std::string s = Quote(Subject(g));
  const std::string p = Quote(Pattern(g));
  const bool method = g.Chance(40);
  auto call = [&](const char* name, const std::string& rest) {
    // A string literal needs the brackets before a method can be called on it.
    return method ? "(" + s + "):" + name + "(" + p + rest + ")"
                  : std::string("string.") + name + "(" + s + ", " + p + rest + ")";
  };
  switch (g.Below(4)) {
    case 0: {
      std::string rest = g.OneOf(kInits);
      // The plain flag is the fourth argument, so a missing start is filled with nil to keep the
      // flag in its place: "" becomes ", nil, true" and ", -1" becomes ", -1, true".
      if (g.Chance(25)) rest = (rest.empty() ? ", nil" : rest) + (g.Chance(50) ? ", true" : ", false");
      return "return " + call("find", rest);
    }
    case 1:
      return "return " + call("match", g.OneOf(kInits));
    case 2:
      // gmatch gives an iterator, so `gather` in the prelude calls it until it returns nothing, 40
      // times at the most, and joins the answers.
      return "return gather(" + call(g.Chance(90) ? "gmatch" : "gfind", "") + ")";
    default: {
      // Every kind of replacement: strings with good and bad escapes, a number, tables, functions,
      // and the values true and nil, which gsub refuses. The tables and functions also give back
      // false, a table or nothing, since each of these is handled in its own way.
      static const char* const kReplacements[] = {
          "'<%0>'",
          "'%1'",
          "'[%1%2]'",
          "'%%'",
          "'x%'",
          "'%a'",
          "''",
          "5",
          "'%0%0'",
          "'-'",
          "{a = 'A', b = false, x = 1, ['0'] = true}",
          "{a = {}}",
          "function(...) return select('#', ...) .. tostring((...)) end",
          "function() end",
          "function(a) if a == 'a' then return {} end end",
          "function(a, b) return b end",
          "true",
          "nil"};
      static const char* const kCounts[] = {"",    "",      ", -1",  ", 0",   ", 1",
                                            ", 2", ", 3.7", ", 100", ", '2'", ", -2^31"};
      return "return " + call("gsub", std::string(", ") + g.OneOf(kReplacements) + g.OneOf(kCounts));
    }
  }
}

// The values and numbers are Lua source and go into the call as they stand; `s` is raw text and
// passes through Quote first.
std::string StringCase(CGenerator& g) {
  static const char* const kValues[] = {"'abc'", "''", "'hello world'", "'A\\0b'", "12", "1.5", "nil",
                                        "{}",    "-3"};
  static const char* const kNumbers[] = {"1",   "2",   "3",   "0",    "-1",    "-2",   "-5",  "10",
                                         "2.9", "'2'", "nil", "2^31", "-2^31", "2^40", "0/0", "'x'"};
  const std::string s = Quote(g.Text("abcABC xyz019\xe9\xff.%", 10));
  // Both numbers are drawn for every case, whether or not the chosen call uses them.
  const std::string n1 = g.OneOf(kNumbers);
  const std::string n2 = g.OneOf(kNumbers);
  switch (g.Below(9)) {
    case 0:
      return g.Chance(50) ? "return string.rep(" + s + ", " + n1 + ")" : "return (" + s + "):rep(" + n1 + ")";
    case 1:
      return "return string.rep(" + std::string(g.OneOf(kValues)) + (g.Chance(80) ? ", " + n1 : "") + ")";
    case 2:
      return "return string.sub(" + s + ", " + n1 + (g.Chance(70) ? ", " + n2 : "") + ")";
    case 3:
      return g.Chance(50) ? "return (" + s + "):byte(" + n1 + ", " + n2 + ")"
                          : "return string.byte(" + std::string(g.OneOf(kValues)) + ", " + n1 + ")";
    case 4: {
      // The codes sit around the edges of a byte: 0 and 255 are accepted, 256 and -1 raise an
      // error. Up to three are joined.
      static const char* const kCodes[] = {"65", "0", "255", "256", "-1", "'66'", "'x'", "97.6", "nil", "{}"};
      std::string args;
      for (int n = g.Below(4); n > 0; --n) args += std::string(args.empty() ? "" : ", ") + g.OneOf(kCodes);
      return "return string.char(" + args + ")";
    }
    case 5:
      return std::string("return string.") + (g.Chance(50) ? "upper(" : "lower(") +
             (g.Chance(80) ? s : g.OneOf(kValues)) + ")";
    case 6:
      return std::string("return string.") + (g.Chance(50) ? "len(" : "reverse(") + g.OneOf(kValues) + ")";
    default: {
      // Ordinary conversions mixed with ones that format refuses, such as %y, a bare % and a width
      // of three digits.
      static const char* const kSpecs[] = {"%d",    "%5d",   "%-5d|",    "%05.1f", "%.3f", "%e",    "%g",
                                           "%.14g", "%x",    "%X",       "%o",     "%c",   "%i",    "%u",
                                           "%s",    "%10s|", "%-10.2s|", "%q",     "%%",   "%5.2s", "%y",
                                           "%",     "%123d", "%.200f",   "%+d",    "% d",  "%#x"};
      static const char* const kArgs[] = {"42",  "-7", "3.14159", "2^53", "1e300", "'str'", "'a\\0\\n\"b'",
                                          "nil", "{}", "true",    "'12'", "0/0",   "1/0"};
      std::string format;
      std::string args;
      for (int n = 1 + g.Below(3); n > 0; --n) {
        format += g.OneOf(kSpecs);
        format += " ";
        // One argument in ten is left out, and %% takes none, so later conversions can meet a
        // value meant for their neighbour or run out of values. Both sides must then name the same
        // argument in the error.
        if (g.Chance(90)) args += std::string(", ") + g.OneOf(kArgs);
      }
      return "return string.format(" + Quote(format) + args + ")";
    }
  }
}

// Gives the numbers without braces, so that callers can add more elements. Values from 0 to 5 make
// duplicates common.
std::string NumberList(CGenerator& g, int most) {
  std::string out;
  for (int n = g.Below(most + 1); n > 0; --n)
    out += std::string(out.empty() ? "" : ", ") + std::to_string(g.Below(6));
  return out;
}

std::string TableCase(CGenerator& g) {
  // Now and then with a hole, where the length is whichever border the table finds.
  std::string numbers = NumberList(g, 8);
  if (g.Chance(8)) numbers += numbers.empty() ? "nil, 4" : ", nil, 4";
  const std::string list = "{" + numbers + "}";
  // An insert far before the start moves some 2^31 slots, which the interpreter takes minutes over.
  static const char* const kInsertAt[] = {"1", "2",   "3",   "0",    "-1",       "-2",  "5",
                                          "9", "1.5", "'2'", "2^40", "2^32 + 3", "nil", "'x'"};
  static const char* const kRemoveAt[] = {"1",   "2",   "3",    "0",    "-1",        "5",   "9",
                                          "1.5", "'2'", "2^31", "2^40", "-2^31 + 2", "nil", "'x'"};
  switch (g.Below(6)) {
    case 0: {
      // 0 passes the table alone, 1 appends, 2 to 8 give a position as well and 9 passes too many
      // arguments. A position is thus tried in seven cases of ten.
      const int arguments = g.Below(10);
      std::string args = arguments == 0   ? ""
                         : arguments == 1 ? ", 'v'"
                         : arguments < 9  ? std::string(", ") + g.OneOf(kInsertAt) + ", 'v'"
                                          : ", 1, 2, 3";
      // `dump` reads from index 0 to one past the length, so an element pushed just outside the
      // list is seen as well.
      return "local t = " + list + " table.insert(t" + args + ") return dump(t)";
    }
    case 1: {
      const std::string at = g.Chance(20) ? "" : std::string(", ") + g.OneOf(kRemoveAt);
      // `show` puts the number of results first, which tells a remove that returns nothing ("0:")
      // from one that returns nil ("1:nil"). It runs before `dump`, so the dump shows the table
      // after the removal.
      return "local t = " + list + " local r = show(table.remove(t" + at + ")) return r, dump(t)";
    }
    case 2: {
      static const char* const kSeps[] = {"", ", ''", ", ','", ", 1", ", {}"};
      static const char* const kRange[] = {"", "", ", 1", ", 2, 3", ", 0, 2", ", 3, 1", ", 1, 20", ", 'x'"};
      // One list in ten holds a table, which concat cannot join and must report by its index.
      const std::string t = g.Chance(10) ? "{1, {}, 3}" : g.Chance(10) ? "{'a', 1.5, 'b'}" : list;
      return std::string("return table.concat(") + t + g.OneOf(kSeps) +
             (std::string(g.OneOf(kSeps)).empty() ? "" : g.OneOf(kRange)) + ")";
    }
    case 3:
    // Sort gets two of the six draws. The order function is wrapped by `logged`, which records
    // each pair it is given, so the host has to make the same comparisons in the same sequence and
    // not just reach the same result.
    case 4: {
      // Besides sound orders there are ones that break the rules of sort, such as <= and always
      // true, and one that raises an error on meeting 3. With these the outcome depends on the
      // algorithm's own steps.
      static const char* const kOrders[] = {
          "function(a, b) return a < b end",
          "function(a, b) return a > b end",
          "function(a, b) return a <= b end",
          "function(a, b) return a >= b end",
          "function() return true end",
          "function() return false end",
          "function(a, b) return (a * 7 + b) % 3 == 0 end",
          "function(a, b) if a == 3 then error('three') end return a < b end",
          "function(a, b) return a < b and 1 or nil end"};
      std::string values;
      // Mostly 0 to 13 values, and in one case of ten 30 to 89, enough for the sort to split its
      // range several times.
      const int n = g.Chance(10) ? 30 + g.Below(60) : g.Below(14);
      for (int i = 0; i < n; ++i)
        values += std::string(i == 0 ? "" : ", ") + std::to_string(g.Below(g.Chance(50) ? 4 : 40));
      // A string among numbers makes the comparison itself fail partway.
      if (g.Chance(5)) values += n == 0 ? "'x'" : ", 'x'";
      // A hole: the length is whichever border the table finds.
      if (g.Chance(5)) values += n == 0 ? "nil, 1" : ", nil, 1";
      const std::string order = g.Chance(15) ? "nil" : g.OneOf(kOrders);
      // The inner pcall keeps an error of the sort as a value, so the half-sorted table and the
      // comparisons made up to then are still reported. With order nil the sort is handed nil and
      // uses its own <, and the log stays empty.
      return "local t = {" + values + "} local order, calls = logged(" + order +
             " or function(a, b) return a < b end) local r = show(pcall(table.sort, t, " +
             (order == "nil" ? std::string("nil") : "order") +
             ")) return r, dump(t), #calls, table.concat(calls, ' ')";
    }
    default: {
      static const char* const kBad[] = {"table.sort()",
                                         "table.sort({}, 1)",
                                         "table.sort(1)",
                                         "table.insert()",
                                         "table.insert(1, 2)",
                                         "table.remove('x')",
                                         "table.concat()",
                                         "table.concat({}, {})",
                                         "table.getn(5)",
                                         "table.maxn({1, 2, nil, 4})",
                                         "table.getn({1, 2, 3})",
                                         "table.setn({}, 1)",
                                         "table.foreachi({'a', 'b'}, print)"};
      const std::string call = g.OneOf(kBad);
      // A real `print` would write into the interpreter's standard output, which is where its
      // answers are read from, and so shift the lines. The replacement returns 'b' at the second
      // element, which ends the walk with that value.
      if (call.find("print") != std::string::npos)
        return "return table.foreachi({'a', 'b'}, function(i, v) return i > 1 and v or nil end)";
      return "return " + call;
    }
  }
}

// The two sides need not draw the same numbers, so `draws` takes 300 of them and reports what they
// have in common. For whole numbers spanning at most 12 it gives the set of values seen; otherwise
// it tells whether all were whole, none below 0 and all below 1. Bounds of 1 to 10 miss some value
// with a chance of about 10 * 0.9^300, so the set is steady.
std::string RandomCase(CGenerator& g) {
  static const char* const kBounds[] = {"0",   "1",  "2",   "3",     "3.7",   "-2.5", "1.5",
                                        "3.5", "10", "-3",  "2^31",  "-2^31", "2^40", "'3'",
                                        "'x'", "{}", "nil", "2.999", "-0.5",  "0.5",  "1e308"};
  switch (g.Below(3)) {
    case 0:
      return "return draws(300)";
    case 1:
      return std::string("return draws(300, ") + g.OneOf(kBounds) + ")";
    default: {
      // A third argument is an error whatever the bounds are.
      std::string extra = g.Chance(5) ? ", 1" : "";
      return std::string("return draws(300, ") + g.OneOf(kBounds) + ", " + g.OneOf(kBounds) + extra + ")";
    }
  }
}

std::string LoadCase(CGenerator& g) {
  static const char* const kChunks[] = {"return 1 + 1",
                                        "x = ",
                                        "return return",
                                        "local 1",
                                        "x = 'open",
                                        "for i = 1 do end",
                                        "error('boom')",
                                        "error('boom', 2)",
                                        "return ...",
                                        "local a = {} return a.b.c",
                                        "return 1,\n2,\n3",
                                        "\n\nerror('third line')",
                                        "return nil + 1",
                                        "--[[ open",
                                        "return #'abc'",
                                        "a = b + ",
                                        "x = 1 y = 2 return x + y",
                                        "return function() end",
                                        "goto x",
                                        "return 0x10, 1e2, .5",
                                        "return [[a\nb]]",
                                        "(",
                                        ""};
  // A name starting with = or @ is shown without that mark in messages, while any other is shown
  // as [string "..."] and shortened when long. The two empty entries leave the name out.
  static const char* const kNames[] = {
      "",
      "",
      ", '=name'",
      ", '@file.lua'",
      ", 'chunk'",
      ", 12",
      ", 'a rather long chunk name that goes on and on past the width the message keeps'",
      ", {}",
      ", nil"};
  // Chunks hold newlines and quotes, and Quote keeps these off the line of the case. A chunk that
  // does not compile is harmless to the batch, since it is a string there.
  const std::string chunk = Quote(g.OneOf(kChunks));
  const std::string name = g.OneOf(kNames);
  switch (g.Below(3)) {
    // The chunk is called with 'arg', so that "return ..." shows whether its arguments arrive.
    case 0:
      return "local f, e = loadstring(" + chunk + name +
             ") if not f then return nil, e end return pcall(f, 'arg')";
    case 1: {
      // Pieces handed out by the reader function. An empty string or nil ends the source early,
      // and a table is no valid piece.
      static const char* const kPieces[] = {"'return '", "'1 + '", "'2'",   "''",    "nil",
                                            "{}",        "3",      "'x ='", "' end'"};
      std::string pieces;
      for (int n = 1 + g.Below(4); n > 0; --n)
        pieces += std::string(pieces.empty() ? "" : ", ") + g.OneOf(kPieces);
      const bool raising = g.Chance(10);
      // `k` counts the calls of the reader and is part of the answer, so both sides must stop
      // asking at the same piece. Past the end of the list the reader returns nil, which ends the
      // source.
      return "local pieces, k = {" + pieces + "}, 0 local f, e = load(function() k = k + 1 " +
             (raising ? "if k == 2 then error('reader broke') end " : "") + "return pieces[k] end" + name +
             ") if not f then return nil, e, k end return k, pcall(f)";
    }
    default: {
      static const char* const kBad[] = {"load()",
                                         "load('return 1')",
                                         "load(nil, 'x')",
                                         "loadstring()",
                                         "loadstring(5)",
                                         "loadstring({})",
                                         "load(function() return nil end)",
                                         "loadstring('return 1', {})",
                                         "load(print, {})"};
      return std::string("return ") + g.OneOf(kBad);
    }
  }
}

// The same mistakes are made through globals, locals, fields and methods, because the name and
// argument number in a message depend on the way of calling. Lua 5.1 does not count the object of
// a method call: ('x'):rep('y') complains of argument #1, where string.rep('x', 'y') complains of
// #2. An entry added here is picked up by ErrorCaseCount without further change.
const char* const kErrorCases[] = {
    "local s = 'x' return s:find()",
    "return ('x'):match()",
    "return ('x'):gmatch()",
    "return ('x'):rep('y')",
    "return ('x'):gsub('x', '%2')",
    "local sort = table.sort return sort(5)",
    "local r = math.random return r('x')",
    "return math.random({})",
    "return math.randomseed()",
    "return math.randomseed('x')",
    "myrep = string.rep return myrep()",
    "local t = {go = string.find} return t.go()",
    "local t = {find = string.find} return t:find('x')",
    "local t = {insert = table.insert} return t:insert(1, 2, 3)",
    "return (function() local f = string.rep return function() return f() end end)()()",
    "return string.find(string.rep('a', 3000), string.rep('a?', 3000) .. '$')",
    "return string.match(string.rep('a', 40), string.rep('(a)', 40))",
    "return string.find('aaa', string.rep('a?', 20000))",
    "return string.gsub(string.rep('ab', 50), '(a)(b)', '%2%1', 7)",
    "return string.gfind('a b', '%a')()",
    "return select(2, string.gsub('hello world', '(o)', '[%1]', -1))",
    "return string.gsub('hello world', '(o)', '%2', -1)",
    "return math.random(3.7) <= 3, math.random(1.5, 3.5) % 1",
    "local t = {} for i = 1, 300 do t[i] = i % 7 end "
    "table.sort(t, function(a, b) return a <= b end) return t[1]",
    "error('plain')",
    "error('no place', 0)",
    "error('caller', 2)",
    "local function f() error('inner', 2) end f()",
    "error({})",
    "error(nil)",
    "error(42)",
    "error(42, 0)",
    "error()",
    "local a return a + 1",
    "return undefinedname.field",
    "local t = {} return t.a.b",
    "return ('x') < 1",
    "return {} .. 'x'",
    "return #nil",
    "local t = {} t.f()",
    "undefinedfn()",
    "return -{}",
    "assert(false)",
    "assert(nil, 'stated')",
    "assert(false, {})",
    "return assert(1, 2, 3)",
    "return tonumber('10', 99)",
    "return tonumber('z', 36), tonumber('ff', 16), tonumber('8', 8)",
    "return tonumber()",
    "return select(-1, 'a', 'b')",
    "return select(0)",
    "return select('#')",
    "return setmetatable(1, {})",
    "return setmetatable({}, 1)",
    "return ('x'):rep()",
    "return ('x'):sub()",
    "return ('x'):find(nil)",
    "return ('x').rep()",
    "return string.rep()",
    "return ('x'):gsub('x')",
    "return ('x'):gsub()",
    "return ('x'):gsub('x', true)",
    "local f = string.gsub return f()",
    "local f = string.find return f('a', {})",
    "return string.gmatch()",
    "return ('a'):format(1)",
    "return string.format('%d', 'x')",
    "return string.format('%d')",
    "return ('%s'):format()",
    "return math.floor('x')",
    "return math.max()",
    "return math.random(1, 2, 3)",
    "return math.random(0)",
    "return math.random(3, 1)",
    "return (nil)()",
    "return unpack({1, 2, 3})",
    "return unpack({1, 2, 3}, 2)",
    "return unpack({1, 2, 3}, -1, 1)",
    "return unpack({}, 1, 1e6)",
    "return unpack({1, 2}, 1.5, 2.5)",
    "return unpack({1, 2}, 0/0)",
    "return unpack()",
    "return unpack({}, 'x')",
    "return pcall(error)",
    "return pcall(error, 'm')",
    "return pcall(error, 'm', 1)",
    "return pcall(pcall)",
    "return xpcall(function() error('x') end, function(e) return 'handled ' .. e end)",
    "return xpcall(function() error({}) end, function(e) return type(e) end)",
    "return xpcall(error)",
    "return xpcall(function() return 1, 2 end, print)",
    "return xpcall(function() local x = nil + 1 end, function(e) return e end)",
    "return coroutine.resume(coroutine.create(function() error('in a coroutine') end))",
    "return coroutine.wrap(function() error('wrapped') end)()",
    "return coroutine.resume(1)",
    "return tostring(nil), tostring(true), tostring(1e15), tostring(-0), tostring(1/0)",
    "return string.find('abc', 'b', 1, true, 'extra')",
    "return rawequal()",
    "return rawget({}, nil)",
    "return rawset({}, nil, 1)",
    "return ipairs()",
    "return next({}, 'nokey')",
    "return string.char(256)",
    "return string.rep('x', 3, 'extra')",
    "return table.concat({1, 2}, ', ', 1, 3)",
    "return math.huge % 1, 5 % 0, 2^1024",
    "local s = 'a' return s:nomethod()",
    "return ('x'):upper():lower():len()",
    "return getmetatable('').__index == string",
    "return string.format('%5.1s|', 'abc')",
    "return ('abc'):byte(-1), ('abc'):byte(10)",
    "return #string.rep('ab', 2^31)"};

// Every case in turn, each at several lines, so that none is left out.
std::string ErrorCase(CGenerator& /*g*/, int index) {
  // The remainder starts the list again after its last entry, so a later round puts the same case
  // on another line and its reported position must follow.
  return kErrorCases[static_cast<std::size_t>(index) % std::size(kErrorCases)];
}

int ErrorCaseCount() {
  // Three full rounds of the list.
  return 3 * static_cast<int>(std::size(kErrorCases));
}

// `make` gets the family's generator and the number of the case. Makers wrapped by Drawn ignore
// the number, and ErrorCase ignores the generator.
struct TFamily {
  const char* name;
  std::uint32_t seed;
  int count;
  std::function<std::string(CGenerator&, int)> make;
};

// A family whose cases come from the generator alone.
std::function<std::string(CGenerator&, int)> Drawn(std::string (*make)(CGenerator&)) {
  // The function pointer is captured by value, so the result can outlive this call.
  return [make](CGenerator& g, int /*index*/) { return make(g); };
}

// The program of one batch: each case a closure on a line of its own, called in a protected call.
std::string Program(const std::vector<std::string>& cases) {
  // The whole batch is one chunk, so each case must itself be valid Lua on a single line; one that
  // did not compile would lose the answers of all the others. Broken code is therefore passed to
  // load as a string.
  std::string source = kPrelude;
  source += "function main(x, y, p)\nlocal out = {}\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The body "return 1 + 1" as case 0 gives the line `0 2:true 2`: its number, the count of
    // results from pcall, then the results. A failing case gives false and the message with its
    // line in the script.
    source +=
        "out[#out + 1] = '" + std::to_string(i) + " ' .. show(pcall(function() " + cases[i] + " end))\n";
  }
  // The answers leave `main` as an error, because the error text is what can be read back from the
  // host. Level 0 keeps Lua from putting a position in front of it.
  source += "error(table.concat(out, '\\n'), 0)\nend\n";
  return source;
}

std::string RunInterpreter(const test::TempDir& dir, const std::string& source) {
  const std::string program = dir.File("program.lua");
  const std::string driver = dir.File("driver.lua");
  const std::string output = dir.File("output.txt");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the command starts. Binary mode keeps the bytes as generated.
  std::ofstream(program, std::ios::binary) << source;
  std::ofstream(driver, std::ios::binary) << kDriver;
  const std::string command =
      std::string("'") + FRELIN_LUA51 + "' '" + driver + "' '" + program + "' > '" + output + "'";
  // The text returned is a single line, so for a larger batch it shows up in Compare as a wrong
  // number of answers.
  if (std::system(command.c_str()) != 0) return "interpreter failed";
  std::ifstream in(output, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a brush script's `main` answers: the check runs it once and keeps its error text.
std::string RunHost(const test::TempDir& dir, const std::string& source) {
  const std::string path = dir.File("brush.bs");
  std::ofstream(path, std::ios::binary) << source;
  // Declared before the stroke, which is given its address, and so destroyed after it.
  CBrushInfo info;
  info.SetTypeProgram();
  info.scriptFile = Utf8ToWide(path);
  CBrushStroke stroke;
  stroke.SetBrushInfo(&info);
  CMangaBrush brush;
  // Program ends `main` with an error, so a check that passes means no answers were delivered. The
  // text returned then fails the line count in Compare.
  if (brush.CheckScript(stroke)) return "main returned";
  return brush.GetScriptError();
}

// A last line without a newline still counts, and an empty text gives no lines. Answers hold no
// raw newline, since `q` in the prelude turns it into the letter n after its backslash, so line i
// belongs to case i.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the family's cases in batches through both and reports each case whose answers differ.
void Compare(const TFamily& family, int& total) {
  constexpr int kBatch = 400;
  CGenerator generator(family.seed);
  std::vector<std::string> all;
  // All cases are drawn before anything runs, so the size of a batch has no influence on which
  // cases there are.
  for (int i = 0; i < family.count; ++i) all.push_back(family.make(generator, i));
  int reported = 0;
  for (std::size_t first = 0; first < all.size(); first += kBatch) {
    const std::vector<std::string> cases(
        all.begin() + static_cast<std::ptrdiff_t>(first),
        all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + kBatch)));
    const std::string source = Program(cases);
    // A new directory for each batch, so no output of an earlier one can be read by mistake.
    test::TempDir dir;
    const std::vector<std::string> lua = Lines(RunInterpreter(dir, source));
    const std::vector<std::string> host = Lines(RunHost(dir, source));
    // Both counts are checked before the loop indexes the lines. A fatal failure ends Compare
    // here, and `total` keeps the batches finished so far.
    ASSERT_EQ(lua.size(), cases.size())
        << "the interpreter answered " << lua.size() << " of " << cases.size();
    // The first line is added because a script that failed as a whole answers with its error
    // there.
    ASSERT_EQ(host.size(), cases.size()) << "the host answered " << host.size() << " of " << cases.size()
                                         << ": " << (host.empty() ? "" : host.front());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Every difference is counted, but the text of no more than 25 is printed. The number
      // printed counts through the whole family, while the one inside an answer starts at 0 in
      // each batch.
      if (lua[i] != host[i] && ++reported <= 25) {
        ADD_FAILURE() << family.name << " case " << first + i << ": " << cases[i] << "\n  lua5.1: " << lua[i]
                      << "\n  host:   " << host[i];
      }
    }
    total += static_cast<int>(cases.size());
  }
  EXPECT_EQ(reported, 0) << family.name << ": " << reported << " cases differ";
}

// The script runs all its cases in one call: more time than a brush would have.
struct TGenerousLimits {
  // Copied by its initialiser, which runs before the constructor's body changes the shared limits.
  // The destructor puts the copy back, also when a test leaves early.
  TScriptLimits saved = ScriptLimits();
  TGenerousLimits() { ScriptLimits().callMs = 120000; }
  ~TGenerousLimits() { ScriptLimits() = saved; }
};

void CompareFamily(const TFamily& family) {
  // A missing interpreter fails the test and does not skip it, so a run without any comparison
  // cannot pass.
  ASSERT_NE(std::string(FRELIN_LUA51), "") << "lua5.1 is not installed";
  // Lives to the end of the function, so the raised limit covers every batch.
  TGenerousLimits limits;
  int total = 0;
  Compare(family, total);
  std::printf("%s: %d cases compared with lua5.1 (seed %u)\n", family.name, total, family.seed);
}

TEST(ScriptLibrary, PatternMatchingAnswersAsLua51) {
  // 12000 cases make 30 batches of 400, each run once on either side.
  CompareFamily({"find, match, gmatch and gsub", 1, 12000, Drawn(PatternCase)});
}

TEST(ScriptLibrary, StringFunctionsAnswerAsLua51) {
  CompareFamily({"rep, sub, byte, char, upper, lower, len, reverse and format", 2, 3000, Drawn(StringCase)});
}

TEST(ScriptLibrary, TableFunctionsAnswerAsLua51) {
  CompareFamily({"insert, remove, concat and sort", 3, 3000, Drawn(TableCase)});
}

TEST(ScriptLibrary, RandomBoundsAnswerAsLua51) {
  // Compares the summaries made by `draws`, not single random numbers.
  CompareFamily({"math.random", 4, 600, Drawn(RandomCase)});
}

TEST(ScriptLibrary, LoadingAnswersAsLua51) {
  CompareFamily({"load and loadstring", 5, 1200, Drawn(LoadCase)});
}

TEST(ScriptLibrary, ErrorsKeepTheirPositionsAndNames) {
  // The seed has no effect on these cases, as they come from the list in order.
  CompareFamily({"errors", 6, ErrorCaseCount(), ErrorCase});
}

}  // namespace
}  // namespace zenk
