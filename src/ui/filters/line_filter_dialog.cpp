/*
 * Shared machinery of the line dialogs: it builds the common bars, previews the lines on the
 * canvas and draws them into the layer on OK. A moving bar gives a quick preview through
 * TrackChanged, and TimerTick follows with a full one once the controls rest. The snapshot holds
 * the values last settled on, so comparing it with the controls tells whether that full preview is
 * still due. Preview and Apply both fill a TLineTarget, seed the random source from seed_ and call
 * the derived DrawLines, so they start from the same random sequence.
 */
#include "ui/filters/line_filter_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "core/base/clock.h"
#include "core/base/int_div.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/manga_control.h"
#include "core/filters/mask_mix.h"
#include "core/host/wait_cursor.h"
#include "core/raster/geom/random.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "core/view/view_filter.h"

namespace zenk {
namespace {

// Compared with the time of the last full preview: after one of 120 ms a drag is still drawn in
// full, after one of 400 ms it is drawn fast.
constexpr std::uint32_t kFastAfterMs = 150;
// How long the controls must rest before TimerTick replaces a drag's preview with a full one.
constexpr std::uint32_t kFullPreviewAfterMs = 800;
// Used just for the millimetres in the width label while there is no document to ask.
constexpr std::int32_t kDpiWithoutDocument = 600;

// Null means that nothing is selected, which the callers take as no restriction. The mask still
// belongs to the selection.
const CImageTile8* SelectionMask(const CMangaEngine& engine) {
  const CMangaSelect* select = GetActiveSelection(engine);
  return select != nullptr ? &select->GetMask() : nullptr;
}

// OK never draws outside the selection, so neither does the preview: what the lines changed there is
// taken back, and partly selected pixels keep them at the selection's weight. `mask` is the selection
// at the preview's level, read at a plane pixel plus (ox, oy).
template <class Plane>
void KeepToSelection(Plane& drawn, const Plane& before, const CImageTile8& mask, std::int32_t ox,
                     std::int32_t oy) {
  constexpr std::int32_t kTile = Plane::GetTileSize();
  // The mask is read at plane pixel plus offset, so its bounds move the other way: a selection
  // starting at 100 with an offset of 30 starts at plane pixel 70.
  NRECT selected = mask.GetUsedBounds();
  selected.x -= ox;
  selected.y -= oy;
  for (std::int32_t row = 0; row < drawn.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < drawn.GetTilesX(); ++col) {
      // A tile missing from both planes cannot have changed. One found in just one of them was
      // added or removed by the drawing and still needs a look.
      if (!drawn.TileExists(col, row) && !before.TileExists(col, row)) continue;
      NRECT overlap;
      NRECT::Intersect(overlap, selected, NRECT(col * kTile, row * kTile, kTile, kTile));
      if (overlap.w <= 0 || overlap.h <= 0) {
        // Wholly unselected: the tile as it was.
        if (const auto* old = before.GetTile(col, row)) {
          drawn.GetTileCreate(col, row)->CopyFrom(*old);
        } else {
          drawn.FreeTile(col, row);
        }
        continue;
      }
      // Tiles at the right and bottom edges may reach beyond the plane. With 128-pixel tiles and a
      // width of 300, the third column stops at 300 and not at 384.
      const std::int32_t x1 = std::min(drawn.GetWidth(), (col + 1) * kTile);
      const std::int32_t y1 = std::min(drawn.GetHeight(), (row + 1) * kTile);
      for (std::int32_t y = row * kTile; y < y1; ++y) {
        for (std::int32_t x = col * kTile; x < x1; ++x) {
          const auto now = drawn.GetPixel(x, y);
          const auto old = before.GetPixel(x, y);
          // Untouched pixels are skipped before the mask is read, and below a weight of 255 leaves
          // the new pixel whole.
          if (now == old) continue;
          const std::uint32_t m = mask.GetPixel(x + ox, y + oy);
          if (m == 255) continue;
          if constexpr (std::is_same_v<Plane, CImageTile1>) {
            // Line art is inked where the selection reaches half.
            if (m < 128) drawn.SetPixel(x, y, old);
          } else if constexpr (std::is_same_v<Plane, CImageTile32>) {
            // Over a transparent pixel the ink keeps its colour and takes the selection's weight.
            const std::uint32_t alpha = (now >> 24) * m / 255;
            // Opaque ink at weight 128 over a transparent pixel gets alpha 255 * 128 / 255 = 128
            // with its colour unchanged. When the division gives 0 the whole pixel is cleared, so
            // no colour stays behind under zero alpha.
            drawn.SetPixel(x, y,
                           (old >> 24) != 0 ? MixByMask(now, old, m)
                           : alpha == 0     ? 0u
                                            : (now & 0xFFFFFFu) | alpha << 24);
          } else {
            drawn.SetPixel(x, y, MixByMask(now, old, m));
          }
        }
      }
    }
  }
}

// Runs `draw`, which must draw into `plane`, and then undoes what fell outside the mask. The copy
// has to be taken first, as the drawing overwrites the old pixels; with no mask that copy is
// spared.
template <class Plane>
void DrawWithinSelection(Plane& plane, const CImageTile8* mask, std::int32_t ox, std::int32_t oy,
                         const std::function<void()>& draw) {
  if (mask == nullptr) {
    draw();
    return;
  }
  Plane before;
  before.CopyFrom(plane);
  draw();
  KeepToSelection(plane, before, *mask, ox, oy);
}

}  // namespace

