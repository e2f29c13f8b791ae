// The ".frps" project file and the page links it holds.
#include <tinyxml.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/base/file_system.h"
#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/base/xml_helpers.h"
#include "core/fileio/native/document_reader.h"
#include "core/project/manga_project_view.h"
#include "core/raster/geom/rect.h"

namespace zenk {
namespace {

constexpr const char* kRootName = "Project";
constexpr const char* kPageName = "Page";

// A conversion of one attribute's text into the project; it throws on malformed text.
struct TRootField {
  const char* name;
  std::function<void(CMangaProjectView&, const std::string&)> convert;
};

// Drops the fraction, so "350.7" becomes 350. The range is tested first because casting a double
// that does not fit into an int32 is undefined; the negated test also catches NaN, for which both
// comparisons are false.
std::int32_t TruncateDpi(const std::string& text) {
  const double value = StringToDouble(text);
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;  // read as 600 by SetDpi
  return static_cast<std::int32_t>(value);
}

// The table is built once, on the first call. Its order matters, since a malformed value stops the
// conversion: a bad "unitx" leaves begin, dir, nombre, width and height applied, but skips dpi,
// type and the page-number settings. Each name must match the one that SaveFile writes.
const std::vector<TRootField>& RootFields() {
  static const std::vector<TRootField> fields = {
      {"begin", [](CMangaProjectView& p, const std::string& t) { p.SetBegin(StringToInt(t)); }},
      {"dir", [](CMangaProjectView& p, const std::string& t) { p.SetDir(StringToInt(t)); }},
      {"nombre", [](CMangaProjectView& p, const std::string& t) { p.SetNombre(TextToBool(t, false)); }},
      {"width", [](CMangaProjectView& p, const std::string& t) { p.SetPaperWidth(StringToDouble(t)); }},
      {"height", [](CMangaProjectView& p, const std::string& t) { p.SetPaperHeight(StringToDouble(t)); }},
      {"unitx", [](CMangaProjectView& p, const std::string& t) { p.SetUnitX(StringToInt(t)); }},
      {"unity", [](CMangaProjectView& p, const std::string& t) { p.SetUnitY(StringToInt(t)); }},
      {"dpi", [](CMangaProjectView& p, const std::string& t) { p.SetDpi(TruncateDpi(t)); }},
      {"type", [](CMangaProjectView& p, const std::string& t) { p.SetPaperType(StringToInt(t)); }},
      {"nombreFont",
       [](CMangaProjectView& p, const std::string& t) { p.GetNombreInfo().font = Utf8ToWide(t); }},
      {"nombrePos",
       [](CMangaProjectView& p, const std::string& t) { p.GetNombreInfo().position = StringToInt(t); }},
      {"nombreSize",
       [](CMangaProjectView& p, const std::string& t) { p.GetNombreInfo().size = StringToDouble(t); }},
      {"nombreAdjustX",
       [](CMangaProjectView& p, const std::string& t) { p.GetNombreInfo().adjustX = StringToInt(t); }},
      {"nombreAdjustY",
       [](CMangaProjectView& p, const std::string& t) { p.GetNombreInfo().adjustY = StringToInt(t); }},
      {"nombreEdgeEnabled",
       [](CMangaProjectView& p, const std::string& t) {
         p.GetNombreInfo().edgeEnabled = TextToBool(t, false);
       }},
      {"nombreEdgePixel",
       [](CMangaProjectView& p, const std::string& t) { p.GetNombreInfo().edgePixel = StringToInt(t); }},
  };
  return fields;
}

struct TPageField {
  const char* name;
  std::function<void(CMangaPage&, const std::string&)> convert;
  // Entries that leave this out read their text through XmlGetAttribute. The mere presence of this
  // member is what AttributeText tests for, so renaming it here alone would silently turn the
  // legacy reading off.
  bool legacy = false;  // read in the legacy code page
};

// "filename" is not in this table: ReadFile takes it separately and first, so a malformed override
// cannot cost a page its file.
const std::vector<TPageField>& PageFields() {
  static const std::vector<TPageField> fields = {
      {"spread", [](CMangaPage& p, const std::string& t) { p.spread = TextToBool(t, false); }, true},
      {"nombrePos", [](CMangaPage& p, const std::string& t) { p.nombrePosition = StringToInt(t); }},
      {"nombreAdjustX", [](CMangaPage& p, const std::string& t) { p.nombreAdjustX = StringToInt(t); }},
      {"nombreAdjustY", [](CMangaPage& p, const std::string& t) { p.nombreAdjustY = StringToInt(t); }},
      {"nombreDisabled",
       [](CMangaPage& p, const std::string& t) { p.nombreDisabled = TextToBool(t, false); }},
  };
  return fields;
}

// Serves both field types. TRootField has no member `legacy`, so the requires test is false for it
// and the branch is dropped at compile time; with a plain `if`, the access to that member would
// not compile.
template <class Field>
std::string AttributeText(const TiXmlElement& element, const Field& field) {
  if constexpr (requires { field.legacy; }) {
    if (field.legacy) return XmlGetAttributeAnsi(&element, field.name);
  }
  return XmlGetAttribute(&element, field.name);
}

// Converts the attributes in table order. A missing or empty one is skipped; the first malformed one
// ends the conversion, so it and every later attribute keep their present values.
template <class Target, class Fields>
void ConvertAttributes(const TiXmlElement& element, const Fields& fields, Target& target) {
  for (const auto& field : fields) {
    const std::string text = AttributeText(element, field);
    if (text.empty()) continue;
    try {
      field.convert(target, text);
    } catch (const std::exception&) {
      // Returns instead of going on to the next field. For a page with nombrePos "2" and
      // nombreAdjustX "abc", the position 2 stays, while the adjustments and nombreDisabled keep
      // their defaults. The failing field itself is untouched, as its text is converted before
      // anything is assigned.
      return;
    }
  }
}

void SetText(TiXmlElement& element, const char* name, const std::string& value) {
  element.SetAttribute(name, value.c_str());
}

}  // namespace

// Writes the attributes that RootFields and PageFields read back, so a new setting has to be added
// on both sides. A project without a path cannot be saved and gives false.
bool CMangaProjectView::SaveFile() const {
  if (path_.empty()) return false;
  TiXmlDocument doc;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* root = new TiXmlElement(kRootName);
  // LinkEndChild takes over the pointer and does not copy the element, so `root` stays usable for
  // the attributes and pages added below, and must not be deleted.
  doc.LinkEndChild(root);
  SetText(*root, "begin", IntToText(begin_));
  SetText(*root, "dir", IntToText(dir_));
  SetText(*root, "nombre", BoolToText(nombreOn_));
  SetText(*root, "width", RealToText(paperWidth_));
  SetText(*root, "height", RealToText(paperHeight_));
  SetText(*root, "unitx", IntToText(unitX_));
  SetText(*root, "unity", IntToText(unitY_));
  SetText(*root, "dpi", IntToText(dpi_));
  SetText(*root, "type", IntToText(paperType_));
  XmlSetAttributeWide(root, "nombreFont", nombre_.font);
  SetText(*root, "nombrePos", IntToText(nombre_.position));
  SetText(*root, "nombreSize", RealToText(nombre_.size));
  SetText(*root, "nombreAdjustX", IntToText(nombre_.adjustX));
  SetText(*root, "nombreAdjustY", IntToText(nombre_.adjustY));
  SetText(*root, "nombreEdgeEnabled", BoolToText(nombre_.edgeEnabled));
  SetText(*root, "nombreEdgePixel", IntToText(nombre_.edgePixel));
  // Uncreated pages are written too, with an empty file name. Leaving them out would shift the
  // later pages and change their numbers and partners.
  for (const CMangaPage& page : pages_) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* element = new TiXmlElement(kPageName);
    root->LinkEndChild(element);
    XmlSetAttributeWide(element, "filename", page.fileName);
    SetText(*element, "spread", BoolToText(page.spread));
    SetText(*element, "nombrePos", IntToText(page.nombrePosition));
    SetText(*element, "nombreAdjustX", IntToText(page.nombreAdjustX));
    SetText(*element, "nombreAdjustY", IntToText(page.nombreAdjustY));
    SetText(*element, "nombreDisabled", BoolToText(page.nombreDisabled));
  }
  return XmlSaveFile(doc, path_);
}

