// The string and table functions of a brush script whose work happens inside the library, where the
// count hook never looks: pattern matching (which can backtrack for ever), `string.rep`, `table.sort`,
// and `table.insert` and `table.remove` (which move every slot between the position and the end, however
// far before the start the position lies). They give Lua 5.1's results, errors and messages, with the
// same algorithms (so that a comparator sees the same calls), and check the running call's time as they
// go, so that no script keeps the window from answering past its limit.
#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/brush/script/brush_script.h"

namespace zenk {
namespace {

constexpr int kMaxCaptures = 32;
constexpr std::ptrdiff_t kCapUnfinished = -1;
constexpr std::ptrdiff_t kCapPosition = -2;
constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
// Steps between two looks at the clock.
constexpr std::uint32_t kCheckEvery = 1024;
// Matching recurses in C once for each quantified item or capture that it is inside of; deeper than
// this a pattern could exhaust the stack, and it raises instead.
constexpr int kMaxMatchDepth = 5000;

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

bool InClass(int c, int cl) {
  bool result = false;
  switch (std::tolower(cl)) {
    case 'a':
      result = std::isalpha(c) != 0;
      break;
    case 'c':
      result = std::iscntrl(c) != 0;
      break;
    case 'd':
      result = std::isdigit(c) != 0;
      break;
    case 'l':
      result = std::islower(c) != 0;
      break;
    case 'p':
      result = std::ispunct(c) != 0;
      break;
    case 's':
      result = std::isspace(c) != 0;
      break;
    case 'u':
      result = std::isupper(c) != 0;
      break;
    case 'w':
      result = std::isalnum(c) != 0;
      break;
    case 'x':
      result = std::isxdigit(c) != 0;
      break;
    case 'z':
      result = c == 0;
      break;
    default:
      return cl == c;
  }
  return std::isupper(cl) != 0 ? !result : result;
}

/// One match of a pattern (a zero-terminated Lua string) against a subject, by backtracking.
class CPatternMatch {
 public:
  CPatternMatch(lua_State* L, const char* subject, std::size_t length)
      : L_(L), script_(ScriptOf(L)), begin_(subject), end_(subject + length) {}

  const char* Match(const char* s, const char* p) {
    level_ = 0;
    depth_ = 0;
    return Step(s, p);
  }
  int Level() const { return level_; }
  const char* Begin() const { return begin_; }
  const char* End() const { return end_; }

  void PushCapture(int i, const char* s, const char* e) {
    if (i >= level_) {
      if (i != 0) luaL_error(L_, "invalid capture index");
      lua_pushlstring(L_, s, static_cast<std::size_t>(e - s));
      return;
    }
    const std::ptrdiff_t length = captures_[i].length;
    if (length == kCapUnfinished) luaL_error(L_, "unfinished capture");
    if (length == kCapPosition) {
      lua_pushinteger(L_, captures_[i].start - begin_ + 1);
    } else {
      lua_pushlstring(L_, captures_[i].start, static_cast<std::size_t>(length));
    }
  }

  /// The captures, or the whole match when the pattern has none (and `s` is given).
  int PushCaptures(const char* s, const char* e) {
    const int count = level_ == 0 && s != nullptr ? 1 : level_;
    luaL_checkstack(L_, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(i, s, e);
    return count;
  }

 private:
  struct TCapture {
    const char* start;
    std::ptrdiff_t length;
  };

  void Tick() {
    if (++steps_ % kCheckEvery == 0) script_.CheckBudget(L_);
  }

  const char* ClassEnd(const char* p) const {
    switch (*p++) {
      case kEscape:
        if (*p == '\0') luaL_error(L_, "malformed pattern (ends with '%%')");
        return p + 1;
      case '[':
        if (*p == '^') ++p;
        do {
          if (*p == '\0') luaL_error(L_, "malformed pattern (missing ']')");
          if (*(p++) == kEscape && *p != '\0') ++p;
        } while (*p != ']');
        return p + 1;
      default:
        return p;
    }
  }

  // `p` at the '[', `last` at the closing ']'.
  static bool InSet(int c, const char* p, const char* last) {
    bool wanted = true;
    if (*(p + 1) == '^') {
      wanted = false;
      ++p;
    }
    while (++p < last) {
      if (*p == kEscape) {
        ++p;
        if (InClass(c, Byte(*p))) return wanted;
      } else if (*(p + 1) == '-' && p + 2 < last) {
        p += 2;
        if (Byte(*(p - 2)) <= c && c <= Byte(*p)) return wanted;
      } else if (Byte(*p) == c) {
        return wanted;
      }
    }
    return !wanted;
  }

  static bool Single(int c, const char* p, const char* ep) {
    switch (*p) {
      case '.':
        return true;
      case kEscape:
        return InClass(c, Byte(*(p + 1)));
      case '[':
        return InSet(c, p, ep - 1);
      default:
        return Byte(*p) == c;
    }
  }

  const char* Balance(const char* s, const char* p) const {
    if (*p == '\0' || *(p + 1) == '\0') luaL_error(L_, "unbalanced pattern");
    if (s >= end_ || *s != *p) return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < end_) {
      if (*s == close) {
        if (--depth == 0) return s + 1;
      } else if (*s == open) {
        ++depth;
      }
    }
    return nullptr;
  }