// The middle of the page, or of the selection's painted bounds if there is one, in whole pixels.
// Bounds starting at x = 100 and 50 wide give 125.
void LineCentre(const CMangaEngine& engine, double& x, double& y) {
  x = IntDiv(engine.GetWidth(), 2);
  y = IntDiv(engine.GetHeight(), 2);
  if (const CMangaSelect* select = GetActiveSelection(engine)) {
    const NRECT bounds = select->GetMask().GetPaintedBounds();
    x = bounds.x + IntDiv(bounds.w, 2);
    y = bounds.y + IntDiv(bounds.h, 2);
  }
}

void TLineTarget::ApplyTo(TLineFilterParam& record) const {
  record.SetMask(mask, offsetX, offsetY);
  record.clip = clip;
  record.SetFast(fast);
  record.SetProgress(progress);
  // Only ever switches antialiasing on. A false flag leaves the record's own setting, so the
  // record must be filled from the controls beforehand.
  if (forceAntialias) record.antialias = true;
}

CLineFilterDialog::CLineFilterDialog(QWidget* owner, std::string_view formName, FilterId id,
                                     std::string undoCaption)
    : CFilterDialog(owner, formName, id), undoCaption_(std::move(undoCaption)), seed_(GetTimeMs()) {}

// Adds one row of caption, bar and value, and returns the bar. `label` and `value` are outputs:
// they are assigned here, so the caller's fields are valid afterwards.
QSlider* CLineFilterDialog::AddTrackRow(QFormLayout& rows, QLabel*& label, std::string_view labelName,
                                        const QString& caption, std::string_view barName, TRange range,
                                        QLabel*& value, std::string_view valueName) {
  label = Label(labelName, caption);
  QSlider* bar = TrackBar(barName, range);
  bar->setMinimumWidth(180);
  value = Label(valueName);
  // Room for the longest width text is reserved, so the bar does not change size as the digits
  // change.
  value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00.00 px / 0.00 mm")));
  rows.addRow(label, Row({bar, value}));
  OnChange(bar, &CLineFilterDialog::TrackChanged);
  return bar;
}

// Length, width and density start above zero, so their drawing values cannot reach 0; the three
// jitters can be turned off.
void CLineFilterDialog::AddLineTracks(QFormLayout& rows) {
  TrackBarLen = AddTrackRow(rows, LabelLength, "LabelLength", QStringLiteral("長さ"), "TrackBarLen", {4, 100},
                            LabelLenValue, "LabelLenValue");
  TrackBarWidth = AddTrackRow(rows, LabelWidth, "LabelWidth", QStringLiteral("線の太さ"), "TrackBarWidth",
                              {4, 100}, LabelWidthValue, "LabelWidthValue");
  TrackBarDensity = AddTrackRow(rows, LabelDensity, "LabelDensity", QStringLiteral("密度"), "TrackBarDensity",
                                {1, 100}, LabelDensityValue, "LabelDensityValue");
  TrackBarLenRandom = AddTrackRow(rows, LabelLengthRandom, "LabelLengthRandom", QStringLiteral("長さの揺れ"),
                                  "TrackBarLenRandom", {0, 100}, LabelLenRandomValue, "LabelLenRandomValue");
  TrackBarDensityRandom =
      AddTrackRow(rows, LabelDensityRandom, "LabelDensityRandom", QStringLiteral("間隔の揺れ"),
                  "TrackBarDensityRandom", {0, 100}, LabelDensityRandomValue, "LabelDensityRandomValue");
  TrackBarWidthRandom =
      AddTrackRow(rows, LabelWidthRandom, "LabelWidthRandom", QStringLiteral("太さの揺れ"),
                  "TrackBarWidthRandom", {0, 100}, LabelWidthRandomValue, "LabelWidthRandomValue");
}

