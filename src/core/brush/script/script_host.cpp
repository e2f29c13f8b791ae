// The brush-script host of the brush engine: a script stroke begins with a fresh sandboxed state and the
// script's top level, calls `main` at every dab and `last` at the stroke's end; the brush windows query
// a script's slots, flags and default size the same way, without a target.
#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string_view>

#include "core/base/file_read.h"
#include "core/base/file_replace.h"
#include "core/base/saturate.h"
#include "core/base/text_convert.h"
#include "core/brush/manga_brush.h"
#include "core/brush/script/brush_script.h"
#include "core/lang/text_catalogue.h"

namespace zenk {

namespace {

constexpr double kProgramSpacing = 0.01;

struct TScriptSettings {
  std::u16string folder;
  std::u16string stopList;
  // The folder and the lists are shared with the thread that runs the brush window's queries and
  // previews.
  std::mutex listMutex;
  // The scripts not run (those of the list at the start and those stopped since), and what the list
  // holds now (written).
  std::map<std::u16string, ScriptStop> suspended;
  std::map<std::u16string, ScriptStop> recorded;
  // Scripts running now, with the number of states running each.
  std::map<std::u16string, std::int32_t> running;
  std::string language;
  TScriptLimits limits;
  std::atomic<std::int32_t> strokes = 0;
};

TScriptSettings& Settings() {
  static TScriptSettings settings;
  return settings;
}

std::u16string ScriptPath(const std::u16string& file) {
  const std::u16string folder = GetScriptFolder();
  if (!folder.empty() && file.find_first_of(u"\\/") == std::u16string::npos) return folder + file;
  return file;
}

// A Lua value as an int32 by Lua's own number conversion (numeric strings count), truncated and
// saturated; everything else (and NaN) 0.
std::int32_t ToInt(lua_State* L, int index) {
  if (lua_isnumber(L, index) == 0) return 0;
  return SaturateCast<std::int32_t>(std::trunc(lua_tonumber(L, index)));
}

constexpr std::string_view kCauseTime = "time";
constexpr std::string_view kCauseMemory = "memory";
constexpr std::string_view kCauseRunning = "running";

// Under the list lock.
void WriteStopList() {
  const TScriptSettings& settings = Settings();
  if (settings.stopList.empty()) return;
  std::string text;
  for (const auto& [file, cause] : settings.recorded) {
    text +=
        std::string(cause == ScriptStop::Memory ? kCauseMemory : kCauseTime) + "\t" + WideToUtf8(file) + "\n";
  }
  for (const auto& [file, count] : settings.running) {
    if (settings.recorded.count(file) == 0)
      text += std::string(kCauseRunning) + "\t" + WideToUtf8(file) + "\n";
  }
  CFileReplace out;
  if (!out.Begin(settings.stopList) || !out.Write(text.data(), text.size()) || !out.Commit()) out.Abandon();
}

void SuspendScript(const std::u16string& file, ScriptStop cause) {
  if (file.empty()) return;
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  // Not run again, in this run or the next, until its brush is chosen again.
  settings.suspended[file] = cause;
  const auto [at, added] = settings.recorded.emplace(file, cause);
  if (!added && at->second == cause) return;
  at->second = cause;
  WriteStopList();
}

// The mark is written before the script runs, so that a run the program does not come back from
// keeps the script from running at the next start.
void MarkScriptRunning(const std::u16string& file) {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  if (++settings.running[file] == 1) WriteStopList();
}

void UnmarkScriptRunning(const std::u16string& file) {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  const auto at = settings.running.find(file);
  if (at == settings.running.end() || --at->second > 0) return;
  settings.running.erase(at);
  WriteStopList();
}

}  // namespace

void SetScriptStopList(const std::u16string& path) {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  settings.stopList = path;
  settings.suspended.clear();
  settings.recorded.clear();
  settings.running.clear();
  CFileRead file;
  if (path.empty() || !file.Load(path) || file.GetData() == nullptr) return;
  const std::string text(reinterpret_cast<const char*>(file.GetData()),
                         static_cast<std::size_t>(file.GetSize()));
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    // A line of a path alone was stopped for its time; a script left running was too.
    const std::size_t tab = line.find('\t');
    const std::string cause = tab == std::string::npos ? std::string() : line.substr(0, tab);
    const std::string name = tab == std::string::npos ? line : line.substr(tab + 1);
    if (name.empty()) continue;
    settings.suspended[Utf8ToWide(name)] = cause == kCauseMemory ? ScriptStop::Memory : ScriptStop::Time;
  }
  settings.recorded = settings.suspended;
  // What was left running is now written as stopped.
  WriteStopList();
}

ScriptStop ScriptSuspension(const std::u16string& scriptFile) {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  const auto at = settings.suspended.find(scriptFile);
  return at == settings.suspended.end() ? ScriptStop::None : at->second;
}