  const char* Greedy(const char* s, const char* p, const char* ep) {
    std::ptrdiff_t n = 0;
    while (s + n < end_ && Single(Byte(s[n]), p, ep)) {
      ++n;
      Tick();
    }
    for (; n >= 0; --n) {
      if (const char* r = Step(s + n, ep + 1)) return r;
    }
    return nullptr;
  }

  const char* Lazy(const char* s, const char* p, const char* ep) {
    for (;;) {
      if (const char* r = Step(s, ep + 1)) return r;
      if (s < end_ && Single(Byte(*s), p, ep)) {
        ++s;
      } else {
        return nullptr;
      }
    }
  }

  const char* OpenCapture(const char* s, const char* p, std::ptrdiff_t what) {
    if (level_ >= kMaxCaptures) luaL_error(L_, "too many captures");
    captures_[level_] = {s, what};
    ++level_;
    const char* r = Step(s, p);
    if (r == nullptr) --level_;
    return r;
  }

  const char* CloseCapture(const char* s, const char* p) {
    int open = level_ - 1;
    while (open >= 0 && captures_[open].length != kCapUnfinished) --open;
    if (open < 0) luaL_error(L_, "invalid pattern capture");
    captures_[open].length = s - captures_[open].start;
    const char* r = Step(s, p);
    if (r == nullptr) captures_[open].length = kCapUnfinished;
    return r;
  }

  const char* BackReference(const char* s, int digit) {
    const int i = digit - '1';
    if (i < 0 || i >= level_ || captures_[i].length == kCapUnfinished)
      luaL_error(L_, "invalid capture index");
    const auto length = static_cast<std::size_t>(captures_[i].length);
    if (static_cast<std::size_t>(end_ - s) >= length && std::memcmp(captures_[i].start, s, length) == 0) {
      return s + length;
    }
    return nullptr;
  }

  // The pattern from `p` against the subject from `s`: the end of the match, or none.
  const char* Step(const char* s, const char* p) {
    if (depth_ >= kMaxMatchDepth) luaL_error(L_, "pattern too complex");
    ++depth_;
    const char* r = StepAt(s, p);
    --depth_;
    return r;
  }

  const char* StepAt(const char* s, const char* p) {
    for (;;) {
      Tick();
      switch (*p) {
        case '(':
          if (*(p + 1) == ')') return OpenCapture(s, p + 2, kCapPosition);
          return OpenCapture(s, p + 1, kCapUnfinished);
        case ')':
          return CloseCapture(s, p + 1);
        case '\0':
          return s;
        case '$':
          if (*(p + 1) == '\0') return s == end_ ? s : nullptr;
          break;
        case kEscape:
          if (*(p + 1) == 'b') {
            s = Balance(s, p + 2);
            if (s == nullptr) return nullptr;
            p += 4;
            continue;
          }
          if (*(p + 1) == 'f') {
            p += 2;
            if (*p != '[') luaL_error(L_, "missing '[' after '%%f' in pattern");
            const char* ep = ClassEnd(p);
            const int previous = s == begin_ ? 0 : Byte(*(s - 1));
            const int next = s < end_ ? Byte(*s) : 0;
            if (InSet(previous, p, ep - 1) || !InSet(next, p, ep - 1)) return nullptr;
            p = ep;
            continue;
          }
          if (std::isdigit(Byte(*(p + 1))) != 0) {
            s = BackReference(s, Byte(*(p + 1)));
            if (s == nullptr) return nullptr;
            p += 2;
            continue;
          }
          break;
        default:
          break;
      }
      // A single-character item with its quantifier.
      const char* ep = ClassEnd(p);
      const bool here = s < end_ && Single(Byte(*s), p, ep);
      switch (*ep) {
        case '?':
          if (here) {
            if (const char* r = Step(s + 1, ep + 1)) return r;
          }
          p = ep + 1;
          continue;
        case '*':
          return Greedy(s, p, ep);
        case '+':
          return here ? Greedy(s + 1, p, ep) : nullptr;
        case '-':
          return Lazy(s, p, ep);
        default:
          if (!here) return nullptr;
          ++s;
          p = ep;
          continue;
      }
    }
  }

