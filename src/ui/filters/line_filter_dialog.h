#pragma once
// What the concentrated, flow and burst line dialogs share: one random seed for every render of a
// run, so that previews and the result draw the same lines; fast previews while a control moves (plain
// lines once a full preview took more than 150 ms) and a full one 800 ms after the last change; and the
// apply, which draws the lines once into a coverage plane and inks the fore colour through it into the
// active layer as one undo step. A dialog adds its controls and its renderer.
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/filters/line_filter_param.h"
#include "ui/filters/filter_dialog.h"

class QFormLayout;
class QLabel;
class QSlider;
class QSpinBox;

namespace zenk {

class CMangaEngine;

/// Where one render of the lines goes: one plane with its ink, the selection and layer offset, the
/// visible rectangle, the extent in document pixels and the scale of the plane's level.
struct TLineTarget {
  CImageTile32* plane32 = nullptr;
  CImageTile8* plane8 = nullptr;
  CImageTile1* plane1 = nullptr;
  std::uint32_t colour = 0;
  std::uint8_t value = 0;
  std::uint8_t bit = 0;
  const CImageTile8* mask = nullptr;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  NRECT clip;
  bool fast = false;
  TProgressCallback progress = nullptr;
  NRECT extent;
  double scale = 1.0;
  /// Soft edges whatever the dialog says, for coverage that is screened into dots.
  bool forceAntialias = false;

  /// The record's selection, clip, speed and progress from this target (after the dialog's own
  /// fields).
  void ApplyTo(TLineFilterParam& record) const;
};

/// The positions of the six bars every line filter has, in the order of `TLineTrackValues`' fields.
struct TLineTrackValues {
  int length;
  int width;
  int density;
  int lengthRandom;
  int densityRandom;
  int widthRandom;
};

/// Where the concentrated and burst lines radiate from at the start of a run, in document pixels: the
/// middle of the selection's painted bounds, or of the page without a selection.
void LineCentre(const CMangaEngine& engine, double& x, double& y);

class CLineFilterDialog : public CFilterDialog {
 public:
  /// The line filters draw through coverage, not through tile passes.
  TFilterPasses Passes() const override { return {}; }
  bool Apply(const TFilterTarget& target) override;
  /// Redraws the canvas preview; `fast` while a control is being moved.
  void UpdatePreview(bool fast);
  std::uint32_t Seed() const { return seed_; }
  /// A new seed from the clock, and a full preview.
  void NewSeed();

 protected:
  CLineFilterDialog(QWidget* owner, std::string_view formName, FilterId id, std::string undoCaption);

  /// Draws the lines into the target's one plane, the generator freshly seeded.
  virtual void DrawLines(const TLineTarget& target) = 0;
  /// The positions whose change the full preview waits for.
  virtual std::vector<int> SnapshotValues() const = 0;
  /// The value labels from the controls; the base writes its own bars' labels.
  virtual void UpdateLabels();
  /// Every timer tick, before the change check (controls that follow others): the wave bars are
  /// enabled when there are waves.
  virtual void FollowControls();
  /// A 1-bit layer's coverage is screened into halftone dots of this many lines; 0 for none.
  virtual std::int32_t HalftoneLines() const { return 0; }
  /// After every snapshot: what the dialog shows only until the next one is cleared here.
  virtual void SnapshotTaken() {}

  /// A row of `rows`: a label, a track bar and its value label, named as the caption table and the
  /// tests find them.
  QSlider* AddTrackRow(QFormLayout& rows, QLabel*& label, std::string_view labelName, const QString& caption,
                       std::string_view barName, TRange range, QLabel*& value, std::string_view valueName);
  /// The six bars of every line filter: length, width, density and the three jitters.
  void AddLineTracks(QFormLayout& rows);
  void SetLineTracks(const TLineTrackValues& values);
  /// Length, width, density and the jitters of the record from the six bars.
  void ReadLineTracks(TLineFilterParam& record) const;
  /// The number of waves and their power and phase (concentrated and burst lines).
  void AddWaveRows(QFormLayout& rows);
  void SetWaves(int count, int power, int phase);
  void ReadWaves(TLineFilterParam& record) const;
  /// The bar positions and the wave count the full preview waits for.
  std::vector<int> LineTrackPositions() const;
  /// "12.50 px / 0.53 mm" for a full line width of `position` x 0.5 pixels at the document's dpi.
  QString WidthText(int position) const;
  void TakeSnapshot();
  bool IsChanged() const;
  /// A drag on the dialog's picture ended: the next tick draws in full.
  void MarkReleased() { releasePending_ = true; }
  /// A track bar moved: unless resetting, a fast preview now and a full one later.
  void TrackChanged();
  void TimerTick() override;
  void FormShow() override;

  /// True while Reset sets the controls, whose change handlers then do nothing.
  bool resetting_ = false;

 public:
  QLabel* LabelLength = nullptr;
  QSlider* TrackBarLen = nullptr;
  QLabel* LabelLenValue = nullptr;
  QLabel* LabelWidth = nullptr;
  QSlider* TrackBarWidth = nullptr;
  QLabel* LabelWidthValue = nullptr;
  QLabel* LabelDensity = nullptr;
  QSlider* TrackBarDensity = nullptr;
  QLabel* LabelDensityValue = nullptr;
  QLabel* LabelLengthRandom = nullptr;
  QSlider* TrackBarLenRandom = nullptr;
  QLabel* LabelLenRandomValue = nullptr;
  QLabel* LabelDensityRandom = nullptr;
  QSlider* TrackBarDensityRandom = nullptr;
  QLabel* LabelDensityRandomValue = nullptr;
  QLabel* LabelWidthRandom = nullptr;
  QSlider* TrackBarWidthRandom = nullptr;
  QLabel* LabelWidthRandomValue = nullptr;
  QLabel* LabelWaveNum = nullptr;
  QSpinBox* EditWaveNum = nullptr;
  QLabel* LabelWavePower = nullptr;
  QSlider* TrackBarWavePower = nullptr;
  QLabel* LabelWavePowerValue = nullptr;
  QLabel* LabelWavePhase = nullptr;
  QSlider* TrackBarWavePhase = nullptr;
  QLabel* LabelWavePhaseValue = nullptr;

 private:
  std::string undoCaption_;
  std::uint32_t seed_ = 0;
  std::uint32_t lastFullMs_ = 0;
  bool releasePending_ = false;
  std::vector<int> snapshot_;
};

}  // namespace zenk
