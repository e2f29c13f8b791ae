// The settings store on hostile "config.xml" files: loading and every typed getter must survive any
// input, and a file moved aside as unreadable is removed again so the runs do not fill the folder.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/base/config_file.h"
#include "fuzz/support/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = frelin_fuzz::ScratchPath("config.xml");
  frelin_fuzz::WriteScratch(path, data, size);
  zenk::CConfigFile config;
  config.Load(frelin_fuzz::Wide(path));
  if (!config.GetMovedAsidePath().empty()) {
    const std::u16string& moved = config.GetMovedAsidePath();
    std::remove(std::string(moved.begin(), moved.end()).c_str());
    return 0;
  }
  // The sections and keys that the seeds carry, read as every type.
  for (const char* section : {"MainWindow", "Option", "Brush", "a"}) {
    for (const char* key : {"Left", "Visible", "Name", "Zoom", "b"}) {
      std::int32_t number = 0;
      bool flag = false;
      double real = 0;
      std::u16string text;
      config.GetInt(section, key, number);
      config.GetBool(section, key, flag);
      config.GetReal(section, key, real);
      config.GetString(section, key, text);
    }
  }
  config.SetInt("Fuzz", "Key", 1);
  config.Save(frelin_fuzz::Wide(path));
  return 0;
}