bool IsScriptSuspended(const std::u16string& scriptFile) {
  return ScriptSuspension(scriptFile) != ScriptStop::None;
}

void ResumeScript(const std::u16string& scriptFile) {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  settings.suspended.erase(scriptFile);
  if (settings.recorded.erase(scriptFile) != 0) WriteStopList();
}

std::string ScriptStopText(ScriptStop cause) {
  return WideToUtf8(UiTextMain(cause == ScriptStop::Memory ? 55 : 54));
}

void SetScriptFolder(const std::u16string& folder) {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  settings.folder = folder;
}
std::u16string GetScriptFolder() {
  TScriptSettings& settings = Settings();
  const std::lock_guard lock(settings.listMutex);
  return settings.folder;
}
void SetScriptLanguage(const std::string& language) {
  Settings().language = language;
}
std::string GetScriptLanguage() {
  return Settings().language;
}
TScriptLimits& ScriptLimits() {
  return Settings().limits;
}
void CountScriptStroke() {
  std::atomic<std::int32_t>& n = Settings().strokes;
  std::int32_t now = n.load();
  while (!n.compare_exchange_weak(now, now == INT32_MAX ? 0 : now + 1)) {
  }
}
std::int32_t GetScriptStrokeCount() {
  return Settings().strokes;
}

void CMangaBrush::MakeScriptPlanes() {
  scriptPlane32_.reset();
  scriptPlane8_.reset();
  scriptPlane1_.reset();
  auto make = [](auto& plane, std::int32_t w, std::int32_t h) {
    using Plane = typename std::remove_reference_t<decltype(plane)>::element_type;
    plane = std::make_unique<Plane>();
    plane->Resize(w, h);
  };
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (depth_ == 32 && p32_.layerPlane != nullptr) {
    w = p32_.layerPlane->GetWidth();
    h = p32_.layerPlane->GetHeight();
    if (p32_.selectionMask != nullptr || protectAlpha_ || eraseMode_) make(scriptPlane32_, w, h);
    make(scriptPlane8_, w, h);
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    w = p8_.layerPlane->GetWidth();
    h = p8_.layerPlane->GetHeight();
    make(scriptPlane8_, w, h);
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    w = p1_.layerPlane->GetWidth();
    h = p1_.layerPlane->GetHeight();
    if (p1_.selectionMask != nullptr || eraseMode_) make(scriptPlane1_, w, h);
    make(scriptPlane8_, w, h);
  } else {
    return;
  }
  dirtyCells_.Resize(w, h, 128);
}

void CMangaBrush::BeginScriptStroke(CBrushStroke& stroke) {
  EndScriptStroke();
  scriptMode_ = 0;
  largeChange_ = false;
  scriptValues_.scriptWidth = 1.0;
  scriptValues_.scriptWidthMax = 1.0;
  scriptValues_.scriptWidthMin = 0.5;
  scriptValues_.scriptOpacity = 1.0;
  scriptReady_ = false;
  scriptStopped_ = false;
  scriptError_.clear();
  const CBrushInfo* info = stroke.GetBrushInfo();
  if (info == nullptr) return;
  std::copy(info->property.values.begin(), info->property.values.end(), scriptValues_.scriptParams.begin());
  MakeScriptPlanes();
  scriptFile_ = info->scriptFile;
  // Stopped by a limit, in this run or an earlier one: not run until its brush is chosen again.
  if (const ScriptStop cause = ScriptSuspension(info->scriptFile); cause != ScriptStop::None) {
    scriptStopped_ = true;
    scriptError_ = ScriptStopText(cause);
    return;
  }
  script_ = std::make_unique<CBrushScript>(*this);
  if (info->scriptFile.empty()) return;
  if (runMark_ != info->scriptFile) {
    ReleaseRunMark();
    MarkScriptRunning(info->scriptFile);
    runMark_ = info->scriptFile;
  }
  // An unreadable file runs as an empty chunk: `main` then fails with Lua's own message.
  CFileRead file;
  std::string text;
  if (file.Load(ScriptPath(info->scriptFile)) && file.GetData() != nullptr) {
    text.assign(reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.GetSize()));
  }
  std::string error;
  scriptReady_ = script_->Start(text, error);
  scriptStopped_ = script_->IsStopped();
  if (!scriptReady_) scriptError_ = error;
  if (scriptStopped_) SuspendScript(info->scriptFile, script_->StopCause());
}

void CMangaBrush::ReleaseRunMark() {
  if (runMark_.empty()) return;
  UnmarkScriptRunning(runMark_);
  runMark_.clear();
}

void CMangaBrush::EndScriptStroke() {
  script_.reset();
  scriptReady_ = false;
  scriptPlane32_.reset();
  scriptPlane8_.reset();
  scriptPlane1_.reset();
}

