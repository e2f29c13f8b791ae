// Page numbers rendered through the desktop's fonts and placed on page documents.
#include <gtest/gtest.h>

#include <memory>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_overlay.h"
#include "core/project/manga_project_view.h"
#include "core/project/nombre_place.h"
#include "core/vector/text/font_list.h"
#include "platform/qt_font_host.h"

using zenk::CMangaProjectView;

namespace {

class NombrePlace : public ::testing::Test {
 protected:
  void SetUp() override {
    glyphs_ = zenk::InstallQtGlyphs();
    fonts_.Enumerate(true);
    ASSERT_GT(fonts_.GetCount(), 0);
    project_.SetPageCount(4);
    // A 600 dpi spread document two 20 cm frames wide with 1 cm between them.
    engine_.Resize(10000, 7000);
    engine_.SetDpi(600);
  }
  void TearDown() override { glyphs_.reset(); }

  zenk::CMangaPage Framed() const {
    zenk::CMangaPage page;
    page.hasComicGuide = true;
    page.comic.outerWidth = 20.0;
    page.comic.outerHeight = 30.0;
    page.comic.spreadOffset = 0.5;
    return page;
  }

  std::unique_ptr<zenk::CQtGlyphs> glyphs_;
  zenk::CFontList fonts_;
  CMangaProjectView project_;
  zenk::CMangaEngine engine_{nullptr, nullptr};
};

}  // namespace

TEST_F(NombrePlace, ASinglePageNumberSitsAtTheFrameAroundTheDocumentCentre) {
  project_.GetNombreInfo().font = u"No such face";  // falls back to the first installed face
  zenk::CMangaPage page = Framed();
  zenk::CImage32 image;
  zenk::TNombreOffset offset;
  ASSERT_TRUE(zenk::RenderNombre(project_, page, fonts_, 600, image, offset, 1));
  EXPECT_GT(image.GetWidth(), 1);
  zenk::PlaceNombre(project_, page, fonts_, engine_, 1);
  ASSERT_EQ(engine_.GetOverlay().GetCount(), 1);
  EXPECT_EQ(engine_.GetOverlay().GetAt(0)->GetX(), 5000 + offset.x);
  EXPECT_EQ(engine_.GetOverlay().GetAt(0)->GetY(), 3500 + offset.y);

  page.nombreDisabled = true;
  EXPECT_FALSE(zenk::RenderNombre(project_, page, fonts_, 600, image, offset, 1));
  EXPECT_EQ(offset.x, 0);
  zenk::PlaceNombre(project_, page, fonts_, engine_, 1);
  EXPECT_EQ(engine_.GetOverlay().GetCount(), 0);
}

TEST_F(NombrePlace, ASpreadShowsBothNumbersEachOnItsOwnHalf) {
  zenk::CMangaPage page = Framed();
  page.spread = true;
  project_.GetNombreInfo().position = 1;  // outside: far from the binding on both halves
  // Index 1 (page 2) is a right page of the row 2|3; its partner index 2 (page 3) lies on the left.
  zenk::CImage32 image;
  zenk::TNombreOffset right, left;
  ASSERT_TRUE(zenk::RenderNombre(project_, page, fonts_, 600, image, right, 1));
  ASSERT_TRUE(zenk::RenderNombre(project_, page, fonts_, 600, image, left, 2));
  zenk::PlaceNombre(project_, page, fonts_, engine_, 1);
  ASSERT_EQ(engine_.GetOverlay().GetCount(), 2);
  const int half = 2362 + 118;  // 10 cm and 0.5 cm at 600 dpi, each truncated
  EXPECT_EQ(engine_.GetOverlay().GetAt(0)->GetX(), 5000 + right.x + half);
  EXPECT_EQ(engine_.GetOverlay().GetAt(1)->GetX(), 5000 + left.x - half);
  EXPECT_EQ(engine_.GetOverlay().GetAt(1)->GetY(), 3500 + left.y);

  // A spread flag on a page without a partner places nothing.
  zenk::PlaceNombre(project_, page, fonts_, engine_, 0);
  EXPECT_EQ(engine_.GetOverlay().GetCount(), 0);
}