// Each value that differs from the present one sets off TrackChanged, so callers raise resetting_
// around this.
void CLineFilterDialog::SetLineTracks(const TLineTrackValues& values) {
  TrackBarLen->setValue(values.length);
  TrackBarWidth->setValue(values.width);
  TrackBarDensity->setValue(values.density);
  TrackBarLenRandom->setValue(values.lengthRandom);
  TrackBarDensityRandom->setValue(values.densityRandom);
  TrackBarWidthRandom->setValue(values.widthRandom);
}

void CLineFilterDialog::ReadLineTracks(TLineFilterParam& record) const {
  record.length = TrackBarLen->value() * 0.01;
  // Half the width that the label shows: position 33 gives 8.25 here, while WidthText reports
  // 16.50 px.
  record.width = TrackBarWidth->value() * 0.25;
  record.density = TrackBarDensity->value() * 0.01;
  record.lengthJitter = TrackBarLenRandom->value() * 0.01;
  record.spacingJitter = TrackBarDensityRandom->value() * 0.01;
  record.widthJitter = TrackBarWidthRandom->value() * 0.01;
}

// Optional rows. The other methods test EditWaveNum for null to learn whether a dialog has them.
void CLineFilterDialog::AddWaveRows(QFormLayout& rows) {
  EditWaveNum = SpinBox("EditWaveNum", {0, 1024});
  EditWaveNum->setAttribute(Qt::WA_InputMethodEnabled, false);
  rows.addRow(LabelWaveNum = Label("LabelWaveNum", QStringLiteral("波の数")), Row({EditWaveNum, kStretch}));
  TrackBarWavePower = AddTrackRow(rows, LabelWavePower, "LabelWavePower", QStringLiteral("波の振幅"),
                                  "TrackBarWavePower", {0, 50}, LabelWavePowerValue, "LabelWavePowerValue");
  TrackBarWavePhase = AddTrackRow(rows, LabelWavePhase, "LabelWavePhase", QStringLiteral("波の位相"),
                                  "TrackBarWavePhase", {0, 100}, LabelWavePhaseValue, "LabelWavePhaseValue");
  // A new count waits for the timer's full preview.
  OnChange(EditWaveNum, [this] {
    if (!resetting_) MarkChanged();
  });
}

void CLineFilterDialog::SetWaves(int count, int power, int phase) {
  EditWaveNum->setValue(count);
  TrackBarWavePower->setValue(power);
  TrackBarWavePhase->setValue(phase);
}

void CLineFilterDialog::ReadWaves(TLineFilterParam& record) const {
  record.waveCount = EditWaveNum->value();
  record.waveAmplitude = TrackBarWavePower->value() * 0.01;
  record.wavePhase = TrackBarWavePhase->value() * 0.01;
}

// The order carries no meaning beyond being the same on each call, because the lists are compared
// as a whole.
std::vector<int> CLineFilterDialog::LineTrackPositions() const {
  std::vector<int> positions = {TrackBarLen->value(),           TrackBarWidth->value(),
                                TrackBarDensity->value(),       TrackBarLenRandom->value(),
                                TrackBarDensityRandom->value(), TrackBarWidthRandom->value()};
  if (EditWaveNum != nullptr) {
    positions.insert(positions.end(),
                     {EditWaveNum->value(), TrackBarWavePower->value(), TrackBarWavePhase->value()});
  }
  return positions;
}

void CLineFilterDialog::UpdateLabels() {
  // Width is shown in pixels and millimetres, so it is kept out of the list of plain numbers
  // below.
  LabelWidthValue->setText(WidthText(TrackBarWidth->value()));
  std::vector<std::pair<QLabel*, QSlider*>> plain = {{LabelLenValue, TrackBarLen},
                                                     {LabelDensityValue, TrackBarDensity},
                                                     {LabelLenRandomValue, TrackBarLenRandom},
                                                     {LabelDensityRandomValue, TrackBarDensityRandom},
                                                     {LabelWidthRandomValue, TrackBarWidthRandom}};
  if (EditWaveNum != nullptr) {
    plain.insert(plain.end(),
                 {{LabelWavePowerValue, TrackBarWavePower}, {LabelWavePhaseValue, TrackBarWavePhase}});
  }
  for (const auto& [label, bar] : plain) label->setText(QString::number(bar->value()));
}