void CMangaBrush::ScriptFailed(const std::string& error, bool keepText) {
  if (script_ != nullptr && script_->IsStopped()) {
    // Out of time or memory: the script is over for this stroke, whatever it would do next.
    scriptStopped_ = true;
    scriptReady_ = false;
    scriptError_ = error;
    SuspendScript(scriptFile_, script_->StopCause());
    return;
  }
  if (keepText) scriptError_ = error;
}

void CMangaBrush::PublishScriptStroke(const TStrokeOptions& options) {
  scriptValues_.scriptFore = options.foreColor;
  scriptValues_.scriptBack = options.backColor;
  scriptValues_.scriptAntiAlias = options.antiAlias;
  scriptValues_.scriptOffsetX = offsetX_;
  scriptValues_.scriptOffsetY = offsetY_;
}

// Program: every dab calls the script's `main` (x, y, p); the segment's box is what the script reported.
void CMangaBrush::StampProgram(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Program)) return;
  dab.scriptMode = true;
  if (!firstDab_ && d < kProgramSpacing) return;
  const double t = walk - std::trunc(walk);
  double x = 0, y = 0, p = 0, length = 0;
  dab.stroke->Evaluate(index, t, x, y, p, length);
  // Cleared before the begin, so that what the script's top level draws is refreshed and undone too.
  scriptRect_.Clear();
  // A script stopped for its time or memory is not started again within the stroke.
  if (firstDab_ && !scriptStopped_) BeginScriptStroke(*dab.stroke);
  if (script_ == nullptr) return;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  StrokeDirection(*dab.stroke, index, walk, x1, y1, x2, y2);
  CVector2d direction(x2 - x1, y2 - y1);
  direction.Normalize();
  scriptValues_.direction = direction;
  scriptValues_.normal = CVector2d(-direction.y, direction.x);
  PublishScriptStroke(*dab.options);
  scriptValues_.scriptOpacity = std::clamp(dab.stroke->GetBrushInfo()->alpha, 0.0, 1.0);
  scriptValues_.scriptWidth = 2 * dab.radius;
  scriptValues_.scriptWidthMax = 2 * dab.halfWidthMax;
  scriptValues_.scriptWidthMin = 2 * dab.halfWidthMin;
  drawn = true;
  if (scriptReady_) {
    std::string error;
    if (!script_->Call("main", {x, y, p}, 1, nullptr, error)) ScriptFailed(error, true);
  } else {
    drawn = false;
  }
  // A script that cannot run draws nothing, and the stroke is left without a box.
  if (firstDab_ && scriptReady_ && scriptRect_.IsEmpty()) {
    scriptRect_ =
        NRECT(SaturateCast<std::int32_t>(std::trunc(x)), SaturateCast<std::int32_t>(std::trunc(y)), 1, 1);
  }
  if (!scriptRect_.IsEmpty()) {
    if (dab.scriptRect.IsEmpty()) {
      dab.scriptRect = scriptRect_;
    } else {
      dab.scriptRect.Union(scriptRect_);
    }
  }
}

bool CMangaBrush::CallScriptLast(CBrushStroke& stroke, const TStrokeOptions& options, double x, double y,
                                 double p, NRECT& box) {
  box.Clear();
  const CBrushInfo* info = stroke.GetBrushInfo();
  if (info == nullptr) return false;
  scriptRect_.Clear();
  if (firstDab_ && !scriptStopped_) BeginScriptStroke(stroke);
  // A tap reaches here without a dab: the stroke's own colours and offset, not the last stroke's.
  PublishScriptStroke(options);
  scriptValues_.scriptWidth = scriptValues_.scriptWidthMax = info->GetWidthAt(1.0);
  scriptValues_.scriptWidthMin = info->GetWidthAt(0.0);
  scriptValues_.scriptOpacity = std::clamp(info->alpha, 0.0, 1.0);
  if (scriptReady_ && script_ != nullptr) {
    std::string error;
    if (!script_->Call("last", {x, y, p}, 1, nullptr, error, true)) ScriptFailed(error, false);
  }
  if (scriptRect_.IsEmpty()) return false;
  box = NRECT(scriptRect_.x - 2, scriptRect_.y - 2, scriptRect_.w + 4, scriptRect_.h + 4);
  switch (depth_) {
    case 32:
      Merge32(*info, options, box);
      break;
    case 8:
      Merge8(*info, options, box);
      break;
    case 1:
      Merge1(*info, options, box);
      break;
    default:
      break;
  }
  dirtyCells_.Clear();
  NRECT& bounds = stroke.GetBounds();
  if (bounds.IsEmpty()) {
    bounds = box;
  } else {
    bounds.Union(box);
  }
  return true;
}

