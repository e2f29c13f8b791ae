#pragma once
// One brush script's Lua state for one stroke or query, bound to the brush it draws with. The state is
// a sandbox: base (with coroutines), math, string and table, and of debug only `traceback`; no file,
// process or bytecode access. Every call into the script is protected and limited: the hook at every
// function call and every ten thousand instructions, the library functions that can work long (pattern
// matching, `string.rep`, `table.sort`, `table.insert`, `table.remove`) and a watchdog thread that
// hooks a call past its time from outside stop it in time, wherever the time goes; a capped allocator
// stops one that takes too much memory. Once stopped, the script raises at every instruction, so that
// neither `pcall`, `xpcall` nor a coroutine can go on. The time limit bounds all the calls of all the
// states of one budget together: a whole stroke, or a brush's queries and preview.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/brush/manga_brush.h"

struct lua_State;
struct lua_Debug;

namespace zenk {

/// The largest script chunk, from a file or from `load`: compiling is not hooked, so a chunk is
/// limited in size to compile in a moment.
inline constexpr std::size_t kMaxScriptChunkBytes = std::size_t{4} << 20;

class CBrushScript {
 public:
  /// Reads the results of a call, inside the protection (a raising look-up counts as a failed call).
  using ResultReader = std::function<void(lua_State*)>;

  explicit CBrushScript(CMangaBrush& brush);
  ~CBrushScript();
  CBrushScript(const CBrushScript&) = delete;
  CBrushScript& operator=(const CBrushScript&) = delete;

  /// Opens the libraries, registers the brush-script functions and runs the source's top level. False,
  /// with the message in `error`, for a state that cannot be made, a binary chunk, a syntax error or
  /// an error of the top level.
  bool Start(std::string_view source, std::string& error);
  /// Calls the global `name` with the numbers, expecting `results` values that `read` takes in. With
  /// `onlyFunction` a global that is not a function is not called, and that is no failure. False with
  /// the message in `error` when the look-up or the call fails.
  bool Call(const char* name, std::initializer_list<double> args, int results, const ResultReader& read,
            std::string& error, bool onlyFunction = false);
  /// Raises the stop error in `L` when the running call's time or memory is used up; the drawing
  /// functions check it, since a few calls of theirs can take long.
  void CheckBudget(lua_State* L);
  /// The call ran out of time or memory: the script is over for this stroke.
  bool IsStopped() const { return stopped_; }
  std::size_t MemoryLimit() const { return memoryLimit_; }
  /// What stopped it: its time or its memory.
  ScriptStop StopCause() const { return memoryExceeded_ ? ScriptStop::Memory : ScriptStop::Time; }
  /// The watchdog's look at a running call, from its own thread: a call past its time is hooked to
  /// stop at its next instruction.
  void Watch();
  /// Stops the script as if it had used up its memory (a result that could never fit); raises.
  void StopForMemory(lua_State* L);
  CMangaBrush& GetBrush() { return brush_; }

 private:
  static void* Allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize);
  static void Hook(lua_State* L, lua_Debug* ar);
  /// False, with the script stopped, when the budget is spent before the call begins.
  bool BeginCall();
  void EndCall();
  std::chrono::nanoseconds CallTime() const;
  bool OverBudget() const;
  void MarkStopped(lua_State* L);
  void RaiseStop(lua_State* L);
  std::string FailureText();

  CMangaBrush& brush_;
  TScriptBudget& budget_;
  lua_State* state_ = nullptr;
  std::size_t used_ = 0;
  std::size_t memoryLimit_ = 0;
  std::uint32_t callMs_ = 0;
  bool memoryExceeded_ = false;
  bool stopped_ = false;
  // Set by the watchdog: the running call is past its time.
  std::atomic<bool> overTime_ = false;
  std::uint32_t checks_ = 0;
  std::string stopText_;
  std::chrono::nanoseconds callStart_{};
};

/// Sets `table`.`name` of the state's globals to `f`.
void SetLibraryField(lua_State* L, const char* table, const char* name, int (*f)(lua_State*));
/// Puts the bounded string and table functions in place of the library's own.
void RegisterBoundedLibraryFunctions(lua_State* L);
/// Puts the host's `load`, `loadstring`, `unpack`, `math.random` and `math.randomseed` in place.
void RegisterHostBaseFunctions(lua_State* L);

/// Registers the 60 brush-script functions in the state, each bound to the brush.
void RegisterBrushScriptFunctions(lua_State* L, CMangaBrush& brush);
/// The process-wide count of program strokes that `bs_count` reports; never reset.
void CountScriptStroke();
std::int32_t GetScriptStrokeCount();
/// The script behind the state whose function is running.
CBrushScript& ScriptOf(lua_State* L);

}  // namespace zenk
