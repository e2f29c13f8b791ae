#pragma once
// The toolkit's fonts behind the core's glyph interface: faces from the font database (with "@" forms
// of the CJK families), glyphs drawn as outlines with grey or no anti-aliasing and no kerning, and the
// vertical forms of "@" faces shaped through HarfBuzz from the font's own tables.
#include <memory>

#include "core/host/glyph_host.h"

namespace zenk {

class CQtGlyphs final : public CHostGlyphs {
 public:
  CQtGlyphs() = default;
  /// Uninstalls itself when it is the installed font system.
  ~CQtGlyphs() override;
  CQtGlyphs(const CQtGlyphs&) = delete;
  CQtGlyphs& operator=(const CQtGlyphs&) = delete;
  std::vector<TFontFace> ListFaces(bool cjkCharsetsFirst) const override;
  std::unique_ptr<CHostFont> OpenFont(const TFontRequest& request) const override;
};

/// Installs the toolkit's fonts for as long as the returned object lives. Needs the application object.
[[nodiscard]] std::unique_ptr<CQtGlyphs> InstallQtGlyphs();

}  // namespace zenk
