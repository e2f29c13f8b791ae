/*
 * Fills the blend-mode combo of a layer and turns a chosen item back into a mode; both directions
 * rest on the same shift of one for layers that are not folders.
 */
#include "ui/panels/layer/blend_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/engine/manga_layer.h"
#include "core/lang/message_text.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

// Engine message 98 + mode names blend mode `mode`.
constexpr std::int32_t kBlendNameMessage = 98;
constexpr std::int32_t kBlendModeCount = 12;

}  // namespace

void FillBlendCombo(QComboBox& combo, const CMangaLayer& layer) {
  const QSignalBlocker quiet(combo);
  const std::int32_t first = layer.IsFolder() ? 0 : 1;
  combo.clear();
  for (std::int32_t mode = first; mode < kBlendModeCount; ++mode) {
    combo.addItem(ToQString(GetMessageText(kBlendNameMessage + mode)));
  }
  // For an ordinary layer in mode 3, first is 1 and item 2 is selected.
  combo.setCurrentIndex(layer.GetBlendMode() - first);
}

std::int32_t ComboIndexToBlend(std::int32_t index, bool folder) {
  return folder ? index : index + 1;
}

}  // namespace zenk