bool CMangaProjectView::LoadFile(const std::u16string& path, bool& missingPages) {
  missingPages = false;
  // Reads into a copy that replaces this project only on success, so a failed load leaves the open
  // project as it was. The copy starts with the present settings, and a root attribute that the
  // file lacks keeps them.
  CMangaProjectView read = *this;
  if (!read.ReadFile(path, missingPages)) {
    missingPages = false;
    return false;
  }
  *this = std::move(read);
  return true;
}

bool CMangaProjectView::ReadFile(const std::u16string& path, bool& missingPages) {
  if (path.empty() || !FileExists(path)) return false;
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path)) return false;
  const TiXmlElement* root = doc.FirstChildElement(kRootName);
  if (root == nullptr) return false;
  pages_.clear();
  ConvertAttributes(*root, RootFields(), *this);
  for (const TiXmlElement* e = root->FirstChildElement(kPageName); e != nullptr;
       e = e->NextSiblingElement(kPageName)) {
    // Elements beyond the limit are ignored, and the load still succeeds with the pages read so
    // far.
    if (GetPageCount() >= kMaxPageCount) break;
    // The reference holds only until the next emplace_back, which may move the vector's storage,
    // so it is taken anew for each element.
    CMangaPage& page = pages_.emplace_back();
    page.fileName = XmlGetAttributeWide(e, "filename");
    ConvertAttributes(*e, PageFields(), page);
  }
  // Must come before RefreshAllPages, because page paths are built from the folder of this path.
  SetProjectPath(path);
  selected_ = IsEmpty() ? -1 : 0;
  // These indices and flags refer to the pages of the project open before, so they are dropped
  // along with them.
  hovered = -1;
  dragSource = -1;
  dragging = false;
  pressed = false;
  RefreshAllPages(missingPages);
  return true;
}

