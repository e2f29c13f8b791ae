/*
 * Fills a brush list with default entries in two ways. AppendFactoryBrushes turns the rows of a
 * constant table into brushes, while InstallFactoryScript writes one script to disk and then
 * appends a brush that refers to it by bare file name. Both only add to the end of the caller's
 * list, so anything already in it stays.
 */
#include "core/brush/library/factory_brushes.h"

#include "core/base/file_seek.h"
#include "core/brush/manga_brush.h"

namespace zenk {
namespace {

struct TFactoryBrush {
  std::int32_t nameId;
  BrushType type;
  double size;
  bool pressWidth;
  bool pressTrans;
  double minR;
  bool iriNuki;
  bool softEdge;
};

// The nine brushes of the built-in types; the name id is also the row's place in the list.
constexpr TFactoryBrush kBrushes[] = {
    {0, BrushType::Pen, 15.0, true, false, 0.0, false, false},
    {1, BrushType::Pen, 15.0, true, false, 0.0, true, false},
    {2, BrushType::Pen, 10.0, true, true, 0.3, false, false},
    {3, BrushType::Air, 50.0, true, true, 0.8, false, false},
    {4, BrushType::Wc, 40.0, true, true, 0.7, false, true},
    {5, BrushType::Edge, 20.0, true, false, 0.2, false, false},
    {6, BrushType::Blur, 40.0, true, true, 0.7, false, false},
    {7, BrushType::Finger, 50.0, true, true, 0.0, false, false},
    {8, BrushType::Erase, 8.5, true, true, 0.6, false, false},
};

// The name ids jump from 35 to 37, so an id cannot be worked out from the row's position and has
// to be stored.
constexpr TFactoryScript kScripts[] = {
    {"FRL_BS_BICHU", u"bichu.bs", 30},      {"FRL_BS_FLUFFY", u"fluffy.bs", 31},
    {"FRL_BS_KAKEAMI", u"kakeami.bs", 32},  {"FRL_BS_MARKER", u"marker.bs", 33},
    {"FRL_BS_OSAGE", u"osage.bs", 34},      {"FRL_BS_POLKADOT", u"polka-dot.bs", 35},
    {"FRL_BS_SYMMROT", u"symm_rot.bs", 37}, {"FRL_BS_SYMMROT2", u"symm_rot2.bs", 38},
    {"FRL_BS_SYMMX", u"symm_x.bs", 39},     {"FRL_BS_THORN", u"thorn.bs", 40},
};

}  // namespace

std::span<const TFactoryScript> FactoryScripts() {
  return kScripts;
}

void AppendFactoryBrushes(std::vector<CBrushInfo>& brushes, const TBrushText& text) {
  for (const TFactoryBrush& row : kBrushes) {
    CBrushInfo& info = brushes.emplace_back();
    info.SetBasics(row.size, row.pressWidth, row.pressTrans, row.minR);
    info.SetType(static_cast<std::int32_t>(row.type));
    info.name = text(row.nameId);
    info.alpha = 1.0;
    info.control = 1.0;
    info.group = -1;
    // Only a true value is written; the other rows keep what the setup calls above left in the
    // field.
    if (row.iriNuki) info.iriNuki = true;
    if (info.HasSoftEdgeOption()) info.softEdge = row.softEdge;
  }
}

bool InstallFactoryScript(std::vector<CBrushInfo>& brushes, const std::u16string& scriptFolder,
                          std::u16string_view file, const std::u16string& displayName,
                          std::string_view source) {
  if (source.empty()) return false;
  CFileSeek out;
  if (!out.OpenWrite(scriptFolder + std::u16string(file))) return false;
  // The script counts as written only once Close has succeeded too. The brush is appended after
  // this point, so a failure leaves the list untouched.
  if (!out.Write(source.data(), static_cast<std::int64_t>(source.size())) || !out.Close()) {
    out.Abandon();
    return false;
  }
  CBrushInfo& info = brushes.emplace_back();
  // Starting values; LoadScriptInfo below is asked to reset defaults and takes the size from the
  // script.
  info.SetBasics(15.0, true, false, 0.0);
  info.SetTypeProgram();
  info.alpha = 1.0;
  info.name = displayName;
  info.scriptFile = std::u16string(file);
  // The script is found by its bare name in the script folder, which must be the one written to.
  const std::u16string folder = GetScriptFolder();
  SetScriptFolder(scriptFolder);
  LoadScriptInfo(info, true);
  // The script folder is a process-wide setting, so the previous one is put back for other users
  // of bare script names.
  SetScriptFolder(folder);
  return true;
}

}  // namespace zenk
