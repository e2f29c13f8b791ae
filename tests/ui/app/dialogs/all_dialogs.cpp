/*
 * Builds a fixed table that pairs each dialog's class name with a function creating a fresh,
 * parentless instance of it. A caller walks the table and calls the function as often as it needs,
 * owning each widget it gets back. Nearly all entries come from one template; the form that also
 * needs a manga system shares a single one with its other instances.
 */
#include "ui/app/dialogs/all_dialogs.h"

#include "core/engine/manga_system.h"
#include "ui/app/dialogs/bg_color_win.h"
#include "ui/app/dialogs/canvas_reso_win.h"
#include "ui/app/dialogs/canvas_size_win.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/dialogs/dither_win.h"
#include "ui/app/dialogs/env_win.h"
#include "ui/app/dialogs/export_win.h"
#include "ui/app/dialogs/grid_set_win.h"
#include "ui/app/dialogs/homo_win.h"
#include "ui/app/dialogs/koma_div_win.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/dialogs/rasterize_option_win.h"
#include "ui/app/dialogs/rot_win.h"
#include "ui/app/dialogs/select_border_win.h"
#include "ui/app/dialogs/select_extend_win.h"
#include "ui/app/dialogs/select_mode_win.h"
#include "ui/app/dialogs/version_win.h"

namespace zenk::test {
namespace {

// Fits forms whose constructor can be called with just a null parent. The name is kept as a view,
// so it must outlive the table, as the string literals passed below do.
template <class Form>
TDialogMaker Maker(std::string_view name) {
  return {name, [] { return std::unique_ptr<QWidget>(new Form(nullptr)); }};
}

// Built on first use and kept until the program exits, so the reference given to TFormKomaDiv
// stays valid for as long as a form lives.
const CMangaSystem& SharedSystem() {
  static const CMangaSystem system;
  return system;
}

}  // namespace

const std::vector<TDialogMaker>& AllDialogs() {
  static const std::vector<TDialogMaker> makers = {
      Maker<TFormBgColor>("TFormBgColor"),
      Maker<TFormCanvasReso>("TFormCanvasReso"),
      Maker<TFormCanvasSize>("TFormCanvasSize"),
      Maker<TFormDebugLog>("TFormDebugLog"),
      Maker<TFormDither>("TFormDither"),
      Maker<TFormEnv>("TFormEnv"),
      Maker<TFormExport>("TFormExport"),
      Maker<TFormGridSet>("TFormGridSet"),
      Maker<TFormHomo>("TFormHomo"),
      {"TFormKomaDiv", [] { return std::unique_ptr<QWidget>(new TFormKomaDiv(nullptr, SharedSystem())); }},
      Maker<TFormProgress>("TFormProgress"),
      Maker<TFormPSDOption>("TFormPSDOption"),
      Maker<TFormRasterizeOption>("TFormRasterizeOption"),
      Maker<TFormRot>("TFormRot"),
      Maker<TFormSelectBorder>("TFormSelectBorder"),
      Maker<TFormSelectExtend>("TFormSelectExtend"),
      Maker<TFormSelectMode>("TFormSelectMode"),
      Maker<TFormVersion>("TFormVersion"),
  };
  return makers;
}

}  // namespace zenk::test
