#include "core/base/xml_helpers.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "core/base/text_convert.h"
#include "support/temp_dir.h"

namespace {

std::u16string Wide(const std::string& utf8) {
  return zenk::Utf8ToWide(utf8);
}

TEST(XmlHelpers, FindsChildrenByNameInDocumentOrder) {
  TiXmlDocument doc;
  ASSERT_TRUE(
      zenk::XmlParse(doc, R"(<Frelin><Layer id="0"/><Snap/><Layer id="1"/><Layer id="2"/></Frelin>)"));
  const TiXmlElement* root = doc.RootElement();
  EXPECT_EQ(zenk::XmlCountChildren(root, "Layer"), 3);
  EXPECT_EQ(zenk::XmlCountChildren(root, "layer"), 0);
  EXPECT_EQ(zenk::XmlGetAttribute(zenk::XmlGetChild(root, "Layer", 2), "id"), "2");
  EXPECT_EQ(zenk::XmlGetChild(root, "Layer", 3), nullptr);
  EXPECT_EQ(zenk::XmlGetChild(root, "Layer", -1), nullptr);
  EXPECT_EQ(zenk::XmlCountChildren(zenk::XmlGetChild(root, "Snap", 0), "Layer"), 0);
  EXPECT_EQ(zenk::XmlCountChildren(nullptr, "Layer"), 0);
  EXPECT_EQ(zenk::XmlGetAttribute(root, "missing"), "");
  EXPECT_EQ(zenk::XmlGetAttributeWide(root, "missing"), u"");
}

TEST(XmlHelpers, WideAttributesSurviveAFileRoundTrip) {
  test::TempDir dir;
  const std::u16string path = Wide(dir.File("names.xml"));
  // Kanji, an emoji (a surrogate pair) and characters that XML must escape.
  const std::u16string name = u"漢字 \U0001F3A8 <&\"'>";
  {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("Frelin");
    doc.LinkEndChild(root);
    zenk::XmlSetAttributeWide(root, "name", u"old");
    zenk::XmlSetAttributeWide(root, "name", name);
    ASSERT_TRUE(zenk::XmlSaveFile(doc, path));
  }
  TiXmlDocument doc;
  ASSERT_TRUE(zenk::XmlLoadFile(doc, path));
  EXPECT_EQ(zenk::XmlGetAttributeWide(doc.RootElement(), "name"), name);
  EXPECT_EQ(zenk::XmlGetAttribute(doc.RootElement(), "name"), zenk::WideToUtf8(name));
}

TEST(XmlHelpers, RefusesNestingDeeperThanTheLimit) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a x='>'>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  TiXmlDocument doc;
  EXPECT_TRUE(zenk::XmlParse(doc, nested(zenk::kXmlMaxDepth)));
  EXPECT_FALSE(zenk::XmlParse(doc, nested(zenk::kXmlMaxDepth + 1)));
  // A million open tags would overflow the parser's stack; it must not even be handed over.
  std::string deep;
  for (int i = 0; i < 1000000; ++i) deep += "<a>";
  EXPECT_FALSE(zenk::XmlParse(doc, deep));
  // Comments, CDATA and self-closing tags do not nest.
  std::string flat = "<r>";
  for (int i = 0; i < 10000; ++i) flat += "<!-- <a> --><![CDATA[<a>]]><b/>";
  EXPECT_TRUE(zenk::XmlParse(doc, flat + "</r>"));
  // A declaration ends at its first '>', so what follows it counts even before a "?>".
  EXPECT_FALSE(zenk::XmlParse(doc, "<?pi >" + nested(zenk::kXmlMaxDepth + 1) + "?>"));
}

TEST(XmlHelpers, MalformedTextFailsCleanly) {
  const std::string cases[] = {
      "",
      "<",
      "<a",
      "<a b='",
      "<a></b>",
      "<!--",
      "<![CDATA[",
      "<?xml",
      std::string("<a>\0</a>", 8),
      "\xEF\xBB\xBF",
      "<a b=\"1\" b=\"2\"/>",
      "text only",
      "<a b=\"\xFF\xFF\xFF\"/>",  // not UTF-8: the parser would step past the end
      "<\xC4\xC4\xC4/>",
  };
  for (const auto& text : cases) {
    TiXmlDocument doc;
    EXPECT_FALSE(zenk::XmlParse(doc, text)) << testing::PrintToString(text);
  }
  TiXmlDocument marked;
  EXPECT_TRUE(zenk::XmlParse(marked, "\xEF\xBB\xBF<VL/>"));  // a byte-order mark is fine
  // Odd but well-formed enough for the parser: it must simply not crash.
  for (const char* text : {"<a>&#xFFFFFFFFFF;</a>", "<a>&#;&#x;&amp</a>", "<a b='&#0;'/>"}) {
    TiXmlDocument doc;
    zenk::XmlParse(doc, text);
  }
}

TEST(XmlHelpers, LoadingAMissingFileFails) {
  test::TempDir dir;
  TiXmlDocument doc;
  EXPECT_FALSE(zenk::XmlLoadFile(doc, Wide(dir.File("none.xml"))));
  EXPECT_FALSE(zenk::XmlLoadFile(doc, static_cast<std::FILE*>(nullptr)));
}

}  // namespace
