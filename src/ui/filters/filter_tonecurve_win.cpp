/*
 * Lets the user bend tone curves in a panel and packs their tables into filter passes. PrepareRun
 * straightens the curves for a run, dragging edits the active channel, and a release triggers the
 * preview. SyncMaster keeps the master and colour curves in step, which matters because the 32-bit
 * pass reads just the three colour tables and the 8-bit pass just the master. Channel numbers are
 * shared by the combo box, the curve object and Passes: 0 is the master, 1 to 3 are red, green and
 * blue.
 */
#include "ui/filters/filter_tonecurve_win.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <memory>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/color_table.h"
#include "core/view/manga_view.h"
#include "ui/panels/widgets/tone_curve_panel.h"

namespace zenk {
namespace {

constexpr std::int32_t kMaster = 0;

using TCurve = double[256];

// The curve tables are kept by value in the passes, as they are when the passes are made.
struct TCurveTables {
  double master[256];
  double red[256];
  double green[256];
  double blue[256];
};

// The array is taken by reference, so the compiler insists on 256 entries; the source table must
// not hold more.
void CopyTable(const CToneCurveData::TTable& table, TCurve& out) {
  std::copy(table.begin(), table.end(), out);
}

}  // namespace

TFormFilterTonecurve::TFormFilterTonecurve(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterTonecurve", FilterId::ToneCurve) {
  setWindowTitle(QStringLiteral("トーンカーブ"));
  PaintBoxView = Make<CToneCurvePanel>("PaintBoxView");
  LabelEdit = Label("LabelEdit", QStringLiteral("操作チャンネル"));
  ComboBoxCh = ComboBox(
      "ComboBoxCh", {QStringLiteral("RGB"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
  AddLayout(Row({PaintBoxView, Column({LabelEdit, ComboBoxCh, kStretch})}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));
  // The combo box index is used directly as the channel number, so the order of its entries must
  // stay RGB, R, G, B.
  OnChange(ComboBoxCh, [this] {
    PaintBoxView->Curve().SetActiveChannel(ComboBoxCh->currentIndex());
    PaintBoxView->Redraw();
  });
  // A drag of the master carries the colour curves with it; the canvas follows at the release.
  PaintBoxView->OnUserChange([this] { SyncMaster(); });
  PaintBoxView->OnRelease([this] {
    // The copy has to precede Preview: on a 32-bit layer the filter does not read the master, so
    // its last movement would be missing from the canvas.
    SyncMaster();
    PaintBoxView->Redraw();
    Preview();
  });
}

void TFormFilterTonecurve::SyncMaster() {
  CToneCurve& curve = PaintBoxView->Curve();
  // Editing red, green or blue leaves the others alone. Such an edit lasts until the master is
  // next changed, which overwrites all three.
  if (curve.GetActiveChannel() != kMaster) return;
  for (std::int32_t channel = 1; channel <= 3; ++channel)
    curve.Channel(channel).Assign(curve.GetChannel(kMaster));
}

TFilterPasses TFormFilterTonecurve::Passes() const {
  const CToneCurve& curve = PaintBoxView->Curve();
  // Four tables of 256 doubles take 8 KB. Both passes share this one block, and it lives as long
  // as either of them, whatever happens to the panel's curves meanwhile.
  auto tables = std::make_shared<TCurveTables>();
  CopyTable(curve.GetChannel(0).GetTable(), tables->master);
  CopyTable(curve.GetChannel(1).GetTable(), tables->red);
  CopyTable(curve.GetChannel(2).GetTable(), tables->green);
  CopyTable(curve.GetChannel(3).GetTable(), tables->blue);
  TFilterPasses passes;
  // The master is not applied here as a second step; its shape is already in the colour tables
  // through SyncMaster.
  passes.bit32 = [tables](const TFilterParam& param, CImageTile32& plane, double) {
    FilterToneCurve32(param, plane, tables->red, tables->green, tables->blue);
  };
  passes.bit8 = [tables](const TFilterParam& param, CImageTile8& plane, double) {
    FilterToneCurve8(param, plane, tables->master);
  };
  return passes;
}

void TFormFilterTonecurve::PrepareRun(const TFilterTarget& target) {
  CToneCurve& curve = PaintBoxView->Curve();
  curve.ResetAll();
  // Set directly because the combo box is changed quietly below, so its handler cannot be relied
  // on to select the channel.
  curve.SetActiveChannel(kMaster);
  Quietly({ComboBoxCh}, [&] { ComboBoxCh->setCurrentIndex(kMaster); });
  // An 8-bit layer is edited and filtered through the master alone.
  const CMangaEngine* engine = target.view->GetEngine();
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  // With no engine or layer this is false, which locks the channel choice on the master.
  const bool colour = layer != nullptr && layer->Is32bpp();
  ComboBoxCh->setEnabled(colour);
  LabelEdit->setEnabled(colour);
  PaintBoxView->Redraw();
}

}  // namespace zenk