bool CMangaBrush::CheckScript(CBrushStroke& stroke) {
  BeginScriptStroke(stroke);
  bool ok = scriptReady_;
  if (ok) {
    std::string error;
    ok = script_->Call("main", {0.0, 0.0, 1.0}, 1, nullptr, error);
    if (!ok) {
      scriptError_ = error;
      scriptStopped_ = script_->IsStopped();
      if (scriptStopped_) SuspendScript(scriptFile_, script_->StopCause());
    }
  }
  EndScriptStroke();
  return ok;
}

bool CMangaBrush::GetScriptParam(CBrushStroke& stroke, std::int32_t slot, std::u16string& caption,
                                 std::int32_t& min, std::int32_t& max, std::int32_t& init) {
  if (slot < 0 || slot > 9) return false;
  BeginScriptStroke(stroke);
  bool ok = scriptReady_;
  if (ok) {
    const std::string name = "param" + std::to_string(slot + 1);
    std::string text;
    std::int32_t lo = 0, hi = 0, start = 0;
    std::string error;
    ok = script_->Call(
        name.c_str(), {}, 4,
        [&](lua_State* L) {
          // Captions may be numbers; anything else has no text.
          const int type = lua_type(L, -4);
          if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            std::size_t length = 0;
            const char* s = lua_tolstring(L, -4, &length);
            text.assign(s, length);
          }
          lo = ToInt(L, -3);
          hi = ToInt(L, -2);
          start = ToInt(L, -1);
        },
        error);
    if (ok) {
      if (hi < lo) std::swap(lo, hi);
      caption = Utf8ToWide(text);
      min = std::clamp(lo, 0, 100);
      max = std::clamp(hi, 0, 100);
      init = start;
    } else {
      ScriptFailed(error, false);
    }
  }
  EndScriptStroke();
  return ok;
}

bool CMangaBrush::GetScriptUseBase(CBrushStroke& stroke, bool& flag) {
  BeginScriptStroke(stroke);
  bool ok = scriptReady_;
  if (ok) {
    bool value = false;
    std::string error;
    ok = script_->Call(
        "use_base", {}, 1, [&](lua_State* L) { value = lua_toboolean(L, -1) != 0; }, error);
    if (ok) {
      flag = value;
    } else {
      ScriptFailed(error, false);
    }
  }
  EndScriptStroke();
  return ok;
}

void CMangaBrush::GetScriptDefaultSize(CBrushStroke& stroke, double& size, double& minR) {
  BeginScriptStroke(stroke);
  if (scriptReady_) {
    double s = size;
    double m = minR;
    std::string error;
    const bool ok = script_->Call(
        "default_size", {}, 2,
        [&](lua_State* L) {
          s = lua_tonumber(L, -2);
          m = lua_tonumber(L, -1);
        },
        error);
    if (ok) {
      // Not a number keeps the default.
      if (std::isfinite(s)) size = std::clamp(s, 1.0, 2000.0);
      if (std::isfinite(m)) minR = std::clamp(m, 0.0, 1.0);
    } else {
      ScriptFailed(error, false);
    }
  }
  EndScriptStroke();
}

std::string LoadScriptInfo(CBrushInfo& info, bool resetDefaults, TScriptBudget* budget) {
  std::string result;
  if (info.type != static_cast<std::int32_t>(BrushType::Program)) return result;
  info.property.count = 0;
  CBrushStroke stroke;
  stroke.SetBrushInfo(&info);
  // Every question begins and ends a state of its own: what one query's call leaves behind is never
  // seen by the next.
  CMangaBrush brush;
  brush.ShareScriptBudget(budget);
  for (std::int32_t i = 0; i < CBrushProperty::kSlots; ++i) {
    std::int32_t init = 0;
    auto& property = info.property;
    if (brush.GetScriptParam(stroke, i, property.names[i], property.mins[i], property.maxs[i], init)) {
      if (resetDefaults) property.values[i] = init;
      property.count += 1;
    }
    result = brush.GetScriptError();
    // A script that ran out of time or memory once is not run again for the rest.
    if (brush.WasScriptStopped()) {
      info.property.ClampValues();
      return result;
    }
  }
  info.property.ClampValues();
  info.useBase = false;
  bool flag = false;
  if (brush.GetScriptUseBase(stroke, flag)) info.useBase = flag;
  if (brush.WasScriptStopped()) return brush.GetScriptError();
  if (resetDefaults) {
    double size = 10.0;
    double minR = 0.0;
    brush.GetScriptDefaultSize(stroke, size, minR);
    if (brush.WasScriptStopped()) return brush.GetScriptError();
    info.size = size;
    info.baseSize = size;
    info.minR = minR;
  }
  return result;
}

}  // namespace zenk