// Called from the timer, so the wave bars follow the count within a tick, however it was changed.
// A count of 0 means no waves and greys out power and phase.
void CLineFilterDialog::FollowControls() {
  if (EditWaveNum == nullptr) return;
  const bool waves = EditWaveNum->value() != 0;
  for (QWidget* control :
       std::initializer_list<QWidget*>{TrackBarWavePower, TrackBarWavePhase, LabelWavePower,
                                       LabelWavePowerValue, LabelWavePhase, LabelWavePhaseValue}) {
    // Controls already in the right state are left alone, as this runs on every tick.
    if (control->isEnabled() != waves) control->setEnabled(waves);
  }
}

QString CLineFilterDialog::WidthText(int position) const {
  const TFilterTarget* target = Target();
  const CMangaEngine* engine = target != nullptr ? target->event->GetEngine() : nullptr;
  const int dpi = engine != nullptr ? engine->GetDpi() : kDpiWithoutDocument;
  // Half a pixel per step. Position 33 is 16.50 px, and at 600 dpi that is 16.5 / 600 * 25.4,
  // shown as 0.70 mm.
  const double pixels = position * 0.5;
  return QString::number(pixels, 'f', 2) + QStringLiteral(" px / ") +
         QString::number(PixelsToCm(pixels, dpi) * 10.0, 'f', 2) + QStringLiteral(" mm");
}

// Declares the present values settled, so IsChanged is false until a control moves or a release is
// reported. The hook runs last, when the new snapshot is in place.
void CLineFilterDialog::TakeSnapshot() {
  releasePending_ = false;
  snapshot_ = SnapshotValues();
  MarkChanged();
  SnapshotTaken();
}

bool CLineFilterDialog::IsChanged() const {
  // A pending release counts as a change even with equal values, which covers controls that the
  // snapshot does not hold.
  return releasePending_ || SnapshotValues() != snapshot_;
}

void CLineFilterDialog::TrackChanged() {
  if (resetting_) return;
  // The snapshot is deliberately not renewed here: the remaining difference is what makes
  // TimerTick draw the full preview later.
  UpdatePreview(true);
  MarkChanged();
}

void CLineFilterDialog::TimerTick() {
  FollowControls();
  if (IsChanged() && ChangeSettled(kFullPreviewAfterMs)) {
    // Taken before the preview so that the next tick finds nothing changed and does not draw the
    // same lines again.
    TakeSnapshot();
    UpdatePreview(false);
  }
}

void CLineFilterDialog::FormShow() {
  TakeSnapshot();
  UpdatePreview(false);
}

void CLineFilterDialog::NewSeed() {
  // The controls stay as they are; just the random sequence changes, so the preview is asked for
  // directly.
  seed_ = GetTimeMs();
  UpdatePreview(false);
}