  lua_State* L_;
  CBrushScript& script_;
  const char* begin_;
  const char* end_;
  int level_ = 0;
  int depth_ = 0;
  std::uint32_t steps_ = 0;
  TCapture captures_[kMaxCaptures] = {};
};

std::ptrdiff_t Relative(std::ptrdiff_t position, std::size_t length) {
  return position >= 0 ? position : static_cast<std::ptrdiff_t>(length) + position + 1;
}

// A plain search, looking at the clock between candidates.
const char* PlainFind(lua_State* L, const char* s, std::size_t length, const char* p, std::size_t plength) {
  if (plength == 0) return s;
  if (plength > length) return nullptr;
  CBrushScript& script = ScriptOf(L);
  const char* last = s + (length - plength);
  const std::size_t every = std::max<std::size_t>(1, 65536 / plength);
  std::size_t tried = 0;
  while (s <= last) {
    const void* hit = std::memchr(s, *p, static_cast<std::size_t>(last - s) + 1);
    if (hit == nullptr) return nullptr;
    s = static_cast<const char*>(hit);
    if (std::memcmp(s + 1, p + 1, plength - 1) == 0) return s;
    ++s;
    if (++tried % every == 0) script.CheckBudget(L);
  }
  return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
  std::size_t length = 0;
  std::size_t plength = 0;
  const char* s = luaL_checklstring(L, 1, &length);
  const char* p = luaL_checklstring(L, 2, &plength);
  std::ptrdiff_t init = Relative(luaL_optinteger(L, 3, 1), length) - 1;
  if (init < 0) {
    init = 0;
  } else if (static_cast<std::size_t>(init) > length) {
    init = static_cast<std::ptrdiff_t>(length);
  }
  if (find && (lua_toboolean(L, 4) != 0 || std::strpbrk(p, kSpecials) == nullptr)) {
    if (const char* at = PlainFind(L, s + init, length - static_cast<std::size_t>(init), p, plength)) {
      lua_pushinteger(L, at - s + 1);
      lua_pushinteger(L, static_cast<lua_Integer>(at - s + static_cast<std::ptrdiff_t>(plength)));
      return 2;
    }
  } else {
    CPatternMatch match(L, s, length);
    const bool anchor = *p == '^';
    if (anchor) ++p;
    const char* from = s + init;
    do {
      if (const char* end = match.Match(from, p)) {
        if (find) {
          lua_pushinteger(L, from - s + 1);
          lua_pushinteger(L, end - s);
          return match.PushCaptures(nullptr, nullptr) + 2;
        }
        return match.PushCaptures(from, end);
      }
    } while (from++ < match.End() && !anchor);
  }
  lua_pushnil(L);
  return 1;
}

int Find(lua_State* L) {
  return FindOrMatch(L, true);
}

int MatchFirst(lua_State* L) {
  return FindOrMatch(L, false);
}

int GmatchStep(lua_State* L) {
  std::size_t length = 0;
  const char* s = lua_tolstring(L, lua_upvalueindex(1), &length);
  const char* p = lua_tostring(L, lua_upvalueindex(2));
  CPatternMatch match(L, s, length);
  for (const char* from = s + lua_tointeger(L, lua_upvalueindex(3)); from <= match.End(); ++from) {
    if (const char* end = match.Match(from, p)) {
      lua_Integer next = end - s;
      if (end == from) ++next;
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(3));
      return match.PushCaptures(from, end);
    }
  }
  return 0;
}

int Gmatch(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, GmatchStep, 3);
  return 1;
}

