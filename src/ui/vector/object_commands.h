#pragma once
// The commands that open an editor on an object of the active document while the editor shows its
// changes live: adding a text object, the properties of one object or of several text objects, the
// raster layers' information header, and editing a text layer. Each keeps what the editor may change,
// puts it back on Cancel, and records its one undo step against the state from before the editor, so
// that Cancel and Undo both give back exactly the old object.
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zenk {

class IPanelHost;

/// The dialogs of the shell that the information header of a raster layer opens.
struct TRasterHeaderDialogs {
  /// The levels filter with histogram channel 0 or 1 preselected.
  std::function<void(std::int32_t channel)> levels;
  /// The binarisation dialog of a 1-bit layer, which applies the chosen style to it.
  std::function<void()> binarise;
  /// The layer panel's halftone dialog for the 8-bit layer of that index.
  std::function<void(std::int32_t index)> halftone;
};

/// Adds a text object with its top left at canvas point (x, y) on the active vector layer through the
/// text dialog: one "Vector (Add Text)" step on OK; on Cancel the list is as it was.
void AddTextObjectCommand(IPanelHost& host, QWidget* owner, std::int32_t x, std::int32_t y);

/// The properties of object `index` of the active layer (several text objects when more than one is
/// selected), or for a raster layer the row `headerY` of its information header. `owner` carries the
/// warnings.
void EditObjectPropertiesCommand(IPanelHost& host, QWidget* owner, std::int32_t index, std::int32_t headerY,
                                 const TRasterHeaderDialogs& header);

/// The text dialog on text layer `index` (made active first): one "Edit Text" step on OK, the whole
/// layer back as it was on Cancel. False when the layer is not a text layer.
bool EditTextLayerCommand(IPanelHost& host, QWidget* owner, std::int32_t index);

/// Moves `face` to the front of the recent fonts that the text dialog offers.
void PushRecentFont(IPanelHost& host, const std::u16string& face);

}  // namespace zenk
