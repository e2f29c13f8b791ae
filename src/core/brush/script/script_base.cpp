// The base and math functions of a brush script that the host provides itself: `load` and `loadstring`
// refuse precompiled chunks and chunks too large to compile in a moment, and `math.random` draws from the
// program's generator, so that a preview's seed reaches scripts. Apart from that they give Lua 5.1's
// results, errors and messages: the arguments are read in the same order and by the same conversions.
#include <lua.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/brush/script/brush_script.h"
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

constexpr char kBinaryChunkMark = '\x1b';
constexpr const char* kBinaryRefused = "binary chunks are not accepted";
constexpr const char* kTooLarge = "chunk too large";

// nil and the message below it, as `load` and `loadstring` answer a chunk that does not compile.
int LoadResult(lua_State* L, int status) {
  if (status == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int LoadString(lua_State* L) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  const char* name = luaL_optstring(L, 2, text);
  if (length > 0 && text[0] == kBinaryChunkMark) {
    lua_pushnil(L);
    lua_pushstring(L, kBinaryRefused);
    return 2;
  }
  if (length > kMaxScriptChunkBytes) {
    lua_pushnil(L);
    lua_pushstring(L, kTooLarge);
    return 2;
  }
  return LoadResult(L, luaL_loadbuffer(L, text, length, name));
}

struct TReaderState {
  std::size_t read = 0;
};

// The pieces of `load`'s reader (argument 1), each kept in slot 3 while the compiler reads it. A reader
// that raises, or returns something other than a string or nil, makes `load` answer nil and the message.
const char* ReadPiece(lua_State* L, void* data, std::size_t* size) {
  auto* state = static_cast<TReaderState*>(data);
  luaL_checkstack(L, 2, "too many nested functions");
  lua_pushvalue(L, 1);
  lua_call(L, 0, 1);
  if (lua_isnil(L, -1)) {
    *size = 0;
    return nullptr;
  }
  if (lua_isstring(L, -1) == 0) luaL_error(L, "reader function must return a string");
  lua_replace(L, 3);
  const char* piece = lua_tolstring(L, 3, size);
  if (state->read == 0 && *size > 0 && piece[0] == kBinaryChunkMark) {
    lua_pushstring(L, kBinaryRefused);
    lua_error(L);
  }
  state->read += *size;
  if (state->read > kMaxScriptChunkBytes) {
    lua_pushstring(L, kTooLarge);
    lua_error(L);
  }
  return piece;
}

int Load(lua_State* L) {
  const char* name = luaL_optstring(L, 2, "=(load)");
  luaL_checktype(L, 1, LUA_TFUNCTION);
  lua_settop(L, 3);
  TReaderState state;
  return LoadResult(L, lua_load(L, ReadPiece, &state, name));
}

// Lua's own `unpack`, with its int bounds, counted in 64 bits so that no range can overflow.
int Unpack(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const int first = luaL_optint(L, 2, 1);
  const int last = lua_isnoneornil(L, 3) ? static_cast<int>(lua_objlen(L, 1)) : luaL_checkint(L, 3);
  if (first > last) return 0;
  const std::int64_t count = std::int64_t{last} - first + 1;
  if (count >= INT32_MAX || !lua_checkstack(L, static_cast<int>(count)))
    return luaL_error(L, "too many results to unpack");
  for (std::int64_t i = first; i <= last; ++i) lua_rawgeti(L, 1, static_cast<int>(i));
  return static_cast<int>(count);
}

// Lua's bounds are ints (2.7 reads as 2); the draw is the program's, in [0, 1).
int Random(lua_State* L) {
  const lua_Number r = RandomSource::Next() / (RandomSource::kMax + 1.0);
  switch (lua_gettop(L)) {
    case 0:
      lua_pushnumber(L, r);
      return 1;
    case 1: {
      const int upper = luaL_checkint(L, 1);
      luaL_argcheck(L, 1 <= upper, 1, "interval is empty");
      lua_pushnumber(L, std::floor(r * upper) + 1);
      return 1;
    }
    case 2: {
      const int lower = luaL_checkint(L, 1);
      const int upper = luaL_checkint(L, 2);
      luaL_argcheck(L, lower <= upper, 2, "interval is empty");
      // The width wraps as Lua's int sum does, for bounds further apart than an int holds.
      const auto width =
          static_cast<int>(static_cast<std::uint32_t>(upper) - static_cast<std::uint32_t>(lower) + 1u);
      lua_pushnumber(L, std::floor(r * width) + lower);
      return 1;
    }
    default:
      return luaL_error(L, "wrong number of arguments");
  }
}

int RandomSeed(lua_State* L) {
  RandomSource::Seed(static_cast<std::uint32_t>(luaL_checkint(L, 1)));
  return 0;
}

}  // namespace

void RegisterHostBaseFunctions(lua_State* L) {
  lua_pushcfunction(L, Load);
  lua_setglobal(L, "load");
  lua_pushcfunction(L, LoadString);
  lua_setglobal(L, "loadstring");
  lua_pushcfunction(L, Unpack);
  lua_setglobal(L, "unpack");
  SetLibraryField(L, "math", "random", Random);
  SetLibraryField(L, "math", "randomseed", RandomSeed);
}

}  // namespace zenk
