// Brush scripts: the callbacks the host makes, the functions a script calls, what they draw by mode and
// depth, and scripts that misbehave, which are stopped with an error and leave the layer as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "brush_canvas.h"
#include "core/base/text_convert.h"
#include "core/brush/brush_preview.h"
#include "core/lang/text_catalogue.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

using frelin_test::StrokeLine;
using frelin_test::TBrushCanvas;

// A script file in a temporary folder, and a program brush on it.
struct TScriptFile {
  // Declared before path because members are initialised in this order and path is built from
  // dir.File(name).
  test::TempDir dir;
  std::string path;
  explicit TScriptFile(const std::string& source, const std::string& name = "brush.bs")
      : path(dir.File(name)) {
    // The unnamed stream is closed at the end of the statement, so the script is complete on disk
    // before a brush opens it; binary mode keeps its bytes unchanged.
    std::ofstream(path, std::ios::binary) << source;
  }
  // Stores the path, not the source, so the file has to outlive the runs of info. The path has
  // separators in it and so is taken as it stands, without the script folder.
  void Use(CBrushInfo& info) const {
    info.SetTypeProgram();
    info.scriptFile = Utf8ToWide(path);
  }
};

// Lowers the limits for the hostile scripts and puts them back afterwards.
struct TLowLimits {
  // The initialiser runs before the constructor's body, so this holds the limits as they were. The
  // fields that the body does not set get the defaults of TScriptLimits, not the saved values. Two
  // of these alive at once must end in reverse order, as nested scopes do.
  TScriptLimits saved = ScriptLimits();
  TLowLimits() {
    TScriptLimits limits;
    limits.callMs = 300;
    limits.memoryBytes = std::size_t{32} << 20;
    limits.maxShapePoints = 100000;
    ScriptLimits() = limits;
  }
  ~TLowLimits() { ScriptLimits() = saved; }
};

// The processor time of this thread, the clock a script's budget runs on: a busy machine stretches
// the wall time of a stroke but not this.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The catalogue's words for a script stopped by its time or memory limit.
const char* TimeStop() {
  // Built at the first call and kept to the end of the program, since the case tables below hold
  // the bare pointer. A change of language after that call would not show here.
  static const std::string text = WideToUtf8(UiTextMain(54));
  return text.c_str();
}
const char* MemoryStop() {
  static const std::string text = WideToUtf8(UiTextMain(55));
  return text.c_str();
}

// Runs `main` once through `CheckScript` and reads the global `out` as text.
std::string Evaluate(const std::string& body) {
  // The body hands its result back by raising it: error(text, 0) fails the check, and the text
  // returns behind "error: ". Level 0 keeps Lua from putting a source position in front.
  // error(tostring(bs_param1()), 0) thus gives "error: 50". A body that raises nothing returns
  // without the prefix, so it cannot pass for a result.
  TScriptFile file("function main(x, y, p)\n" + body + "\nend\n");
  CBrushInfo info;
  file.Use(info);
  CBrushStroke stroke;
  stroke.SetBrushInfo(&info);
  CMangaBrush brush;
  brush.SetCanvasInfo(640, 480, 350, 0.25);
  brush.SetBasePoint(-1, -1);
  if (!brush.CheckScript(stroke)) return "error: " + brush.GetScriptError();
  return brush.GetScriptError();
}

