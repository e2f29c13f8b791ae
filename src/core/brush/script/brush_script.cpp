#include "core/brush/script/brush_script.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "core/brush/script/script_watchdog.h"
#include "core/lang/text_catalogue.h"

namespace zenk {

namespace {

// The time on the wall: what the artist waits is what the limit bounds, however busy the machine.
std::chrono::nanoseconds ReadClock() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

// The clock is read at every count hook.
constexpr int kHookInstructions = 10000;
// The library's own checks come every thousand steps of a loop of theirs; the clock is read at every
// 16th, the watchdog's mark at every one.
constexpr std::uint32_t kChecksPerClockRead = 16;
constexpr unsigned char kBinaryChunkMark = 27;

std::string ErrorText(lua_State* L) {
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    return std::string(text, length);
  }
  return "error object is not a string";
}

bool IsBinary(std::string_view chunk) {
  return !chunk.empty() && static_cast<unsigned char>(chunk.front()) == kBinaryChunkMark;
}

// Runs the user's handler unless the script was stopped: then the handler would run unhooked.
int GuardedHandler(lua_State* L) {
  if (ScriptOf(L).IsStopped()) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int SafeXpcall(lua_State* L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, GuardedHandler, 1);
  lua_pushvalue(L, 1);
  const int status = lua_pcall(L, 0, LUA_MULTRET, 3);
  lua_pushboolean(L, status == 0);
  lua_replace(L, 3);
  return lua_gettop(L) - 2;
}

struct TOpenData {
  CMangaBrush* brush;
};

int OpenLibraries(lua_State* L) {
  auto* data = static_cast<TOpenData*>(lua_touserdata(L, 1));
  for (const lua_CFunction open :
       {luaopen_base, luaopen_math, luaopen_string, luaopen_table, luaopen_debug}) {
    lua_pushcfunction(L, open);
    lua_call(L, 0, 0);
  }
  for (const char* name : {"dofile", "loadfile", "newproxy"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  RegisterHostBaseFunctions(L);
  lua_pushcfunction(L, SafeXpcall);
  lua_setglobal(L, "xpcall");
  // Of debug only the traceback: the rest reaches the registry, metatables, hooks and stdin.
  lua_getglobal(L, "debug");
  lua_getfield(L, -1, "traceback");
  lua_newtable(L);
  lua_insert(L, -2);
  lua_setfield(L, -2, "traceback");
  lua_setglobal(L, "debug");
  lua_pop(L, 1);
  RegisterBoundedLibraryFunctions(L);
  RegisterBrushScriptFunctions(L, *data->brush);
  return 0;
}

struct TCallData {
  const char* name;
  std::initializer_list<double> args;
  int results;
  const CBrushScript::ResultReader* read;
  bool onlyFunction;
};

int CallGlobal(lua_State* L) {
  auto* data = static_cast<TCallData*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  lua_getglobal(L, data->name);
  if (data->onlyFunction && !lua_isfunction(L, -1)) return 0;
  for (const double a : data->args) lua_pushnumber(L, a);
  lua_call(L, static_cast<int>(data->args.size()), data->results);
  if (data->read != nullptr && *data->read) (*data->read)(L);
  return 0;
}

}  // namespace

void SetLibraryField(lua_State* L, const char* table, const char* name, int (*f)(lua_State*)) {
  lua_getglobal(L, table);
  lua_pushcfunction(L, f);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

CBrushScript::CBrushScript(CMangaBrush& brush) : brush_(brush), budget_(brush.GetScriptBudget()) {
  const TScriptLimits limits = ScriptLimits();
  memoryLimit_ = limits.memoryBytes;
  callMs_ = limits.callMs;
  state_ = lua_newstate(&CBrushScript::Allocate, this);
  // Every call, into the script or the library, passes the hook: a stop set from outside is seen there.
  if (state_ != nullptr)
    lua_sethook(state_, &CBrushScript::Hook, LUA_MASKCOUNT | LUA_MASKCALL, kHookInstructions);
}

CBrushScript::~CBrushScript() {
  if (state_ != nullptr) lua_close(state_);
}

void* CBrushScript::Allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
  auto* self = static_cast<CBrushScript*>(ud);
  // The interpreter's allocator: the interpreter owns every block it is given and hands each back here.
  if (newSize == 0) {
    std::free(block);  // NOLINT(cppcoreguidelines-owning-memory)
    self->used_ -= oldSize;
    return nullptr;
  }
  if (newSize > oldSize &&
      newSize - oldSize > self->memoryLimit_ - std::min(self->used_, self->memoryLimit_)) {
    self->memoryExceeded_ = true;
    return nullptr;
  }
  void* grown = std::realloc(block, newSize);  // NOLINT(cppcoreguidelines-owning-memory)
  if (grown == nullptr) return nullptr;
  self->used_ = self->used_ - oldSize + newSize;
  return grown;
}

bool CBrushScript::BeginCall() {
  callStart_ = ReadClock();
  overTime_ = false;
  // What the earlier states of the budget spent counts: a start of many states stops as one.
  if (budget_.spent > std::chrono::milliseconds(callMs_)) {
    MarkStopped(state_);
    return false;
  }
  WatchScript(*this);
  return true;
}

void CBrushScript::EndCall() {
  UnwatchScript(*this);
  budget_.spent += ReadClock() - callStart_;
}

std::chrono::nanoseconds CBrushScript::CallTime() const {
  return ReadClock() - callStart_;
}

bool CBrushScript::OverBudget() const {
  return memoryExceeded_ || overTime_ || budget_.spent + CallTime() > std::chrono::milliseconds(callMs_);
}

void CBrushScript::Watch() {
  if (overTime_ || budget_.spent + CallTime() <= std::chrono::milliseconds(callMs_)) return;
  overTime_ = true;
  // Setting the hook is safe from another thread: the state runs it before its next instruction.
  lua_sethook(state_, &CBrushScript::Hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
}

void CBrushScript::StopForMemory(lua_State* L) {
  memoryExceeded_ = true;
  RaiseStop(L);
}

void CBrushScript::MarkStopped(lua_State* L) {
  if (stopped_) return;
  stopped_ = true;
  stopText_ = memoryExceeded_
                  ? ScriptStopText(ScriptStop::Memory) + " (" + std::to_string(memoryLimit_ >> 20) + " MiB)"
                  : ScriptStopText(ScriptStop::Time) + " (" + std::to_string(callMs_) + " ms)";
  if (L == nullptr) return;
  // From now on every instruction raises, in this thread and, at their next hook, in any other.
  lua_sethook(L, &CBrushScript::Hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
  if (state_ != nullptr && state_ != L)
    lua_sethook(state_, &CBrushScript::Hook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
}

void CBrushScript::RaiseStop(lua_State* L) {
  MarkStopped(L);
  luaL_error(L, "%s", stopText_.c_str());
}

std::string CBrushScript::FailureText() {
  // Memory that ran out between two hooks ends the script as well.
  if (!stopped_ && memoryExceeded_) MarkStopped(state_);
  return stopped_ ? stopText_ : ErrorText(state_);
}

void CBrushScript::CheckBudget(lua_State* L) {
  if (stopped_ || memoryExceeded_ || overTime_ || (++checks_ % kChecksPerClockRead == 0 && OverBudget()))
    RaiseStop(L);
}

void CBrushScript::Hook(lua_State* L, lua_Debug* ar) {
  CBrushScript& script = ScriptOf(L);
  // A call only looks at the marks; the clock is read at every count of instructions.
  if (ar->event == LUA_HOOKCALL) {
    if (script.stopped_ || script.memoryExceeded_ || script.overTime_) script.RaiseStop(L);
    return;
  }
  if (script.stopped_ || script.OverBudget()) script.RaiseStop(L);
}

bool CBrushScript::Start(std::string_view source, std::string& error) {
  error.clear();
  if (state_ == nullptr) {
    error = "not enough memory for a script";
    return false;
  }
  if (!BeginCall()) {
    error = stopText_;
    return false;
  }
  TOpenData open{&brush_};
  bool ran = lua_cpcall(state_, OpenLibraries, &open) == 0;
  if (!ran) {
    error = ErrorText(state_);
  } else if (IsBinary(source)) {
    error = "binary chunks are not accepted";
  } else if (source.size() > kMaxScriptChunkBytes) {
    error = "chunk too large";
  } else {
    ran = luaL_loadbuffer(state_, source.data(), source.size(), "=script") == 0 &&
          lua_pcall(state_, 0, 0, 0) == 0;
    if (!ran) error = FailureText();
  }
  EndCall();
  lua_settop(state_, 0);
  return ran && error.empty();
}

bool CBrushScript::Call(const char* name, std::initializer_list<double> args, int results,
                        const ResultReader& read, std::string& error, bool onlyFunction) {
  if (state_ == nullptr || stopped_) {
    error = stopped_ ? stopText_ : "no script";
    return false;
  }
  if (!BeginCall()) {
    error = stopText_;
    return false;
  }
  TCallData data{name, args, results, &read, onlyFunction};
  const int status = lua_cpcall(state_, CallGlobal, &data);
  EndCall();
  if (status != 0) {
    error = FailureText();
    lua_settop(state_, 0);
    return false;
  }
  lua_settop(state_, 0);
  return true;
}

CBrushScript& ScriptOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return *static_cast<CBrushScript*>(ud);
}

}  // namespace zenk
