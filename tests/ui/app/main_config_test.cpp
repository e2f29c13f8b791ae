#include "ui/app/main_config.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/base/time_hash.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

TEST(MainConfig, TheTimeDigestSaltIsASettingThatDefaultsToTheDocumentsOwn) {
  test::TempDir dir;
  const std::u16string folder = Utf8ToWide(dir.Path().generic_string());
  {
    // Without the key the documents' own salt holds, and saving writes it out as it is.
    CMainConfig config;
    ASSERT_TRUE(config.Open(folder));
    config.ReadKeys();
    EXPECT_EQ(GetTimeHashSalt(), DefaultTimeHashSalt());
    ASSERT_TRUE(config.Save());
  }
  const std::u16string file = Utf8ToWide(dir.File("config.xml"));
  CConfigFile store;
  ASSERT_TRUE(store.Load(file));
  std::u16string saved;
  ASSERT_TRUE(store.GetString(kMainSection, "TimeHashSalt", saved));
  EXPECT_EQ(WideToUtf8(saved), DefaultTimeHashSalt());

  // An installation's own salt signs the time stamps from the next start on.
  const std::string before = MakeTimeHash("2026/12/29 13:00:00");
  ASSERT_TRUE(store.SetString(kMainSection, "TimeHashSalt", u"other_salt"));
  ASSERT_TRUE(store.Save(file));
  CMainConfig config;
  ASSERT_TRUE(config.Open(folder));
  config.ReadKeys();
  EXPECT_EQ(GetTimeHashSalt(), "other_salt");
  EXPECT_NE(MakeTimeHash("2026/12/29 13:00:00"), before);
  SetTimeHashSalt(DefaultTimeHashSalt());
}

}  // namespace
}  // namespace zenk
