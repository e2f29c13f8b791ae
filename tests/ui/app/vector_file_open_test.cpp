// A vector file opened through the main window's open routine becomes a document of its own: a small
// page at 300 dpi with one vector layer holding the file's objects; a file that does not read is
// refused with a message and opens nothing.
#include <gtest/gtest.h>

#include <QMdiArea>

#include <fstream>
#include <string>

#include "core/base/text_convert.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/vector/manga_vector.h"
#include "core/vector/vector_xml.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"

namespace zenk {
namespace {

class VectorFileOpen : public ::testing::Test {
 protected:
  VectorFileOpen() : main_(Startup()) {}
  ~VectorFileOpen() override {
    for (TMDIChild* child : main_.Children()) child->MarkCloseConfirmed();
    main_.MdiArea().closeAllSubWindows();
  }
  TStartup Startup() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir_.File("settings")) + u"/";
    return startup;
  }

  test::TempDir dir_;
  TMainForm main_;
};

TEST_F(VectorFileOpen, TheObjectsComeBackOnASmallPageWithOneVectorLayer) {
  TMDIChild* source = main_.NewDocument(800, 600, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(source, nullptr);
  main_.RunCommand("ActionLayerAddVector");
  CMangaEngine& engine = source->GetEngine();
  CMangaLayer& layer = *engine.GetActiveLayer();
  ASSERT_TRUE(layer.IsVector());
  CMangaVector& rect = *InsertLayerVector(engine, layer, 0);
  rect.SetRect(40, 50, 200, 100);
  rect.SetColor(0x123456);
  CMangaVector& text = *InsertLayerVector(engine, layer, 1);
  text.SetText(u"hello");
  text.GetBalloon().AddLine(u"hello");
  text.RenderText(text.GetBalloon());
  text.SetPosition(300, 200);
  // Pixels stay out of the file: an image object comes back without its raster.
  CMangaVector& picture = *InsertLayerVector(engine, layer, 2);
  CImageTile8 raster;
  raster.Resize(30, 20);
  picture.SetImageTiles8(VectorKind::Image, raster);
  const std::string path = dir_.File("objects.rvl");
  ASSERT_TRUE(SaveVectorFile(engine.GetWidth(), engine.GetHeight(), layer.GetVectors(), Utf8ToWide(path)));

  frelin_test::CModalAnswers answers({});
  ASSERT_TRUE(main_.OpenFile(Utf8ToWide(path), false));
  EXPECT_TRUE(answers.Texts().isEmpty());
  ASSERT_EQ(main_.Children().size(), 2u);
  TMDIChild* opened = main_.GetActiveChild();
  ASSERT_NE(opened, source);
  const CMangaEngine& doc = opened->GetEngine();
  EXPECT_EQ(doc.GetWidth(), 10);
  EXPECT_EQ(doc.GetHeight(), 10);
  EXPECT_EQ(doc.GetDpi(), 300);
  ASSERT_EQ(doc.GetLayers().GetCount(), 1);
  const CMangaLayer& read = *doc.GetLayers().GetItem(0);
  ASSERT_TRUE(read.IsVector());
  ASSERT_EQ(read.GetVectors().GetCount(), 3);
  const CMangaVector& readRect = *read.GetVectors().GetItem(0);
  EXPECT_EQ(readRect.GetKind(), VectorKind::Rect);
  EXPECT_EQ(readRect.GetColor() & 0xffffffu, 0x123456u);
  EXPECT_EQ(readRect.GetPixelBounds(), rect.GetPixelBounds());
  const CMangaVector& readText = *read.GetVectors().GetItem(1);
  ASSERT_EQ(readText.GetKind(), VectorKind::Text);
  EXPECT_EQ(readText.GetBalloon().GetLine(0), u"hello");
  EXPECT_GT(readText.GetImageWidth(), 0) << "the text is rendered again from its words";
  const CMangaVector& readPicture = *read.GetVectors().GetItem(2);
  EXPECT_EQ(readPicture.GetKind(), VectorKind::None) << "no pixels in the file";
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(VectorFileOpen, AFileThatDoesNotReadIsRefusedAndOpensNothing) {
  const struct {
    const char* name;
    const char* content;
  } kCases[] = {
      {"not_xml.rvl", "this is not xml"},
      {"other_root.rvl", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><LAYER w=\"10\" h=\"10\"/>"},
  };
  for (const auto& item : kCases) {
    SCOPED_TRACE(item.name);
    const std::string path = dir_.File(item.name);
    std::ofstream(path, std::ios::binary) << item.content;
    frelin_test::CModalAnswers answers({QMessageBox::AcceptRole});
    EXPECT_FALSE(main_.OpenFile(Utf8ToWide(path), false));
    EXPECT_EQ(answers.Texts().size(), 1) << "the artist is told";
    EXPECT_TRUE(main_.Children().empty());
  }
}

}  // namespace
}  // namespace zenk