void AddReplacement(CPatternMatch& match, luaL_Buffer& buffer, const char* s, const char* e) {
  lua_State* L = buffer.L;
  switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, 3, &length);
      for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
          luaL_addchar(&buffer, text[i]);
          continue;
        }
        ++i;
        if (std::isdigit(Byte(text[i])) == 0) {
          luaL_addchar(&buffer, text[i]);
        } else if (text[i] == '0') {
          luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        } else {
          match.PushCapture(text[i] - '1', s, e);
          luaL_addvalue(&buffer);
        }
      }
      return;
    }
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = match.PushCaptures(s, e);
      lua_call(L, n, 1);
      break;
    }
    default:  // a table
      match.PushCapture(0, s, e);
      lua_gettable(L, 3);
      break;
  }
  if (lua_toboolean(L, -1) == 0) {
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
  } else if (lua_isstring(L, -1) == 0) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(&buffer);
}

int Gsub(lua_State* L) {
  std::size_t length = 0;
  const char* s = luaL_checklstring(L, 1, &length);
  const char* p = luaL_checkstring(L, 2);
  const int kind = lua_type(L, 3);
  // Lua reads the count as an int: a count below 1 replaces nothing.
  const int most = luaL_optint(L, 4, static_cast<lua_Integer>(length) + 1);
  luaL_argcheck(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
                3, "string/function/table expected");
  const bool anchor = *p == '^';
  if (anchor) ++p;
  CBrushScript& script = ScriptOf(L);
  CPatternMatch match(L, s, length);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  int n = 0;
  std::size_t turns = 0;
  const char* from = s;
  while (n < most) {
    const char* end = match.Match(from, p);
    if (end != nullptr) {
      ++n;
      AddReplacement(match, buffer, from, end);
    }
    if (end != nullptr && end > from) {
      from = end;
    } else if (from < match.End()) {
      luaL_addchar(&buffer, *from++);
    } else {
      break;
    }
    if (anchor) break;
    if (++turns % kCheckEvery == 0) script.CheckBudget(L);
  }
  luaL_addlstring(&buffer, from, static_cast<std::size_t>(match.End() - from));
  luaL_pushresult(&buffer);
  lua_pushinteger(L, n);
  return 2;
}

// An empty text or no repeat costs nothing; a result beyond the script's memory stops it at once. The
// count is an int, as Lua reads it: 2^31 wraps to below zero and gives the empty text.
int Rep(lua_State* L) {
  std::size_t length = 0;
  const char* s = luaL_checklstring(L, 1, &length);
  const int times = luaL_checkint(L, 2);
  if (length == 0 || times < 1) {
    lua_pushliteral(L, "");
    return 1;
  }
  CBrushScript& script = ScriptOf(L);
  if (static_cast<lua_Number>(times) * static_cast<lua_Number>(length) >
      static_cast<lua_Number>(script.MemoryLimit())) {
    script.StopForMemory(L);
    return 0;
  }
  const auto n = static_cast<std::size_t>(times);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  for (std::size_t i = 0; i < n; ++i) {
    luaL_addlstring(&buffer, s, length);
    if ((i + 1) % kCheckEvery == 0) script.CheckBudget(L);
  }
  luaL_pushresult(&buffer);
  return 1;
}

// ---- table.sort: Lua's quicksort, with its order (a comparator or "<") and its checks ----

// Whether the value at `a` goes before the one at `b` (stack indices below the top).
bool SortLess(lua_State* L, int a, int b) {
  if (lua_isnil(L, 2)) return lua_lessthan(L, a, b) != 0;
  lua_pushvalue(L, 2);
  lua_pushvalue(L, a - 1);
  lua_pushvalue(L, b - 2);
  lua_call(L, 2, 1);
  const bool less = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return less;
}

// Stores the top value in slot `i` and the one below it in slot `j`.
void SetTwo(lua_State* L, int i, int j) {
  lua_rawseti(L, 1, i);
  lua_rawseti(L, 1, j);
}

class CTableSort {
 public:
  explicit CTableSort(lua_State* L) : L_(L), script_(ScriptOf(L)) {}

