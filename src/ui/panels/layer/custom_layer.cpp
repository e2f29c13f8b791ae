/*
 * Carries layer settings between a live layer, a preset in memory and numbered keys in a
 * configuration section. StoreFrom copies a layer into a preset, Load and Save exchange the
 * presets with the configuration, and AddCustomLayer builds a new layer from one. Blend modes pass
 * through one code table in both directions, so the engine's mode numbers have to be translated on
 * the way in and on the way out. A non-empty name is what makes a preset count as defined, and
 * Save, the captions and the search for a vacant slot all go by it.
 */
#include "ui/panels/layer/custom_layer.h"

#include <array>
#include <string>

#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

// Blend code i of a preset is blend mode kCodeToBlend[i]; "through" sits at code 6.
constexpr std::array<std::int32_t, 12> kCodeToBlend = {1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11};

// Bit1 and Text leave the switch for the shared return at the end, because a preset has no kind of
// its own for text.
CustomLayerType TypeOfKind(LayerKind kind) {
  switch (kind) {
    case LayerKind::Bit8:
      return CustomLayerType::Bit8;
    case LayerKind::Bit32:
      return CustomLayerType::Bit32;
    case LayerKind::Vector:
      return CustomLayerType::Vector;
    case LayerKind::Folder:
      return CustomLayerType::Folder;
    case LayerKind::Bit1:
    case LayerKind::Text:
      break;
  }
  return CustomLayerType::Bit1;
}

std::string KeyOf(std::string_view key, int index) {
  return std::string(key) + IntToText(index);
}

// The keys of one preset, in the order they are read and written.
struct TPresetKeys {
  std::string type, mode, alpha, red, green, blue, draft, halftone, lines, name;
  // The zero-based index is appended without a separator, so the name of preset 2 is stored under
  // "CustomLayerName2".
  explicit TPresetKeys(int i)
      : type(KeyOf("CustomLayerType", i)),
        mode(KeyOf("CustomLayerMode", i)),
        alpha(KeyOf("CustomLayerAlpha", i)),
        red(KeyOf("CustomLayerColorR", i)),
        green(KeyOf("CustomLayerColorG", i)),
        blue(KeyOf("CustomLayerColorB", i)),
        draft(KeyOf("CustomLayerDraft", i)),
        halftone(KeyOf("CustomLayerHalftoneEnabled", i)),
        lines(KeyOf("CustomLayerHalftoneLine", i)),
        name(KeyOf("CustomLayerName", i)) {}
};

// Keeps only the low byte, so a stored 256 becomes 0 and -1 becomes 255; when the key cannot be
// read, out stays as it was.
void ReadByte(const CConfigFile& config, std::string_view section, const std::string& key,
              std::uint8_t& out) {
  std::int32_t value = 0;
  if (config.GetInt(section, key, value)) out = static_cast<std::uint8_t>(value & 0xFF);
}

void ReadColorByte(const CConfigFile& config, std::string_view section, const std::string& key,
                   std::uint32_t& color, int shift) {
  std::int32_t value = 0;
  if (!config.GetInt(section, key, value)) return;
  // The channel's eight bits are cleared before the new ones go in, which leaves the other
  // channels alone: 0xFF000000 with value 128 and shift 8 becomes 0xFF008000.
  color = (color & ~(0xFFu << shift)) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift);
}

void ReadFlag(const CConfigFile& config, std::string_view section, const std::string& key,
              std::uint8_t& out) {
  bool value = false;
  if (config.GetBool(section, key, value)) out = value ? 1 : 0;
}

// The type is a plain byte that Load may have taken from the settings, so it can lie outside the
// enumeration; such a value matches no case and gives null.
CMangaLayer* AddLayerOfType(CMangaEngine& engine, std::uint8_t type, std::int32_t& index) {
  switch (static_cast<CustomLayerType>(type)) {
    case CustomLayerType::Bit1:
      return engine.AddLayer1(&index, true);
    case CustomLayerType::Bit8:
      return engine.AddLayer8(&index, true);
    case CustomLayerType::Bit32:
      return engine.AddLayer32(&index, true);
    case CustomLayerType::Vector:
      return engine.AddVectorLayer(&index, true);
    case CustomLayerType::Folder:
      return engine.AddFolder(&index, true);
  }
  return nullptr;
}

}  // namespace

void CCustomLayer::Reset() {
  // The assignment below overwrites every field, so the type has to be saved before it and put
  // back after it.
  const std::uint8_t kept = type;
  *this = CCustomLayer{};
  type = kept;
}

void CCustomLayer::StoreFrom(const CMangaLayer& layer, std::u16string presetName) {
  // Resetting first matters for layers that are not 8-bit: they skip the halftone fields below,
  // which would otherwise keep the screen of the slot's previous contents.
  Reset();
  name = std::move(presetName);
  type = static_cast<std::uint8_t>(TypeOfKind(layer.GetKind()));
  mode = BlendModeToCustomCode(layer.GetBlendMode());
  alpha = layer.GetAlpha();
  draft = layer.GetDraft() ? 1 : 0;
  color = layer.GetColor();
  if (layer.Is8bpp()) {
    halftoneEnabled = layer.GetHalftoneType() != 0 ? 1 : 0;
    halftoneLines = layer.GetHalftoneLine();
  }
}

