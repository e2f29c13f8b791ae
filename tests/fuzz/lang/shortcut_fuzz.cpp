// The key-binding table on hostile "shortcut.xml" files: a read must leave a table that every query
// and the writer still handle.
#include <cstdint>
#include <string>
#include <vector>

#include "core/lang/shortcut_table.h"
#include "fuzz/support/fuzz_file.h"
#include "support/shortcut_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = frelin_fuzz::ScratchPath("shortcut.xml");
  static const std::string back = frelin_fuzz::ScratchPath("shortcut-back.xml");
  frelin_fuzz::WriteScratch(path, data, size);
  zenk::CFrelinShortcut table;
  if (!table.ReadXml(frelin_fuzz::Wide(path))) return 0;
  std::vector<zenk::CShortcutPattern> all;
  table.CollectCategory(u"", all);
  table.CollectCategory(u"File", all);
  for (const zenk::CShortcutPattern& pattern : all) {
    zenk::CShortcutPattern twin = pattern;
    table.FindDuplicate(pattern, twin);
  }
  BindingTextOf(table, u"FileSave");
  table.WriteXml(frelin_fuzz::Wide(back));
  zenk::CFrelinShortcut again;
  again.ReadXml(frelin_fuzz::Wide(back));
  return 0;
}