  // Sorts the slots l..u: the median of three as the pivot, the smaller part by recursion (so that the
  // depth stays below the logarithm of the count) and the larger one in the loop. A comparator that
  // is no order can run the scans past the ends, which raises.
  void Sort(int l, int u) {
    while (l < u) {
      Tick();
      lua_rawgeti(L_, 1, l);
      lua_rawgeti(L_, 1, u);
      OrderPushedPair(l, u);
      if (u - l == 1) break;
      int i = l + (u - l) / 2;
      lua_rawgeti(L_, 1, i);
      lua_rawgeti(L_, 1, l);
      if (SortLess(L_, -2, -1)) {
        SetTwo(L_, i, l);
      } else {
        lua_pop(L_, 1);
        lua_rawgeti(L_, 1, u);
        OrderPushedPair(i, u);
      }
      if (u - l == 2) break;
      // The pivot goes to u - 1; a[l] <= P == a[u - 1] <= a[u] leaves l + 1 .. u - 2 to partition.
      lua_rawgeti(L_, 1, i);
      lua_pushvalue(L_, -1);
      lua_rawgeti(L_, 1, u - 1);
      SetTwo(L_, i, u - 1);
      i = l;
      int j = u - 1;
      for (;;) {
        while (lua_rawgeti(L_, 1, ++i), SortLess(L_, -1, -2)) {
          if (i > u) luaL_error(L_, "invalid order function for sorting");
          lua_pop(L_, 1);
          Tick();
        }
        while (lua_rawgeti(L_, 1, --j), SortLess(L_, -3, -1)) {
          if (j < l) luaL_error(L_, "invalid order function for sorting");
          lua_pop(L_, 1);
          Tick();
        }
        if (j < i) {
          lua_pop(L_, 3);
          break;
        }
        SetTwo(L_, i, j);
      }
      lua_rawgeti(L_, 1, u - 1);
      lua_rawgeti(L_, 1, i);
      SetTwo(L_, u - 1, i);
      if (i - l < u - i) {
        j = l;
        i = i - 1;
        l = i + 2;
      } else {
        j = i + 1;
        i = u;
        u = j - 2;
      }
      Sort(j, i);
    }
  }

 private:
  void Tick() {
    if (++steps_ % kCheckEvery == 0) script_.CheckBudget(L_);
  }

  // With the values of slots `low` and `high` pushed in that order: swaps them when the high one goes
  // before the low one, and pops both.
  void OrderPushedPair(int low, int high) {
    if (SortLess(L_, -1, -2)) {
      SetTwo(L_, low, high);
    } else {
      lua_pop(L_, 2);
    }
  }

  lua_State* L_;
  CBrushScript& script_;
  std::uint32_t steps_ = 0;
};

int Sort(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const int n = static_cast<int>(lua_objlen(L, 1));
  luaL_checkstack(L, 40, "");
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_settop(L, 2);
  CTableSort(L).Sort(1, n);
  return 0;
}

// ---- table.insert and table.remove: the slots between the position and the end move one place ----

// The length as Lua's table functions read it, an int.
int TableLength(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  return static_cast<int>(std::min<std::size_t>(lua_objlen(L, 1), INT_MAX - 1));
}

int Insert(lua_State* L) {
  int end = TableLength(L) + 1;
  int position = end;
  switch (lua_gettop(L)) {
    case 2:
      break;
    case 3: {
      position = luaL_checkint(L, 2);
      end = std::max(end, position);
      CBrushScript& script = ScriptOf(L);
      std::uint32_t steps = 0;
      for (int i = end; i > position; --i) {
        lua_rawgeti(L, 1, i - 1);
        lua_rawseti(L, 1, i);
        if (++steps % kCheckEvery == 0) script.CheckBudget(L);
      }
      break;
    }
    default:
      return luaL_error(L, "wrong number of arguments to 'insert'");
  }
  lua_rawseti(L, 1, position);
  return 0;
}

int Remove(lua_State* L) {
  const int end = TableLength(L);
  int position = luaL_optint(L, 2, end);
  if (position < 1 || position > end) return 0;
  lua_rawgeti(L, 1, position);
  CBrushScript& script = ScriptOf(L);
  std::uint32_t steps = 0;
  for (; position < end; ++position) {
    lua_rawgeti(L, 1, position + 1);
    lua_rawseti(L, 1, position);
    if (++steps % kCheckEvery == 0) script.CheckBudget(L);
  }
  lua_pushnil(L);
  lua_rawseti(L, 1, end);
  return 1;
}

}  // namespace

void RegisterBoundedLibraryFunctions(lua_State* L) {
  SetLibraryField(L, "string", "find", Find);
  SetLibraryField(L, "string", "match", MatchFirst);
  SetLibraryField(L, "string", "gmatch", Gmatch);
  // Lua's older name of the same function.
  SetLibraryField(L, "string", "gfind", Gmatch);
  SetLibraryField(L, "string", "gsub", Gsub);
  SetLibraryField(L, "string", "rep", Rep);
  SetLibraryField(L, "table", "sort", Sort);
  SetLibraryField(L, "table", "insert", Insert);
  SetLibraryField(L, "table", "remove", Remove);
}

}  // namespace zenk
