#pragma once
// The layer panel's eight presets for new layers: what each remembers of a layer, how it is stored in
// the panel's settings section, the captions of its menu items and the adding of a layer from one.
// Presets number kinds and blend modes their own way (kind 4 is a folder, blend code 0 is "normal"),
// because the stored settings rely on those numbers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenk {

class CConfigFile;
class CMangaLayer;
class IPanelHost;

/// A preset's kind of layer to create.
enum class CustomLayerType : std::uint8_t { Bit1 = 0, Bit8 = 1, Bit32 = 2, Vector = 3, Folder = 4 };

class CCustomLayer {
 public:
  /// Back to the defaults, keeping the type.
  void Reset();
  /// A preset is defined once it has a name.
  bool IsDefined() const { return !name.empty(); }
  /// Takes the settings of `layer` under `presetName`: a text layer stores as 1-bit, and of a halftone
  /// screen only whether there is one and its ruling.
  void StoreFrom(const CMangaLayer& layer, std::u16string presetName);

  std::uint8_t type = 0;
  std::uint8_t mode = 0;
  std::uint8_t alpha = 255;
  std::uint32_t color = 0xFF000000u;
  std::uint8_t draft = 0;
  std::uint8_t halftoneEnabled = 0;
  std::int32_t halftoneLines = 60;
  std::u16string name;
};

/// A layer's blend mode as a preset's blend code, and back; codes outside the table give "normal".
std::uint8_t BlendModeToCustomCode(std::int32_t blendMode);
std::int32_t CustomCodeToBlendMode(std::uint8_t code);

class CCustomLayers {
 public:
  static constexpr int kCount = 8;

  CCustomLayer& operator[](int index) { return presets_[static_cast<std::size_t>(index)]; }
  const CCustomLayer& operator[](int index) const { return presets_[static_cast<std::size_t>(index)]; }

  /// Reads every preset from `section`; missing keys leave the defaults and the colour is always opaque.
  void Load(const CConfigFile& config, std::string_view section);
  /// Writes the defined presets to `section`; undefined ones write nothing.
  void Save(CConfigFile& config, std::string_view section) const;

  /// The menu caption of preset `index`: "&3 Tone" for a defined one, "Undefined2" for another.
  std::u16string ItemCaption(int index) const;
  /// The first undefined preset, or 0 when all are defined.
  int FirstUndefined() const;

 private:
  std::array<CCustomLayer, kCount> presets_{};
};

/// Adds a layer above the active one from preset `index`, as one "Layer Add" step, and refreshes the
/// panels. Nothing without a document or while floating content is active; an undefined kind adds
/// nothing but still refreshes.
void AddCustomLayer(IPanelHost& host, const CCustomLayers& presets, int index);

}  // namespace zenk