std::uint8_t BlendModeToCustomCode(std::int32_t blendMode) {
  // The table is searched by value, so mode 0 is found at code 6 and mode 1 at code 0, while mode
  // 12 is not found and falls back to code 0.
  for (std::size_t code = 0; code < kCodeToBlend.size(); ++code) {
    if (kCodeToBlend[code] == blendMode) return static_cast<std::uint8_t>(code);
  }
  return 0;
}

std::int32_t CustomCodeToBlendMode(std::uint8_t code) {
  return code < kCodeToBlend.size() ? kCodeToBlend[code] : kCodeToBlend[0];
}

// The byte, colour and flag helpers write only when a key was read, so without one those fields
// keep what the preset already held; that is the default only on a freshly made object.
void CCustomLayers::Load(const CConfigFile& config, std::string_view section) {
  for (int i = 0; i < kCount; ++i) {
    CCustomLayer& preset = presets_[static_cast<std::size_t>(i)];
    const TPresetKeys keys(i);
    ReadByte(config, section, keys.type, preset.type);
    ReadByte(config, section, keys.mode, preset.mode);
    ReadByte(config, section, keys.alpha, preset.alpha);
    ReadColorByte(config, section, keys.red, preset.color, 16);
    ReadColorByte(config, section, keys.green, preset.color, 8);
    ReadColorByte(config, section, keys.blue, preset.color, 0);
    ReadFlag(config, section, keys.draft, preset.draft);
    ReadFlag(config, section, keys.halftone, preset.halftoneEnabled);
    config.GetInt(section, keys.lines, preset.halftoneLines);
    config.GetString(section, keys.name, preset.name);
    // No key stores the colour's top byte, so it is forced to opaque after the three channels are
    // in.
    preset.color |= 0xFF000000u;
  }
}

void CCustomLayers::Save(CConfigFile& config, std::string_view section) const {
  for (int i = 0; i < kCount; ++i) {
    const CCustomLayer& preset = presets_[static_cast<std::size_t>(i)];
    if (!preset.IsDefined()) continue;
    const TPresetKeys keys(i);
    config.SetInt(section, keys.type, preset.type);
    config.SetInt(section, keys.mode, preset.mode);
    config.SetInt(section, keys.alpha, preset.alpha);
    config.SetInt(section, keys.red, static_cast<std::int32_t>((preset.color >> 16) & 0xFF));
    config.SetInt(section, keys.green, static_cast<std::int32_t>((preset.color >> 8) & 0xFF));
    config.SetInt(section, keys.blue, static_cast<std::int32_t>(preset.color & 0xFF));
    config.SetBool(section, keys.draft, preset.draft != 0);
    config.SetBool(section, keys.halftone, preset.halftoneEnabled != 0);
    config.SetInt(section, keys.lines, preset.halftoneLines);
    config.SetString(section, keys.name, preset.name);
  }
}

std::u16string CCustomLayers::ItemCaption(int index) const {
  const CCustomLayer& preset = presets_[static_cast<std::size_t>(index)];
  // Undefined slots are numbered from 0 and defined ones from 1, so slot 2 reads "Undefined2" or
  // "&3" and its name. The index is not checked and must be below kCount.
  if (!preset.IsDefined()) return u"Undefined" + IntToWide(index);
  return u"&" + IntToWide(index + 1) + u" " + preset.name;
}

int CCustomLayers::FirstUndefined() const {
  for (int i = 0; i < kCount; ++i) {
    if (!presets_[static_cast<std::size_t>(i)].IsDefined()) return i;
  }
  return 0;
}

void AddCustomLayer(IPanelHost& host, const CCustomLayers& presets, int index) {
  // The range is tested before presets[index] below, because that operator does no checking of its
  // own.
  if (index < 0 || index >= CCustomLayers::kCount) return;
  CMangaEngine* engine = host.ActiveEngine();
  CMangaUndo* undo = host.ActiveUndo();
  if (!engine || !undo || IsFloatingActive(host)) return;
  const CCustomLayer& preset = presets[index];
  std::int32_t added = -1;
  if (CMangaLayer* layer = AddLayerOfType(*engine, preset.type, added)) {
    // The undo step is recorded once the layer exists, with the active index as it stands after
    // the insertion. The settings that follow push no step of their own.
    undo->PushLayerInsert(engine->GetActiveIndex(), "Layer Add");
    layer->SetBlendMode(CustomCodeToBlendMode(preset.mode));
    layer->SetName(preset.name);
    layer->SetAlpha(preset.alpha);
    layer->SetDraft(preset.draft != 0);
    const auto type = static_cast<CustomLayerType>(preset.type);
    if (type == CustomLayerType::Bit1 || type == CustomLayerType::Bit8) layer->SetColor(preset.color);
    // A preset remembers only that there was a screen and its ruling, so a layer stored with a
    // line screen comes back with dots.
    if (type == CustomLayerType::Bit8 && preset.halftoneEnabled != 0) {
      layer->SetHalftone(static_cast<std::int32_t>(HalftoneType::Dot), preset.halftoneLines, true);
    }
    engine->MarkModified();
    host.MarkActiveModified();
  }
  RelayoutAll(host);
}

}  // namespace zenk
