#pragma once
// What the object dialogs share: their unit lists, the opacity bar that applies on release, an image
// shown at a fixed size, two-button steppers beside an edit, and the active object of the active
// document that the dialogs preview their values on.
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/panels/widgets/track_bar_panel.h"

class QComboBox;
class QString;

namespace zenk {

class CImage32;
class CMangaLayer;
class CMangaVector;
class IPanelHost;

/// The number a user typed (blanks around it allowed); none when the text is empty, not a number or
/// not finite.
std::optional<double> ParseReal(const QString& text);

/// "pixel", "cm", "inch": the units of the object dialogs, by `SizeUnit` index.
void FillObjectUnits(QComboBox& units);

/// A one-knob bar on 0..255 that also tells when the user lets the knob go.
class COpacityBar final : public CTrackBarPanel {
 public:
  explicit COpacityBar(QWidget* parent = nullptr);
  void OnRelease(std::function<void()> handler) { released_ = std::move(handler); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> released_;
};

/// "n%" of a knob on 0..255: with `roundHalfAway` 254 shows 100, without it 99.
QString OpacityPercentText(double knob, bool roundHalfAway);

/// A picture of fixed size; a press anywhere runs the handler.
class CPictureBox final : public QLabel {
 public:
  CPictureBox(QWidget* parent, int width, int height);
  void Show(const CImage32& image);
  void OnPress(std::function<void()> handler) { pressed_ = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> pressed_;
};

/// An up and a down button stacked, as an up-down beside an edit; `step(+1)` or `step(-1)` on a click.
class CStepButtons final : public QWidget {
 public:
  explicit CStepButtons(QWidget* parent);
  void OnStep(std::function<void(int)> handler) { step_ = std::move(handler); }
  QToolButton* Up() const { return up_; }
  QToolButton* Down() const { return down_; }

 private:
  QToolButton* up_;
  QToolButton* down_;
  std::function<void(int)> step_;
};

/// The active vector object of the host's active document and its layer; both null when there is none.
struct TActiveObject {
  CMangaLayer* layer = nullptr;
  CMangaVector* object = nullptr;
  std::int32_t layerIndex = -1;
  std::int32_t objectIndex = -1;
};
TActiveObject FindActiveObject(IPanelHost* host);
/// After a direct change of the object: its layer and thumbnail are rebuilt and the document redrawn.
void RepaintActiveObject(IPanelHost& host, const TActiveObject& target);

}  // namespace zenk
