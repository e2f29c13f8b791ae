#include "platform/qt_font_host.h"

#include <hb.h>

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zenk {
namespace {

constexpr std::int32_t kJapanese = 128;
constexpr std::int32_t kKorean = 129;
constexpr std::int32_t kSimplifiedChinese = 134;
constexpr std::int32_t kTraditionalChinese = 136;
// The ideographic em box of Japanese faces sits 0.12 em below the baseline.
constexpr double kIdeographicDescent = 0.12;

std::int32_t CharsetOf(const QString& family) {
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  if (systems.contains(QFontDatabase::Japanese)) return kJapanese;
  if (systems.contains(QFontDatabase::SimplifiedChinese)) return kSimplifiedChinese;
  if (systems.contains(QFontDatabase::TraditionalChinese)) return kTraditionalChinese;
  if (systems.contains(QFontDatabase::Korean)) return kKorean;
  return 0;
}

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

// The toolkit maps an unknown family silently to some Latin face; a lettering face must stay Japanese.
QString ResolveFamily(const QString& family) {
  const QStringList families = QFontDatabase::families();
  if (families.contains(family)) return family;
  for (const char* preferred : {"Noto Sans CJK JP", "Noto Serif CJK JP"}) {
    if (families.contains(QString::fromLatin1(preferred))) return QString::fromLatin1(preferred);
  }
  for (const QString& f : families) {
    if (QFontDatabase::writingSystems(f).contains(QFontDatabase::Japanese)) return f;
  }
  return family;
}

// Characters that stand upright in vertical writing: the wide and full-width ranges, and the
// punctuation that Japanese text sets full width.
bool IsFullWidth(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2014 && c <= 0x2015) || (c >= 0x2025 && c <= 0x2026) ||
         (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* user) {
  const auto* raw = static_cast<const QRawFont*>(user);
  char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                  static_cast<char>(tag), 0};
  auto* table = new QByteArray(raw->fontTable(name));
  if (table->isEmpty()) {
    delete table;
    return nullptr;
  }
  return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()), HB_MEMORY_MODE_READONLY,
                        table, [](void* data) { delete static_cast<QByteArray*>(data); });
}

// Without anti-aliasing a pixel is ink when the outline covers at least half of it. A stroke thinner
// than a pixel may cover no half anywhere across it; it then keeps its most covered pixel there, as
// the scan converters of outline fonts do, so that the thin strokes of small lettering never vanish.
std::vector<std::uint8_t> InkOf(const QImage& coverage) {
  constexpr int kThinRun = 3;   // pixels across a stroke that counts as thin
  constexpr int kMinArea = 96;  // coverage a thin crossing needs before it is kept
  const int w = coverage.width();
  const int h = coverage.height();
  const auto at = [&](int x, int y) { return static_cast<int>(coverage.constScanLine(y)[x]); };
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) ink[static_cast<std::size_t>(y) * w + x] = at(x, y) >= 128 ? 255 : 0;
  }
  const std::vector<std::uint8_t> half = ink;
  // One line of pixels (a row or a column): each short run of covered pixels without ink gets one.
  const auto keep = [&](int n, auto pixel) {
    for (int i = 0; i < n;) {
      if (at(pixel(i).x(), pixel(i).y()) == 0) {
        ++i;
        continue;
      }
      int end = i;
      int sum = 0;
      int best = i;
      bool inked = false;
      for (; end < n && at(pixel(end).x(), pixel(end).y()) > 0; ++end) {
        const QPoint p = pixel(end);
        sum += at(p.x(), p.y());
        if (at(p.x(), p.y()) > at(pixel(best).x(), pixel(best).y())) best = end;
        inked = inked || half[static_cast<std::size_t>(p.y()) * w + p.x()] != 0;
      }
      if (!inked && end - i <= kThinRun && sum >= kMinArea) {
        ink[static_cast<std::size_t>(pixel(best).y()) * w + pixel(best).x()] = 255;
      }
      i = end;
    }
  };
  for (int y = 0; y < h; ++y) keep(w, [y](int i) { return QPoint(i, y); });
  for (int x = 0; x < w; ++x) keep(h, [x](int i) { return QPoint(x, i); });
  return ink;
}