// Sets missingPages but never clears it, so one flag gathers the result over all pages in
// RefreshAllPages. An uncreated page is no missing one and is passed over.
void CMangaProjectView::RefreshPage(std::int32_t i, bool& missingPages) {
  CMangaPage* page = GetPage(i);
  if (page == nullptr || !page->IsCreated()) return;
  const std::u16string path = GetPagePath(i);
  // A name with a folder part would leave the project folder, and any other extension would reach a
  // reader that is not a page document's: both count as a missing page file.
  if (!IsAcceptablePageName(page->fileName) || !FileExists(path)) {
    // Without its name the page counts as uncreated but keeps its place in the list and its
    // page-number overrides. The load itself does not fail for it.
    page->fileName.clear();
    missingPages = true;
    return;
  }
  CImage32 thumbnail;
  TDocumentInfo info;
  // Document information and thumbnail are read independently. If only the information can be
  // read, dpi and comic guide are updated while width and height stay; if only the thumbnail can,
  // the picture changes and nothing else does.
  const bool hasInfo = LoadFrpDocumentInfo(path, info);
  if (LoadFrpThumbnail(path, thumbnail)) {
    MakeThumbnail(*page, thumbnail);
    if (hasInfo) {
      page->width = info.width;
      page->height = info.height;
    }
  }
  if (hasInfo) {
    // With no comic guide or with two or more the flag is false, so `comic` counts only while the
    // flag is set.
    page->hasComicGuide = info.comicCount == 1;
    page->comic = info.comic;
    page->dpi = info.dpi;
  }
}

void CMangaProjectView::RefreshAllPages(bool& missingPages) {
  for (std::int32_t i = 0; i < GetPageCount(); ++i) RefreshPage(i, missingPages);
}

void CMangaProjectView::MakeThumbnail(CMangaPage& page, const CImage32& image) const {
  // The unscaled image is kept so that RebuildThumbnails can fit it to another box size without
  // reading the page file again. In that case `image` is this very member, and the line assigns it
  // to itself.
  page.sourceThumbnail = image;
  const std::int32_t box = GetThumbnailBox();
  NRECT fitted;
  FitRectToAspect(box, box, image.GetWidth(), image.GetHeight(), fitted);
  // An empty image, or a fit with a side below one pixel, gives a 1 x 1 thumbnail and no
  // resampling.
  if (fitted.w < 1 || fitted.h < 1 || image.GetWidth() < 1 || image.GetHeight() < 1) {
    page.thumbnail.Resize(1, 1);
    return;
  }
  page.thumbnail.Resize(fitted.w, fitted.h);
  CImage32::ResampleFromAll(page.thumbnail, image, 1, nullptr);
}

void CMangaProjectView::RebuildThumbnails() {
  for (CMangaPage& page : pages_) {
    // Pages that never had a source image keep the thumbnail they have.
    if (page.sourceThumbnail.GetWidth() > 0 && page.sourceThumbnail.GetHeight() > 0) {
      MakeThumbnail(page, page.sourceThumbnail);
    }
  }
}

}  // namespace zenk