void CLineFilterDialog::UpdatePreview(bool fast) {
  // Done before the checks below, so the labels are right even when there is no run to preview.
  UpdateLabels();
  const TFilterTarget* run = Target();
  if (run == nullptr) return;
  CMangaView& view = *run->view;
  CMangaEngine* engine = view.GetEngine();
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr) return;
  CMangaViewFilter& filter = *view.GetFilter();
  // A fresh capture holds the layer as it is, without the last preview's lines.
  filter.Capture();
  // Timing starts after the capture, so lastFullMs_ covers the drawing and the masking but neither
  // the capture nor the repaint.
  const std::uint32_t start = GetTimeMs();
  // The cursor object lives to the end of the method, so the wait cursor also covers the repaint.
  // A drag gets none.
  std::unique_ptr<CWaitCursor> wait = fast ? nullptr : std::make_unique<CWaitCursor>();

  TLineTarget target;
  target.mask = SelectionMask(*engine);
  target.offsetX = layer->GetOffsetX();
  target.offsetY = layer->GetOffsetY();
  // Lines are needed only where the canvas is visible, which spares work on a large page.
  target.clip = view.GetVisibleCanvasRect();
  target.extent = NRECT(0, 0, engine->GetWidth(), engine->GetHeight());
  target.scale = filter.GetScale();
  // Even a drag is drawn in full while the last full preview was quick enough.
  target.fast = fast && lastFullMs_ > kFastAfterMs;
  const CMangaControl& control = *run->event->GetControl();
  bool drawn = true;
  if (layer->Is32bpp()) {
    target.plane32 = filter.GetTile32();
    target.colour = control.GetForeColor();
  } else if (layer->Is8bpp() || (layer->Is1bpp() && target.scale < 1.0)) {
    // A reduced 1-bit layer is previewed in its 8-bit level.
    target.plane8 = filter.GetTile8();
    target.value = control.GetForeDensity();
  } else if (layer->Is1bpp()) {
    target.plane1 = filter.GetTile1();
    target.bit = control.GetForeBit();
  } else {
    // Layers of other kinds get no lines, but the view is still repainted from the fresh capture.
    drawn = false;
  }
  if (drawn) {
    const auto draw = [&] {
      // Seeding right before each drawing gives every preview the same sequence that Apply will
      // use.
      RandomSource::Seed(seed_);
      DrawLines(target);
    };
    // Two masks are in play: target.mask at document size guides the drawing, and this one at the
    // preview's level trims the result pixel by pixel.
    const CImageTile8* levelMask = target.mask != nullptr ? filter.GetMaskLevel() : nullptr;
    std::int32_t ox = 0;
    std::int32_t oy = 0;
    filter.GetLayerOffsetAtLevel(ox, oy);
    // The branches above set one plane, so just one of these three calls draws.
    if (target.plane32 != nullptr) DrawWithinSelection(*target.plane32, levelMask, ox, oy, draw);
    if (target.plane8 != nullptr) DrawWithinSelection(*target.plane8, levelMask, ox, oy, draw);
    if (target.plane1 != nullptr) DrawWithinSelection(*target.plane1, levelMask, ox, oy, draw);
  }
  // Fast previews are not timed; a short one would otherwise make the next drag fall back to full
  // drawing.
  if (!fast) lastFullMs_ = GetTimeMs() - start;
  view.InvalidateAndPaint(run->window);
}

// Draws the lines at full strength into a separate 8-bit coverage plane and then fills that shape
// into the layer with the foreground colour. False means that there was no editable raster layer
// or that no pixel changed.
bool CLineFilterDialog::Apply(const TFilterTarget& run) {
  CEditContext& event = *run.event;
  CMangaLayer* layer = GetEditableLayer(&event);
  if (layer == nullptr || !layer->IsRaster()) return false;
  CMangaEngine& engine = *event.GetEngine();
  CEditProgressScope progress(event, false);

  CImageTile8 coverage;
  MakeCoveragePlane(engine, coverage);
  TLineTarget target;
  target.mask = SelectionMask(engine);
  // Keeps the drawing within the selection's bounds; without a selection the clip stays at its
  // default.
  if (target.mask != nullptr) target.clip = target.mask->GetPaintedBounds();
  target.progress = event.GetProgressCallback();
  target.extent = NRECT(0, 0, coverage.GetWidth(), coverage.GetHeight());
  target.plane8 = &coverage;
  // Full coverage. The plane says how much ink a pixel gets, and the colour comes in with the fill
  // below.
  target.value = 255;
  // Halftone dots need the grey steps of smooth edges, but on a 1-bit layer the antialias box is
  // disabled and may be off, so the setting is forced.
  target.forceAntialias = layer->Is1bpp() && HalftoneLines() > 0;
  RandomSource::Seed(seed_);
  DrawLines(target);

  const std::uint32_t colour = event.GetControl()->GetForeColor();
  NRECT changed;
  // The same test as for forceAntialias, so the coverage matches the fill that reads it. In the
  // other cases the ordinary fill is used, whatever the layer's depth.
  if (layer->Is1bpp() && HalftoneLines() > 0) {
    FillShapeToLayer1Halftone(&changed, colour, coverage, HalftoneLines(), engine.GetDpi(), engine,
                              *event.GetUndo(), undoCaption_);
  } else {
    FillShapeToActiveLayer(&changed, colour, coverage, engine, *event.GetUndo(), undoCaption_);
  }
  // Limits the refresh to the area that the fill reported as changed.
  RefreshLayerNRect(event.GetView(), *layer, changed);
  return !changed.IsEmpty();
}

}  // namespace zenk