class CQtFont final : public CHostFont {
 public:
  CQtFont(const TFontRequest& request, const QRawFont& raw, bool vertical)
      : request_(request), raw_(raw), vertical_(vertical) {
    if (vertical_) {
      hb_face_t* face = hb_face_create_for_tables(ReferenceTable, &raw_, nullptr);
      hbFont_ = hb_font_create(face);
      hb_face_destroy(face);
    }
  }
  ~CQtFont() override {
    if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
  }
  CQtFont(const CQtFont&) = delete;
  CQtFont& operator=(const CQtFont&) = delete;

  std::int32_t CellHeight() const override {
    return static_cast<std::int32_t>(std::ceil(raw_.ascent() + raw_.descent() - 0.01));
  }

  std::int32_t Advance(char32_t ch) const override {
    if (vertical_ && IsFullWidth(ch)) return static_cast<std::int32_t>(std::lround(raw_.pixelSize()));
    const QRawFont& font = FontFor(ch);
    const quint32 glyph = GlyphOf(font, ch);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
    return advances.isEmpty() ? 0 : static_cast<std::int32_t>(std::lround(advances[0].x()));
  }

  void DrawChar(TGlyphCanvas& canvas, char32_t ch, std::int32_t x, std::int32_t y) const override {
    if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
    const double em = raw_.pixelSize();
    const double baseline = y + raw_.ascent();
    QPainterPath path;
    if (vertical_ && IsFullWidth(ch)) {
      const double cx = x + em / 2;
      const double cy = baseline + kIdeographicDescent * em - em / 2;
      QTransform turn;
      turn.translate(cx, cy);
      turn.rotate(-90);
      turn.translate(-em / 2, em / 2 - kIdeographicDescent * em);
      const QRawFont& font = FontFor(ch);
      path = turn.map(font.pathForGlyph(&font == &raw_ ? VerticalGlyphOf(ch) : GlyphOf(font, ch)));
    } else {
      const QRawFont& font = FontFor(ch);
      path = font.pathForGlyph(GlyphOf(font, ch));
      path.translate(x, baseline);
    }
    const double advance = Advance(ch);
    if (request_.underline) {
      const double thickness = std::max(1.0, raw_.lineThickness());
      path.addRect(x, baseline + raw_.underlinePosition(), advance, thickness);
    }
    if (request_.strikeOut) {
      const double thickness = std::max(1.0, raw_.lineThickness());
      path.addRect(x, baseline - raw_.xHeight() / 2 - thickness / 2, advance, thickness);
    }
    path.setFillRule(Qt::WindingFill);
    Paint(canvas, path);
  }

