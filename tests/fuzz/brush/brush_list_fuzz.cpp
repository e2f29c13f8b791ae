// The brush list ("brush.xml") on hostile content: what a read gives is written back and read again,
// and a file moved aside as damaged is removed so the runs do not fill the folder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/brush/library/brush_xml.h"
#include "fuzz/support/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = frelin_fuzz::ScratchPath("brush.xml");
  frelin_fuzz::WriteScratch(path, data, size);
  std::vector<zenk::CBrushInfo> brushes;
  std::vector<zenk::CBrushListGroup> groups;
  std::int32_t active = 0;
  zenk::TBrushXmlReport report;
  const bool read = zenk::ReadBrushXml(frelin_fuzz::Wide(path), brushes, groups, active, &report);
  if (!report.movedTo.empty()) std::remove(std::string(report.movedTo.begin(), report.movedTo.end()).c_str());
  if (!read) return 0;
  zenk::WriteBrushXml(frelin_fuzz::Wide(path), brushes, groups, active);
  zenk::ReadBrushXml(frelin_fuzz::Wide(path), brushes, groups, active, nullptr);
  return 0;
}