// tostring uses its first argument alone, so rows with several results gather them with
// table.concat or pick one with select. A region is x, y, w, h: the points (5, 5) and (2, 9) give
// 2,5,3,4, a single point gives w and h of 0, and no points give -1. The load rows feed the chunk
// in through a function: a first byte of 27 marks a binary chunk, and five pieces of 2^20 dashes,
// which are one long comment, exceed the size accepted.
TEST(BrushScript, FunctionsAnswerFromTheStrokeState) {
  // Each row raises its result as the error text, so that the check hands it back.
  const struct {
    const char* expression;
    const char* expected;
  } kCases[] = {
      {"bs_param1()", "50"},
      {"bs_canvas_width() .. ',' .. bs_canvas_height()", "640,480"},
      {"bs_canvas_dpi()", "350"},
      {"bs_canvas_angle()", "0.25"},
      {"bs_opaque() == bs_opacity()", "true"},
      {"bs_distance(3, 4)", "5"},
      {"bs_distance(0, 0)", "0"},
      {"bs_atan(0, 1) == math.pi / 2", "true"},
      {"select(2, bs_rotate(1, 0, math.pi / 2))", "1"},
      {"table.concat({bs_base()}, ',')", "-1,-1"},
      {"table.concat({bs_polygon_region()}, ',')", "0,0,-1,-1"},
      {"(function() bs_polygon(3, 4) return table.concat({bs_polygon_region()}, ',') end)()", "3,4,0,0"},
      {"(function() bs_polygon(5, 5) bs_polygon(2, 9) return table.concat({bs_polygon_region()}, ',') end)()",
       "2,5,3,4"},
      {"(function() bs_bezier_begin(0, 0) bs_bezier_l(10, 5) return table.concat({bs_bezier_region()}, ',') "
       "end)()",
       "0,0,10,5"},
      {"bs_lang()", "en"},
      {"tostring(bs_preview())", "false"},
      {"(function() bs_setmode(1) bs_setmode(2) return 'ok' end)()", "ok"},
      {"table.concat({bs_pixel_get(5, 5)}, ',')", "0,0,0,0"},
      {"bs_pixel_get_alpha(5, 5)", "0"},
      {"type(dofile) .. type(loadfile) .. type(newproxy)", "nilnilnil"},
      {"type(debug.getinfo) .. type(debug.traceback)", "nilfunction"},
      {"tostring(loadstring(string.char(27) .. 'Lua'))", "nil"},
      {"type(loadstring('return 1'))", "function"},
      {"(function() local sent = false return select(2, load(function() if sent then return nil end "
       "sent = true return string.char(27) .. 'Lua' end)) end)()",
       "binary chunks are not accepted"},
      {"(function() local n = 0 return select(2, load(function() n = n + 1 "
       "if n <= 5 then return string.rep('-', 2^20) end end)) end)()",
       "chunk too large"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(Evaluate(std::string("error(tostring(") + c.expression + "), 0)"),
              std::string("error: ") + c.expected);
  }
}

// With 4000 draws the mean strays by about 3 / sqrt(4000) = 0.05 and the deviation by about 3 /
// sqrt(8000) = 0.03, so margins of 0.2 and 0.3 leave a random failure very unlikely. The deviation
// is the root of the mean square less the squared mean.
TEST(BrushScript, GrandHasTheMeanAndSpreadAsked) {
  EXPECT_EQ(Evaluate("local s, q, n = 0, 0, 4000\n"
                     "for i = 1, n do local v = bs_grand(2, 3) s = s + v q = q + v * v end\n"
                     "local m = s / n local sd = math.sqrt(q / n - m * m)\n"
                     "error(tostring(math.abs(m - 2) < 0.2 and math.abs(sd - 3) < 0.3), 0)"),
            "error: true");
}

// 0 gives the back colour and 1 the fore colour. Half way comes out at 128, not 127, because the
// fraction is cut down to an alpha before the blend. The colours leave the script as its error
// text, which the stroke keeps.
TEST(BrushScript, ForeBackBlendsFromBackToFore) {
  TScriptFile file(
      "function main(x, y, p)\n"
      "  local a = {bs_forebg(0)} local b = {bs_forebg(1)} local c = {bs_forebg(0.5)}\n"
      "  error(table.concat(a, ',') .. '/' .. table.concat(b, ',') .. '/' .. table.concat(c, ','), 0)\n"
      "end\n");
  TBrushCanvas canvas(32, 40, 40);
  file.Use(canvas.info);
  canvas.options.foreColor = 0xFF000000u;
  canvas.options.backColor = 0xFFFFFFFFu;
  canvas.brush.SetType(11);
  canvas.Stroke({StrokeLine(10, 10, 20, 10, 2, 1, 1)});
  // (255 * 128 + 0 * 127) / 255, the blend at alpha trunc(0.5 * 255) = 127.
  EXPECT_EQ(canvas.brush.GetScriptError(), "255,255,255/0,0,0/128,128,128");
}

// Script parameters count from 1 and the slots from 0, so param5 fills slot 4; param2 is absent,
// and count is the number of parameters found, 4, not the highest slot. Limits are kept to 0 ..
// 100 and put in order: (-5, 300) becomes 0 .. 100 and (80, 20) becomes 20 .. 80. The default size
// of 5000 is cut to 2000 and the minimum of 2 to 1.
TEST(BrushScript, QueriesReadSlotsFlagsAndDefaultsClamped) {
  TScriptFile file(
      "function param1() return 'size', -5, 300, 50 end\n"
      "function param3() return 'mix', 80, 20, 60 end\n"
      "function param4() return 'wide', 150, 300, 10 end\n"
      "function param5() return '\\255ok', 0, 1, 0 end\n"
      "function use_base() return 1 end\n"
      "function default_size() return 5000, 2 end\n");
  CBrushInfo info;
  file.Use(info);
  EXPECT_EQ(LoadScriptInfo(info, true), "");
  EXPECT_EQ(info.property.count, 4);
  // A caption that is not UTF-8 keeps what it can.
  EXPECT_EQ(info.property.names[4], u"\uFFFDok");
  EXPECT_EQ(info.property.names[0], u"size");
  EXPECT_EQ(info.property.mins[0], 0);
  EXPECT_EQ(info.property.maxs[0], 100);
  EXPECT_EQ(info.property.mins[2], 20);
  EXPECT_EQ(info.property.maxs[2], 80);
  EXPECT_EQ(info.property.values[2], 60);
  // (150, 300) stays a range: both ends kept to 0 .. 100.
  EXPECT_EQ(info.property.mins[3], 100);
  EXPECT_EQ(info.property.maxs[3], 100);
  EXPECT_TRUE(info.useBase);
  EXPECT_EQ(info.size, 2000.0);
  EXPECT_EQ(info.minR, 1.0);
}

// Each query runs the top level in a fresh state: a query that changes globals is not seen by the next.
// Ranges given as numeric strings are numbers, as Lua converts them.
TEST(BrushScript, EveryQueryRunsTheTopLevelAfreshAndNumericStringsAreNumbers) {
  // Both param1 and param2 see calls go from 0 to 1 and so return 10; a shared state would give
  // the second 20 and make use_base false. '0x40' is read as 64, and 27.9 loses its fraction.
  TScriptFile file(
      "calls = 0\n"
      "function param1() calls = calls + 1 return 'one', 0, 10 * calls, 1 end\n"
      "function param2() calls = calls + 1 return 'two', 0, 10 * calls, 1 end\n"
      "function param3() return 'text', ' 20', '0x40', '27.9' end\n"
      "function use_base() return calls == 0 end\n");
  CBrushInfo info;
  file.Use(info);
  EXPECT_EQ(LoadScriptInfo(info, true), "");
  EXPECT_EQ(info.property.maxs[0], 10);
  EXPECT_EQ(info.property.maxs[1], 10);
  EXPECT_EQ(info.property.mins[2], 20);
  EXPECT_EQ(info.property.maxs[2], 64);
  EXPECT_EQ(info.property.values[2], 27);
  EXPECT_TRUE(info.useBase);
}

TEST(BrushScript, DefaultSizeThatIsNotANumberKeepsTheDefaults) {
  // 0/0 is NaN, which is of number type in Lua and so has to be caught apart from the text 'x'.
  // Both results are ignored, leaving 10 and 0.
  TScriptFile file("function default_size() return 0/0, 'x' end\n");
  CBrushInfo info;
  file.Use(info);
  LoadScriptInfo(info, true);
  EXPECT_EQ(info.size, 10.0);
  EXPECT_EQ(info.minR, 0.0);
}

TEST(BrushScript, BareNamesAreFoundInTheScriptFolder) {
  TScriptFile file("function main(x, y, p) error('found', 0) end\n", "bare.bs");
  const std::u16string saved = GetScriptFolder();
  SetScriptFolder(Utf8ToWide(file.dir.Path().generic_string() + "/"));
  CBrushInfo info;
  info.SetTypeProgram();
  CBrushStroke stroke;
  stroke.SetBrushInfo(&info);
  CMangaBrush brush;
  for (const char16_t* name : {u"bare.bs"}) {
    info.scriptFile = name;
    EXPECT_FALSE(brush.CheckScript(stroke));
    EXPECT_EQ(brush.GetScriptError(), "found");
  }
  // A name with a separator is taken as it stands, so this one is not in the folder.
  info.scriptFile = u"sub/bare.bs";
  EXPECT_FALSE(brush.CheckScript(stroke));
  EXPECT_NE(brush.GetScriptError(), "found");
  // A backslash counts as a separator here too. Had the part before it been dropped, the script in
  // the folder would have run and raised 'found'.
  info.scriptFile = u"sub\\bare.bs";
  EXPECT_FALSE(brush.CheckScript(stroke));
  EXPECT_NE(brush.GetScriptError(), "found");
  SetScriptFolder(saved);
}

TEST(BrushScript, MainRunsPerDabAndLastOnceWithTheStrokeEnd) {
  TScriptFile file(
      "calls = 0\n"
      "function main(x, y, p) calls = calls + 1 end\n"
      "function last(x, y, p) error(string.format('%d %.0f %.0f', calls, x, y), 0) end\n");
  TBrushCanvas canvas(32, 120, 40);
  file.Use(canvas.info);
  canvas.brush.SetType(11);
  canvas.Stroke(StrokeLine(10, 20, 90, 20, 4, 1, 1));
  // `last` leaves no error text: its failure is silent.
  EXPECT_EQ(canvas.brush.GetScriptError(), "");
  canvas.brush.SetType(11);
  // Reads the Lua counter back through the layer: last draws a row n pixels long from (0, 0), and
  // the opaque run along y = 0 is then counted. The stroke itself runs at y = 20 and main draws
  // nothing, so nothing else marks that row. It can show at most 120, the width of the canvas.
  TScriptFile counted(
      "n = 0\nfunction main(x, y, p) n = n + 1 end\n"
      "function last(x, y, p) bs_rect(0, 0, n, 1, 0, 0, 0, 255) end\n");
  counted.Use(canvas.info);
  canvas.Stroke(StrokeLine(10, 20, 90, 20, 4, 1, 1));
  std::int32_t dabs = 0;
  while (dabs < 120 && canvas.Ink(dabs, 0) == 255) ++dabs;
  // Spacing 0.01 of the radius: many dabs along 80 px.
  EXPECT_GT(dabs, 40);
}

TEST(BrushScript, TapWithOnlyLastDrawsInTheStrokesColour) {
  TScriptFile file(
      "function main(x, y, p) end\n"
      "function last(x, y, p) local r, g, b = bs_fore() bs_rect(x, y, 3, 3, r, g, b, 255) end\n");
  TBrushCanvas canvas(32, 40, 40);
  file.Use(canvas.info);
  canvas.brush.SetType(11);
  canvas.options.foreColor = 0xFF123456u;
  NRECT box;
  // Set up by hand, as Stroke skips last when it has no samples. Target has to come before the
  // call, since it gives the brush the planes to draw on. The 3 x 3 square from (10, 12) covers
  // (11, 13).
  canvas.stroke.Clear();
  canvas.brush.BeginStroke();
  canvas.Target();
  EXPECT_TRUE(canvas.brush.CallScriptLast(canvas.stroke, canvas.options, 10, 12, 1, box));
  EXPECT_EQ(canvas.layer32.GetPixel(11, 13), 0xFF123456u);
  EXPECT_FALSE(box.IsEmpty());
}

TEST(BrushScript, ModeOneOverlapsStayUniformModeZeroBuildsUp) {
  for (const std::int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // done is a global that outlives the dab, so the two rectangles are drawn once in the stroke;
    // repeated dabs would build up in mode 0. They overlap from x = 15 to 19: mode 0 gives about
    // 100 + 100 * 155 / 255 = 161 there, while mode 1 keeps the larger coverage, 100.
    TScriptFile file("function main(x, y, p) if done then return end done = true bs_setmode(" +
                     std::to_string(mode) +
                     ") bs_rect(10, 10, 10, 10, 0, 0, 0, 100) bs_rect(15, 10, 10, 10, 0, 0, 0, 100) end\n");
    TBrushCanvas canvas(8, 40, 40);
    file.Use(canvas.info);
    canvas.brush.SetType(11);
    canvas.Stroke({StrokeLine(30, 30, 31, 30, 1, 1, 1)});
    const std::int32_t single = canvas.Ink(12, 12);
    const std::int32_t both = canvas.Ink(17, 12);
    EXPECT_EQ(single, 100);
    if (mode == 1) {
      EXPECT_EQ(both, 100);
    } else {
      EXPECT_GT(both, 150);
    }
  }
}

TEST(BrushScript, FarApartCoverageIsMergedCellByCell) {
  // Two marks 1500 px apart in mode 1: only their cells are merged, each in the fore colour.
  TScriptFile file(
      "function main(x, y, p) bs_setmode(1) bs_rect(10, 10, 4, 4, 0, 0, 0, 255) "
      "bs_rect(1510, 10, 4, 4, 0, 0, 0, 255) end\n");
  TBrushCanvas canvas(32, 1700, 60);
  file.Use(canvas.info);
  canvas.brush.SetType(11);
  // The script asks for black, but mode 1 keeps coverage and no colour, so the marks come out in
  // this colour.
  canvas.options.foreColor = 0xFF336699u;
  const NRECT box = canvas.Stroke({StrokeLine(700, 30, 701, 30, 1, 1, 1)});
  EXPECT_EQ(canvas.layer32.GetPixel(11, 11), 0xFF336699u);
  EXPECT_EQ(canvas.layer32.GetPixel(1511, 11), 0xFF336699u);
  EXPECT_EQ(canvas.layer32.GetPixel(700, 11), 0u);
  EXPECT_LE(box.x, 10);
  EXPECT_GE(box.x + box.w, 1514);
}

TEST(BrushScript, FillsPentagramSolidAndInnerSubpathAsHole) {
  // Steps of 144 degrees visit every second corner, so the outline crosses itself and winds twice
  // round the middle, which an even-odd fill would leave empty. In the holed script both squares
  // run the same way round, so a non-zero fill over the whole path would fill the inner one. The
  // fill has to treat a sub-path's own crossings as solid and a sub-path inside another as a hole.
  const std::string star =
      "for i = 0, 4 do local a = -math.pi / 2 + i * 4 * math.pi / 5\n"
      "  bs_polygon(30 + 20 * math.cos(a), 30 + 20 * math.sin(a)) end\n";
  TScriptFile solid("function main(x, y, p) " + star + " bs_fill(0, 0, 0, 255) end\n");
  TScriptFile holed(
      "function main(x, y, p)\n"
      "  bs_bezier_m(5, 5) bs_bezier_l(55, 5) bs_bezier_l(55, 55) bs_bezier_l(5, 55)\n"
      "  bs_bezier_m(20, 20) bs_bezier_l(40, 20) bs_bezier_l(40, 40) bs_bezier_l(20, 40)\n"
      "  bs_fill(0, 0, 0, 255)\n"
      "end\n");
  TScriptFile stacked(
      "function main(x, y, p)\n"
      "  bs_bezier_m(5, 5) bs_bezier_l(20, 5) bs_bezier_l(20, 20) bs_bezier_l(5, 20)\n"
      "  bs_bezier_m(5, 40) bs_bezier_l(20, 40) bs_bezier_l(20, 55) bs_bezier_l(5, 55)\n"
      "  bs_fill(0, 0, 0, 255)\n"
      "end\n");
  for (const std::int32_t depth : {32, 8, 1}) {
    SCOPED_TRACE(depth);
    TBrushCanvas a(depth, 60, 60);
    solid.Use(a.info);
    a.brush.SetType(11);
    a.Stroke({StrokeLine(1, 1, 2, 1, 1, 1, 1)});
    EXPECT_EQ(a.Ink(30, 30), 255);  // the pentagon in the middle
    EXPECT_EQ(a.Ink(30, 18), 255);  // up an arm
    EXPECT_EQ(a.Ink(2, 58), 0);
    TBrushCanvas b(depth, 60, 60);
    holed.Use(b.info);
    b.brush.SetType(11);
    b.Stroke({StrokeLine(1, 1, 2, 1, 1, 1, 1)});
    EXPECT_EQ(b.Ink(10, 10), 255);
    EXPECT_EQ(b.Ink(30, 30), 0);
    EXPECT_EQ(b.Ink(50, 50), 255);
    // Two shapes one below the other: the lower one lies outside the rows of the first, and is filled.
    TBrushCanvas c(depth, 60, 60);
    stacked.Use(c.info);
    c.brush.SetType(11);
    c.Stroke({StrokeLine(1, 1, 2, 1, 1, 1, 1)});
    EXPECT_EQ(c.Ink(10, 10), 255);
    EXPECT_EQ(c.Ink(10, 45), 255);
    EXPECT_EQ(c.Ink(10, 30), 0);
  }
}

TEST(BrushScript, DrawsOnlyInsideTheSelectionAtEveryDepth) {
  TScriptFile file(
      "function main(x, y, p) bs_rect(0, 0, 40, 40, 0, 0, 0, 255) bs_pixel_set(35, 35, 0, 0, 0, 255) end\n");
  CImageTile8 mask;
  mask.Resize(40, 40);
  // Selects x from 0 to 19, so (10, 10) is in while (30, 10) and (35, 35) are out; the last is
  // drawn by bs_pixel_set as well as by bs_rect.
  mask.FillRect(0, 0, 20, 40, 255);
  for (const std::int32_t depth : {32, 8, 1}) {
    for (const std::int32_t mode : {0, 1}) {
      SCOPED_TRACE(depth * 10 + mode);
      TBrushCanvas canvas(depth, 40, 40);
      canvas.mask = &mask;
      file.Use(canvas.info);
      canvas.brush.SetType(11);
      canvas.Stroke({StrokeLine(5, 5, 6, 5, 1, 1, 1)});
      EXPECT_EQ(canvas.Ink(10, 10), 255);
      EXPECT_EQ(canvas.Ink(30, 10), 0);
      EXPECT_EQ(canvas.Ink(35, 35), 0);
    }
  }
}

// The drawing operations called directly, on a begun script stroke without a script file.
struct TDrawCanvas : TBrushCanvas {
  TDrawCanvas(std::int32_t depth, std::int32_t mode, bool erase, const CImageTile8* selection = nullptr)
      : TBrushCanvas(depth, 40, 40) {
    // The selection has to be in place before Target, which passes the pointer to the brush.
    mask = selection;
    info.SetTypeProgram();
    brush.SetType(11);
    brush.SetEraseMode(erase);
    Target();
    brush.BeginScriptStroke(stroke);
    brush.SetScriptMode(mode);
  }
};

TEST(BrushScript, DrawingKeepsToItsModeRules) {
  {
    // Erasing clears a colour pixel completely, even at opacity 1.
    TDrawCanvas canvas(32, 0, true);
    canvas.layer32.FillAll(0xFF102030u);
    canvas.brush.SetPixel(5, 5, 0, 0, 0, 1);
    EXPECT_EQ(canvas.layer32.GetPixel(5, 5), 0u);
    EXPECT_EQ(canvas.layer32.GetPixel(6, 5), 0xFF102030u);
  }
  {
    // Mode 1 only ever raises the coverage.
    TDrawCanvas canvas(32, 1, false);
    canvas.coverage.FillRect(0, 0, 40, 40, 150);
    canvas.brush.FillRect(2, 2, 10, 10, 0xFF000000u, 100);
    canvas.brush.SetPixel(20, 20, 0, 0, 0, 200);
    canvas.brush.SetPixel(20, 20, 0, 0, 0, 50);
    EXPECT_EQ(canvas.coverage.GetPixel(5, 5), 150);
    EXPECT_EQ(canvas.coverage.GetPixel(20, 20), 200);
    // Mode 1 drew into the coverage plane alone; the layer stays empty because nothing here merges
    // the coverage into it.
    EXPECT_EQ(canvas.layer32.GetPixel(5, 5), 0u);
  }
  {
    // On line art the selection decides from 128 on.
    CImageTile8 mask;
    mask.Resize(40, 40);
    mask.SetPixel(3, 3, 127);
    mask.SetPixel(4, 3, 128);
    TDrawCanvas canvas(1, 1, false, &mask);
    canvas.brush.SetPixel(3, 3, 0, 0, 0, 255);
    canvas.brush.SetPixel(4, 3, 0, 0, 0, 255);
    EXPECT_EQ(canvas.layer1.GetPixel(3, 3), 0);
    EXPECT_EQ(canvas.layer1.GetPixel(4, 3), 1);
  }
  {
    // A dab past the rasterisers' radius draws nothing but still reports its box, clipped to the layer.
    TDrawCanvas canvas(8, 0, false);
    canvas.brush.DrawCircleDab(20, 20, 2000.5, 0xFF000000u, 255, true, 1.0);
    EXPECT_EQ(canvas.layer8.GetPixel(20, 20), 0);
    EXPECT_EQ(canvas.brush.GetScriptRect().w, 40);
    // The refused dab must not block the next one: radius 5 at the same centre draws as usual.
    canvas.brush.DrawCircleDab(20, 20, 5, 0xFF000000u, 255, true, 1.0);
    EXPECT_EQ(canvas.layer8.GetPixel(20, 20), 255);
  }
}

TEST(BrushScript, HostileScriptsStopWithAnErrorAndLeaveTheLayer) {
  TLowLimits limits;
  // Several rows try to outlast the stop: pcall swallows the error and loops again, the xpcall
  // handler loops itself, and the coroutine spends its time outside the main thread. The memory
  // hog doubles a string and reaches 32 MiB by the 25th round. In the raising look-up row the
  // script has no main, so the host's own search for it runs __index, and an error there has to be
  // caught as one in a call would be.
  const struct {
    const char* name;
    const char* source;
    const char* expected;
  } kCases[] = {
      {"endless loop", "function main(x, y, p) while true do end end", TimeStop()},
      {"loop that swallows errors",
       "function main(x, y, p) while true do pcall(function() while true do end end) end end", TimeStop()},
      {"xpcall handler",
       "function main(x, y, p) xpcall(function() while true do end end, function(e) while true do end end) "
       "while true do end end",
       TimeStop()},
      {"coroutine",
       "function main(x, y, p) local c = coroutine.wrap(function() while true do end end) "
       "pcall(c) while true do end end",
       TimeStop()},
      {"memory hog", "function main(x, y, p) local s = 'x' for i = 1, 40 do s = s .. s end end",
       MemoryStop()},
      {"top level loop", "while true do end", TimeStop()},
      {"huge unpack", "function main(x, y, p) unpack({}, 0, 2^31 - 1) end", "too many results"},
      {"deeply nested pattern",
       "function main(x, y, p) string.find(string.rep('a', 20000), string.rep('a?', 20000)) end",
       "pattern too complex"},
      {"huge polygon", "function main(x, y, p) for i = 1, 1e7 do bs_polygon(i, i) end end", "too large"},
      {"huge bezier",
       "function main(x, y, p) bs_bezier_begin(0, 0) bs_bezier_c(1e12, 0, 0, 1e12, 1e12, 1e12) "
       "bs_fill(0, 0, 0, 255) end",
       "too long"},
      {"raising global look-up", "setmetatable(_G, {__index = function() error('no such name', 0) end})",
       "no such name"},
      {"plain error", "function main(x, y, p) error('broken', 0) end", "broken"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TScriptFile file(c.source);
    TBrushCanvas canvas(32, 60, 40);
    file.Use(canvas.info);
    canvas.brush.SetType(11);
    canvas.Stroke(StrokeLine(10, 20, 50, 20, 4, 1, 1));
    EXPECT_NE(canvas.brush.GetScriptError().find(c.expected), std::string::npos)
        << canvas.brush.GetScriptError();
    EXPECT_EQ(canvas.InkSum(), 0);
  }
}

// Work inside the library is timed as well as work in the script, and the limit bounds the stroke as a
// whole: each of these is stopped within the limit and says so, wherever its time goes.
TEST(BrushScript, ScriptsThatSpendTheirTimeInTheLibraryAreStoppedInTime) {
  TLowLimits limits;
  // Library calls can run for long without a single step of script code. The empty rep gives ''
  // whatever its count, so memory never stops it; the huge rep would need 3 * (2^31 - 1) bytes,
  // about 6 GiB, and meets the memory limit first. The insert would have to shift about 2^31
  // places. In the last row a single call of main is short, and the sum over the stroke's dabs is
  // what passes 300 ms.
  const struct {
    const char* name;
    const char* source;
    const char* expected = TimeStop();
  } kCases[] = {
      {"backtracking find",
       "function main(x, y, p) string.find(string.rep('a', 5000), string.rep('.-', 20) .. 'b') end"},
      {"backtracking gsub in a loop",
       "function main(x, y, p) local s = string.rep('ab', 3000) "
       "for i = 1, 1e9 do s:gsub('(a*)*b', '%1') end end"},
      {"backtracking gmatch",
       "function main(x, y, p) for w in string.gmatch(string.rep('a', 5000), string.rep('a-', 20) .. 'b') "
       "do end end"},
      {"empty rep", "function main(x, y, p) for i = 1, 1e9 do string.rep('', 2^31 - 1) end end"},
      {"huge rep", "function main(x, y, p) string.rep('abc', 2^31 - 1) end", MemoryStop()},
      {"plain find over a long text",
       "function main(x, y, p) local s = string.rep('a', 1e6) local n = string.rep('a', 1e4) .. 'b' "
       "for i = 1, 1e9 do string.find(s, n, 1, true) end end"},
      {"sort with a slow order",
       "function main(x, y, p) local t = {} for i = 1, 2e5 do t[i] = (i * 7919) % 2e5 end "
       "for i = 1, 1e9 do table.sort(t) end end"},
      {"insert far before the start", "function main(x, y, p) table.insert({1}, -2^31 + 2, 0) end"},
      {"top level backtracking", "string.find(string.rep('a', 5000), string.rep('.-', 20) .. 'b')"},
      {"many calls that each keep within the limit", "function main(x, y, p) for i = 1, 2e6 do end end"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TScriptFile file(c.source);
    TBrushCanvas canvas(32, 200, 40);
    file.Use(canvas.info);
    canvas.brush.SetType(11);
    const auto start = ThreadTime();
    // The step of 200 is longer than the 190 px line, so there are two samples, its ends, and the
    // dabs between them make the many calls of main.
    canvas.Stroke(StrokeLine(5, 20, 195, 20, 200, 1, 1));
    const auto took = ThreadTime() - start;
    // Compares thread time with the 300 ms limit, leaving 1200 ms for the limit to be noticed and
    // the stroke to wind up.
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    EXPECT_NE(canvas.brush.GetScriptError().find(c.expected), std::string::npos)
        << canvas.brush.GetScriptError();
    EXPECT_TRUE(canvas.brush.WasScriptStopped());
  }
}

// A script stopped by a limit is kept from running, in this run and the next, until its brush is
// chosen again; the next start says why it was stopped.
TEST(BrushScript, AStoppedScriptIsNotRunAgainUntilItsBrushIsChosen) {
  TLowLimits limits;
  test::TempDir settings;
  const std::u16string stopList = Utf8ToWide(settings.File("stopped.txt"));
  const struct {
    const char* name;
    const char* main;
    const char* said;
  } kCases[] = {
      {"time", "while true do end", TimeStop()},
      {"memory", "local s = 'x' for i = 1, 40 do s = s .. s end", MemoryStop()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetScriptStopList(stopList);
    TScriptFile file(std::string("function param1() return 'a', 0, 9, 1 end\nfunction main(x, y, p) ") +
                     c.main + " end\n");
    CBrushInfo info;
    file.Use(info);
    CBrushStroke stroke;
    stroke.SetBrushInfo(&info);
    CMangaBrush brush;
    EXPECT_FALSE(brush.CheckScript(stroke));
    EXPECT_NE(brush.GetScriptError().find(c.said), std::string::npos) << brush.GetScriptError();
    EXPECT_TRUE(IsScriptSuspended(info.scriptFile));

    // This run and the next leave the script alone, at once, and say why.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      const auto start = std::chrono::steady_clock::now();
      CImage32 image(100, 40);
      EXPECT_EQ(RenderBrushPreview(&info, image, 3, true, 0), c.said);
      EXPECT_EQ(LoadScriptInfo(info, true), c.said);
      // 200 ms is less than the 300 ms limit, so the endless loop cannot have been run to its stop
      // again in this time.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
      EXPECT_EQ(info.property.count, 0);
      // Setting the list again reads it from the file, as the next start of the program would, so
      // the second round relies on what was saved.
      SetScriptStopList(stopList);
    }

    // Chosen again, it runs, and the next start runs it too.
    ResumeScript(info.scriptFile);
    // The queries leave main alone, so with the suspension lifted they succeed although main would
    // still meet its limit.
    EXPECT_EQ(LoadScriptInfo(info, true), "");
    SetScriptStopList(stopList);
    EXPECT_FALSE(IsScriptSuspended(info.scriptFile));
    EXPECT_EQ(LoadScriptInfo(info, true), "");
    EXPECT_EQ(info.property.count, 1);
  }
  // The list is process-wide, so it is turned away from the file in the temporary folder for the
  // tests that follow.
  SetScriptStopList(u"");
}

// The program killed while a script runs: the mark written before the script ran keeps it from running
// at the next start. The script runs in a child process, which is killed as it hangs.
TEST(BrushScript, AScriptTheProgramWasKilledInIsTreatedAsStoppedAtTheNextStart) {
  test::TempDir settings;
  const std::string listPath = settings.File("stopped.txt");
  const std::u16string stopList = Utf8ToWide(listPath);
  TScriptFile file("while true do end\n");
  CBrushInfo info;
  file.Use(info);
  // The child inherits the script path and the list's path; the parent sets no list of its own
  // until the child is dead, so the mark is the child's work.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ten minutes, so that the child is still inside the loop when the parent kills it. The change
    // is made in the child's own memory, and the parent's limits stay as they are.
    ScriptLimits().callMs = 600000;
    SetScriptStopList(stopList);
    LoadScriptInfo(info, false);
    // Leaves without the exit handlers and the flushing of buffers that belong to the test
    // program.
    _exit(0);
  }
  std::string text;
  // Waits up to 500 * 10 ms = 5 s for the mark, opening the file anew in each round. If it does
  // not come, the child is killed all the same and the comparison below fails.
  for (int i = 0; i < 500 && text.find("running") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(listPath, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // SIGKILL cannot be caught, so the child has no chance to take its mark back; waitpid then
  // collects it, so that no zombie is left.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(text, "running\t" + file.path + "\n");

  SetScriptStopList(stopList);
  // A leftover running mark is read as a time stop, which is why the preview gives the text of the
  // time limit.
  EXPECT_EQ(ScriptSuspension(info.scriptFile), ScriptStop::Time);
  CImage32 image(100, 40);
  EXPECT_EQ(RenderBrushPreview(&info, image, 3, true, 0), TimeStop());
  // A run that ends as it should leaves no mark.
  ResumeScript(info.scriptFile);
  TScriptFile quiet("function param1() return 'a', 0, 9, 1 end\n");
  quiet.Use(info);
  EXPECT_EQ(LoadScriptInfo(info, false), "");
  SetScriptStopList(stopList);
  EXPECT_FALSE(IsScriptSuspended(info.scriptFile));
  // The list must end up empty: ResumeScript has taken out the killed script, and the quiet run
  // has removed its own mark.
  std::ifstream in(listPath, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
  SetScriptStopList(u"");
}

// Scripts that try to hold the program up. Each is stopped within its limit and half a second more,
// on the wall clock, wherever its time goes: a brush's start (its queries and its preview, one budget
// for all their states) and a stroke with it, and says which limit it met.
TEST(BrushScript, HostileScriptsAreStoppedInTimeAtAStartAndAtAStroke) {
  const TScriptLimits saved = ScriptLimits();
  TScriptLimits limits;
  limits.callMs = 1000;
  limits.memoryBytes = std::size_t{256} << 20;
  ScriptLimits() = limits;
  const auto bound = std::chrono::milliseconds(limits.callMs + 500);
  // The row with 0.4 of the limit tells the two budgets apart. At a start the top level runs
  // afresh for each state, so the third run would end at 1200 ms and is stopped at 1000; a stroke
  // runs it once, 400 ms, and is not stopped.
  const struct {
    const char* name;
    const char* body;
    const char* said;
    // The body is the top level; else it is the body of `main` and of `param1`.
    bool topLevel = false;
  } kCases[] = {
      {"endless loop", "while true do end", TimeStop()},
      {"pcall catcher", "while true do pcall(function() while true do end end) end", TimeStop()},
      {"coroutine", "local c = coroutine.wrap(function() while true do end end) pcall(c) while true do end",
       TimeStop()},
      {"coroutine in a long library call",
       "coroutine.wrap(function() local s = string.rep('a', 2^24) for i = 1, 1e9 do local u = s:upper() end "
       "end)()",
       TimeStop()},
      {"backtracking pattern",
       "while true do string.find(string.rep('a', 5000), string.rep('.-', 20) .. 'b') end", TimeStop()},
      {"long library call", "local s = string.rep('a', 2^24) for i = 1, 1e9 do local u = s:upper() end",
       TimeStop()},
      {"collector loop",
       "local t = {} for i = 1, 1e6 do t[i] = {} end while true do collectgarbage('collect') end",
       TimeStop()},
      {"top level of 0.4 of the limit", "local t = bs_ms() while bs_ms() - t < 400 do end", TimeStop(), true},
      {"memory hog", "local t, s = {}, 'x' while true do s = s .. s t[#t + 1] = s end", MemoryStop()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string source =
        c.topLevel ? std::string(c.body) +
                         "\nfunction main(x, y, p) end\nfunction param1() return 'a', 0, 1, 0 end\n"
                   : std::string("function main(x, y, p) ") + c.body + " end\nfunction param1() " + c.body +
                         " end\n";
    {
      SCOPED_TRACE("start");
      TScriptFile file(source);
      CBrushInfo info;
      file.Use(info);
      // One budget goes to both calls, so time spent on the queries is missing from the preview's
      // share.
      TScriptBudget budget;
      const auto start = std::chrono::steady_clock::now();
      const std::string query = LoadScriptInfo(info, false, &budget);
      CImage32 image(100, 40);
      const std::string preview = RenderBrushPreview(&info, image, 3, true, 0, &budget);
      EXPECT_LT(std::chrono::steady_clock::now() - start, bound);
      // The query's text may carry a source position, so a part is looked for; the preview then
      // answers with the catalogue's words alone.
      EXPECT_NE(query.find(c.said), std::string::npos) << query;
      EXPECT_EQ(preview, c.said);
      ResumeScript(info.scriptFile);
    }
    {
      SCOPED_TRACE("stroke");
      TScriptFile file(source);
      TBrushCanvas canvas(32, 200, 40);
      file.Use(canvas.info);
      canvas.brush.SetType(11);
      const auto start = std::chrono::steady_clock::now();
      canvas.Stroke(StrokeLine(5, 20, 195, 20, 200, 1, 1));
      EXPECT_LT(std::chrono::steady_clock::now() - start, bound);
      // A stroke runs the top level once, within its limit.
      if (c.topLevel) {
        EXPECT_FALSE(canvas.brush.WasScriptStopped());
        continue;
      }
      EXPECT_NE(canvas.brush.GetScriptError().find(c.said), std::string::npos)
          << canvas.brush.GetScriptError();
      EXPECT_TRUE(canvas.brush.WasScriptStopped());
      EXPECT_EQ(canvas.InkSum(), 0);
      ResumeScript(canvas.info.scriptFile);
    }
  }
  ScriptLimits() = saved;
}

TEST(BrushScript, TheBoundedLibraryAnswersAsLuasOwn) {
  // Some rows to trace. find with a start of -1 begins at 'c' and finds no 'b', so the joined
  // result is empty. In '[[y]]' the optional capture first takes '[', but %1 then needs a '['
  // where there is a ']', so it falls back to empty and the match succeeds with ''. In '^^' the
  // first sign anchors and the second is the character. insert at 0 moves up the places from 0 on,
  // so t[1] takes the nil of t[0] and t[4] takes 3.
  const struct {
    const char* expression;
    const char* expected;
  } kCases[] = {
      {"table.concat({string.find('hello world', 'o w')}, ',')", "5,7"},
      {"table.concat({string.find('hello', 'l+')}, ',')", "3,4"},
      {"table.concat({string.find('a.b', '.', 1, true)}, ',')", "2,2"},
      {"table.concat({string.find('abc', 'b', -1)}, ',')", ""},
      {"table.concat({string.find('key = value', '(%w+)%s*=%s*(%w+)')}, ',')", "1,11,key,value"},
      {"string.match('  trim  ', '^%s*(.-)%s*$')", "trim"},
      {"string.match('f(a(b)c)', '%b()')", "(a(b)c)"},
      {"string.match('THE (quick) fox', '%f[%a]%a+', 5)", "quick"},
      {"table.concat({string.match('hello', '()ll()')}, ',')", "3,5"},
      {"string.match('abcabc', '(abc)%1')", "abc"},
      {"string.match('x=[[y]]', '%[(%[?)(.-)%]%1%]')", ""},
      {"select(2, string.gsub('hello world', 'o', '0'))", "2"},
      {"string.gsub('hello world', '(%w+)', '<%1>')", "<hello> <world>"},
      {"string.gsub('abc', '', '-')", "-a-b-c-"},
      {"string.gsub('abc', '%w', '%0%0', 2)", "aabbc"},
      {"string.gsub('$x $y', '%$(%w+)', {x = 'one'})", "one $y"},
      {"string.gsub('1 2 3', '%d', function(d) return d * 2 end)", "2 4 6"},
      {"string.gsub('^a', '^^', '')", "a"},
      {"(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do "
       "t[#t + 1] = k .. v end return table.concat(t, ';') end)()",
       "a1;b2"},
      {"string.rep('ab', 3)", "ababab"},
      {"string.rep('ab', 0) .. string.rep('', 5) .. string.rep('x', 2.7)", "xx"},
      {"(function() local t = {5, 2, 8, 1, 9, 3} table.sort(t) return table.concat(t, ',') end)()",
       "1,2,3,5,8,9"},
      {"(function() local t = {'b', 'c', 'a'} table.sort(t, function(a, b) return a > b end) "
       "return table.concat(t, ',') end)()",
       "c,b,a"},
      {"select(2, pcall(string.find, 'a', '[a'))", "malformed pattern (missing ']')"},
      {"select(2, pcall(string.find, 'a', '%'))", "malformed pattern (ends with '%')"},
      {"select(2, pcall(string.gsub, 'a', '(a)', '%2'))", "invalid capture index"},
      {"select(2, pcall(table.sort, {1, 'x'}))", "attempt to compare string with number"},
      {"(function() local t = {1, 2, 3} table.insert(t, 1, 'x') table.insert(t, 'y') "
       "return table.concat(t, ',') end)()",
       "x,1,2,3,y"},
      {"(function() local t = {1, 2, 3} table.insert(t, 0, 'x') "
       "return tostring(t[0]) .. tostring(t[1]) .. t[2] .. t[4] end)()",
       "xnil13"},
      {"(function() local t = {1, 2, 3} return table.remove(t, 1) .. table.remove(t) .. #t .. t[1] end)()",
       "1312"},
      {"select('#', table.remove({1, 2, 3}, 7)) .. select('#', table.remove({}))", "00"},
      {"select(2, pcall(table.insert, {}, 1, 2, 3))", "wrong number of arguments to 'insert'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(Evaluate(std::string("error(tostring(") + c.expression + "), 0)"),
              std::string("error: ") + c.expected);
  }
}

TEST(BrushScript, LoadScriptInfoStopsAtTheFirstTrip) {
  TLowLimits limits;
  TScriptFile file("while true do end\n");
  CBrushInfo info;
  file.Use(info);
  // The top level runs afresh for each query, so going on after the first stop would cost another
  // 300 ms for each of them.
  EXPECT_NE(LoadScriptInfo(info, true).find(TimeStop()), std::string::npos);
  EXPECT_EQ(info.property.count, 0);
}

TEST(BrushScript, LoadScriptInfoAnswersAsTheQueriesAskedOneByOne) {
  TLowLimits limits;
  // A slot that raises is passed over without an error, but an error at the top level stops each
  // query before param1 can answer, so count is 0. The slot that never returns keeps the one
  // before it and ends the asking, so param3 is not counted.
  const struct {
    const char* name;
    const char* source;
    std::int32_t count;
    const char* error;
  } kCases[] = {
      {"slots with a gap",
       "function param1() return 'a', 1, 9, 3 end\nfunction param4() return 7, 90, 10, 50 end\n"
       "function use_base() return true end\nfunction default_size() return 33, 0.5 end\n",
       2, ""},
      {"a slot that raises", "function param1() error('no') end\nfunction param2() return 'b', 0, 5, 2 end\n",
       1, ""},
      {"a broken top level", "function param1() return 'a', 0, 1, 0 end\nerror('top', 0)\n", 0, "top"},
      {"a slot that never returns",
       "function param1() return 'a', 0, 1, 0 end\nfunction param2() while true do end end\n"
       "function param3() return 'c', 0, 1, 0 end\n",
       1, TimeStop()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TScriptFile file(c.source);
    CBrushInfo info;
    file.Use(info);
    const std::string error = LoadScriptInfo(info, true);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // find gives 0 for an empty text in any string, so the line above passes for rows that expect
    // no error; this one makes sure there was none.
    EXPECT_EQ(error.empty(), std::string(c.error).empty()) << error;
    EXPECT_EQ(info.property.count, c.count);
    // The queries one by one give what LoadScriptInfo gave.
    CBrushInfo alone;
    file.Use(alone);
    CBrushStroke stroke;
    stroke.SetBrushInfo(&alone);
    CMangaBrush brush;
    for (std::int32_t i = 0; i < CBrushProperty::kSlots && !brush.WasScriptStopped(); ++i) {
      std::u16string caption;
      std::int32_t min = 0, max = 0, init = 0;
      if (!brush.GetScriptParam(stroke, i, caption, min, max, init)) continue;
      SCOPED_TRACE(i);
      EXPECT_EQ(info.property.names[i], caption);
      EXPECT_EQ(info.property.mins[i], min);
      EXPECT_EQ(info.property.maxs[i], max);
      // The initial value is kept to the range. clamp needs min <= max, which holds because the
      // limits come back in order: param4's 90, 10 arrive as 10, 90.
      EXPECT_EQ(info.property.values[i], std::clamp(init, min, max));
    }
    if (brush.WasScriptStopped()) continue;
    bool flag = false;
    EXPECT_EQ(brush.GetScriptUseBase(stroke, flag) && flag, info.useBase);
    // Starts from the defaults of a fresh info, as the query leaves them alone when the script has
    // no default_size.
    double size = 10.0, minR = 0.0;
    brush.GetScriptDefaultSize(stroke, size, minR);
    EXPECT_EQ(info.size, size);
    EXPECT_EQ(info.minR, minR);
  }
}

TEST(BrushScript, NonFiniteAndHugeArgumentsDrawNothingOrStayInTheLayer) {
  // 0/0 is NaN and 1/0 infinite; with 1e300 and 2^40 they cover values that do not fit a pixel
  // coordinate. The last rectangle runs from -2^40 to 2^40 and covers rows 30 and 31 across the
  // whole layer.
  TScriptFile file(
      "function main(x, y, p)\n"
      "  bs_rect(0/0, 0, 10, 10, 0, 0, 0, 255) bs_air(1/0, 5, 5, 1, 0, 0, 0, 255)\n"
      "  bs_ellipse(5, 5, 1e300, 3, 0, 0, 0, 255) bs_pixel_set(2^40, 2^40, 0, 0, 0, 1e9)\n"
      "  bs_rect(-2^40, 30, 2^41, 2, 0, 0, 0, 255)\n"
      "end\n");
  TBrushCanvas canvas(32, 60, 40);
  file.Use(canvas.info);
  canvas.brush.SetType(11);
  const NRECT box = canvas.Stroke({StrokeLine(10, 10, 11, 10, 1, 1, 1)});
  EXPECT_EQ(canvas.brush.GetScriptError(), "");
  // Only the last rectangle lands, clipped to the layer, and so does the reported box.
  EXPECT_EQ(canvas.Ink(0, 30), 255);
  EXPECT_EQ(canvas.Ink(59, 31), 255);
  EXPECT_EQ(canvas.Ink(5, 5), 0);
  EXPECT_GE(box.x, -2);
  EXPECT_LE(box.x + box.w, 62);
}

TEST(BrushScript, PreviewShowsTheScriptAndItsError) {
  EXPECT_EQ(Evaluate("error(tostring(bs_preview()), 0)"), "error: false");
  // Draws when bs_preview() is true and otherwise nothing, so dark pixels prove both that the
  // script ran and that it was told of the preview.
  TScriptFile drawing(
      "function main(x, y, p) if bs_preview() then bs_rect(x - 2, y - 2, 4, 4, 0, 0, 0, 255) end end\n");
  CBrushInfo info;
  drawing.Use(info);
  info.size = 10;
  CImage32 image(100, 40);
  EXPECT_EQ(RenderBrushPreview(&info, image, 3, true, 0), "");
  EXPECT_EQ(image.GetPixel(50, 15) >> 24, 255u);
  std::int32_t dark = 0;
  for (std::int32_t x = 0; x < 100; ++x) {
    for (std::int32_t y = 0; y < 40; ++y) dark += image.GetPixel(x, y) == 0xFF000000u;
  }
  EXPECT_GT(dark, 100);
  TScriptFile failing("function main(x, y, p) error('no ink', 0) end\n");
  failing.Use(info);
  EXPECT_EQ(RenderBrushPreview(&info, image, 3, true, 0), "no ink");
}

}  // namespace
}  // namespace zenk