 private:
  static quint32 GlyphOf(const QRawFont& font, char32_t ch) {
    const char32_t text[1] = {ch};
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(text, 1));
    return glyphs.isEmpty() ? 0 : glyphs[0];
  }

  // A character the face lacks comes from the Japanese face of this desktop, as the lettering the
  // artist typed would otherwise vanish; the face's own metrics still lay the line out.
  const QRawFont& FontFor(char32_t ch) const {
    if (raw_.supportsCharacter(static_cast<quint32>(ch))) return raw_;
    if (!fallbackTried_) {
      fallbackTried_ = true;
      const QString family = ResolveFamily(QString());
      if (!family.isEmpty() && family != raw_.familyName()) {
        QFont font(family);
        font.setBold(request_.bold);
        font.setItalic(request_.italic);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(raw_.pixelSize()))));
        fallback_ = QRawFont::fromFont(font);
        if (fallback_.isValid()) fallback_.setPixelSize(raw_.pixelSize());
      }
    }
    return fallback_.isValid() && fallback_.supportsCharacter(static_cast<quint32>(ch)) ? fallback_ : raw_;
  }

  // The glyph that top-to-bottom shaping chooses: the vertical form where the face has one.
  quint32 VerticalGlyphOf(char32_t ch) const {
    if (hbFont_ == nullptr) return GlyphOf(raw_, ch);
    hb_buffer_t* buffer = hb_buffer_create();
    const std::uint32_t text[1] = {static_cast<std::uint32_t>(ch)};
    hb_buffer_add_utf32(buffer, text, 1, 0, 1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(hbFont_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const quint32 glyph = count > 0 && info[0].codepoint != 0 ? info[0].codepoint : GlyphOf(raw_, ch);
    hb_buffer_destroy(buffer);
    return glyph;
  }

  // Coverage merges by maximum, so that overlapping cells never darken each other's edges.
  void Paint(TGlyphCanvas& canvas, const QPainterPath& path) const {
    const QRect bounds =
        path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(0, 0, canvas.width, canvas.height);
    if (bounds.isEmpty()) return;
    QImage patch(bounds.size(), QImage::Format_Grayscale8);
    patch.fill(0);
    {
      QPainter painter(&patch);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.translate(-bounds.x(), -bounds.y());
      painter.fillPath(path, Qt::white);
    }
    const std::vector<std::uint8_t> ink = request_.antialias ? std::vector<std::uint8_t>() : InkOf(patch);
    for (int row = 0; row < bounds.height(); ++row) {
      const uchar* from = patch.constScanLine(row);
      std::uint8_t* to =
          canvas.pixels + static_cast<std::int64_t>(bounds.y() + row) * canvas.stride + bounds.x();
      for (int col = 0; col < bounds.width(); ++col) {
        const std::uint8_t value =
            request_.antialias ? from[col] : ink[static_cast<std::size_t>(row) * bounds.width() + col];
        to[col] = std::max(to[col], value);
      }
    }
  }

  TFontRequest request_;
  QRawFont raw_;
  mutable QRawFont fallback_;
  mutable bool fallbackTried_ = false;
  bool vertical_ = false;
  hb_font_t* hbFont_ = nullptr;
};

}  // namespace

CQtGlyphs::~CQtGlyphs() {
  if (&HostGlyphs() == this) InstallHostGlyphs(nullptr);
}

std::vector<TFontFace> CQtGlyphs::ListFaces(bool cjkCharsetsFirst) const {
  std::vector<TFontFace> faces;
  const QStringList families = QFontDatabase::families();
  // A face that writes CJK text has its vertical form right after it, where the artist looking for
  // the face finds both.
  for (const QString& family : families) {
    const std::int32_t charset = CharsetOf(family);
    faces.push_back({FromQString(family), cjkCharsetsFirst ? charset : 0});
    if (charset != 0) faces.push_back({u"@" + FromQString(family), cjkCharsetsFirst ? charset : 0});
  }
  return faces;
}

std::unique_ptr<CHostFont> CQtGlyphs::OpenFont(const TFontRequest& request) const {
  if (request.face.empty()) return nullptr;
  QString family = ToQString(request.face);
  const bool vertical = family.startsWith(QLatin1Char('@'));
  if (vertical) family.remove(0, 1);
  QFont font(ResolveFamily(family));
  font.setBold(request.bold);
  font.setItalic(request.italic);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  const double wanted = std::max(1, request.height);
  font.setPixelSize(static_cast<int>(wanted));
  QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return nullptr;
  if (!request.heightIsEm) {
    // The request names the cell; the em is smaller by the face's ascent and descent.
    const double cell = raw.ascent() + raw.descent();
    if (cell > 0) raw.setPixelSize(wanted * raw.pixelSize() / cell);
  }
  return std::make_unique<CQtFont>(request, raw, vertical);
}

std::unique_ptr<CQtGlyphs> InstallQtGlyphs() {
  auto glyphs = std::make_unique<CQtGlyphs>();
  InstallHostGlyphs(glyphs.get());
  return glyphs;
}

}  // namespace zenk
