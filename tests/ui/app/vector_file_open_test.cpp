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
#include "core/vector/scene3d/objects3d_list.h"
#include "core/vector/scene3d/scene3d.h"
#include "core/vector/text/text_balloon.h"
#include "core/vector/vector_xml.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"

namespace zenk {
namespace {

// Opens vector files through the main window's OpenFile() and inspects the document that results.
// One test saves a layer and reads it back, one reads a hand-written file, and one feeds in
// content that has to be refused. The window starts without documents, so the number of children
// shows whether a call opened something. A CModalAnswers object is set up before each OpenFile()
// call and collects the message texts, which tells a silent success from a reported refusal.
class VectorFileOpen : public ::testing::Test {
 protected:
  VectorFileOpen() : main_(Startup()) {}
  ~VectorFileOpen() override {
    // Each child is marked before the windows are closed, since closing is when the mark counts.
    for (TMDIChild* child : main_.Children()) child->MarkCloseConfirmed();
    main_.MdiArea().closeAllSubWindows();
  }
  TStartup Startup() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir_.File("settings")) + u"/";
    return startup;
  }

  // Declared before main_ because Startup() takes the settings folder from it while main_ is being
  // initialised; the reverse order would read an unbuilt object.
  test::TempDir dir_;
  TMainForm main_;
};

TEST_F(VectorFileOpen, TheObjectsComeBackOnASmallPageWithOneVectorLayer) {
  // The source page differs from the expected one in width, height and resolution, so those checks
  // cannot pass by looking at the wrong document.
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
  // The line goes into the object's own balloon and is then rendered from it. The balloon's line
  // is what the test looks for after reading.
  text.GetBalloon().AddLine(u"hello");
  text.RenderText(text.GetBalloon());
  text.SetPosition(300, 200);
  // Pixels stay out of the file: an image object comes back without its raster.
  CMangaVector& picture = *InsertLayerVector(engine, layer, 2);
  // The raster is given a size but no content, which is enough here: the object only has to be an
  // image when it is saved.
  CImageTile8 raster;
  raster.Resize(30, 20);
  picture.SetImageTiles8(VectorKind::Image, raster);
  const std::string path = dir_.File("objects.rvl");
  ASSERT_TRUE(SaveVectorFile(engine.GetWidth(), engine.GetHeight(), layer.GetVectors(), Utf8ToWide(path)));

  // No answers are prepared because no message is expected; the empty text list below confirms
  // that none came.
  frelin_test::CModalAnswers answers({});
  ASSERT_TRUE(main_.OpenFile(Utf8ToWide(path), false));
  EXPECT_TRUE(answers.Texts().isEmpty());
  // The source stays open, so a successful open makes two documents, and the active one must be
  // the new one.
  ASSERT_EQ(main_.Children().size(), 2u);
  TMDIChild* opened = main_.GetActiveChild();
  ASSERT_NE(opened, source);
  const CMangaEngine& doc = opened->GetEngine();
  // The page is 10 by 10 although 800 by 600 was passed to the save: the size does not follow the
  // source document.
  EXPECT_EQ(doc.GetWidth(), 10);
  EXPECT_EQ(doc.GetHeight(), 10);
  EXPECT_EQ(doc.GetDpi(), 300);
  ASSERT_EQ(doc.GetLayers().GetCount(), 1);
  const CMangaLayer& read = *doc.GetLayers().GetItem(0);
  ASSERT_TRUE(read.IsVector());
  ASSERT_EQ(read.GetVectors().GetCount(), 3);
  const CMangaVector& readRect = *read.GetVectors().GetItem(0);
  EXPECT_EQ(readRect.GetKind(), VectorKind::Rect);
  // The mask leaves out the top byte, so only the 0x123456 that was set is compared.
  EXPECT_EQ(readRect.GetColor() & 0xffffffu, 0x123456u);
  // The source document is still open, so its live object serves as the expected value.
  EXPECT_EQ(readRect.GetPixelBounds(), rect.GetPixelBounds());
  const CMangaVector& readText = *read.GetVectors().GetItem(1);
  ASSERT_EQ(readText.GetKind(), VectorKind::Text);
  EXPECT_EQ(readText.GetBalloon().GetLine(0), u"hello");
  EXPECT_GT(readText.GetImageWidth(), 0) << "the text is rendered again from its words";
  const CMangaVector& readPicture = *read.GetVectors().GetItem(2);
  // The picture still takes its place as the third object; it loses its kind, not its entry, so
  // the indexes of other objects do not shift.
  EXPECT_EQ(readPicture.GetKind(), VectorKind::None) << "no pixels in the file";
  EXPECT_FALSE(doc.IsModified());
}

// A file written by hand, with every element and attribute the format names, opens whole; the forms
// that no writer produces ("rot", "align" "right", a camera without "rz") read as the format says.
TEST_F(VectorFileOpen, AHandWrittenFileWithEveryElementOpensWhole) {
  // The root's w="999" and h="oops" are part of the test: an unreadable page size there does not
  // stop the file from opening.
  const std::string path = dir_.File("hand.rvl");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // OpenFile() reads the path. The raw literal ends at the first closing parenthesis followed by a
  // quote, so that pair must not occur in the XML.
  std::ofstream(path, std::ios::binary) << R"(<?xml version="1.0" encoding="UTF-8" ?>
<VL w="999" h="oops">
  <S aa="true" name="pen" visible="false" alpha="300" r="6" m="0.25" a="12" p="10,20,1,30,40.5,0.5"/>
  <S c="00ff00" aa="yes" name="box" alpha="128" type="rect" x="5" y="6" w="70" h="80" round="true" roundRate="0.25"/>
  <S name="round" type="ellipse" x="1" y="2" w="30" h="40" rot="0.5"/>
  <S name="edge" type="frect" r="3" x="100" y="10" w="-50" h="20"/>
  <S name="star" type="poly" oddEven="true" p="0,0,50,0,25,40"/>
  <S name="panel" type="frame" r="4" p="0,0,100,0,100,100,0,100"/>
  <S name="speed" type="line" r="2" p="0,0,10.5,20.25"/>
  <S name="photo" type="img" x="7" y="8" width="30" height="20" bpp="32" dpi="350" zoomx="2" zoomy="1" repeatx="3" repeaty="1" bin="nothing"/>
  <S c="123456" aa="false" name="ignored" type="text" font="NoSuchFaceAnywhere" unit="pixel" cs="40" lm="-5" cm="2" column="true" bold="true" align="right" edgePixel="3" edgeColor="ff0000" rotRad="0.25" ofsx="60" ofsy="70" width="1" height="1" bpp="1">
    <Line text="こんにちは"/><Line/><Line text="two"/>
  </S>
  <S name="guide" type="comic" innerWidth="18" innerHeight="25.7" outerWidth="22" outerHeight="30.5" cutSize="0.5" open="true" openOffset="1.5"/>
  <S name="scene" type="3d" x="0" y="0" w="320" h="240" culling="true" shadowing="false">
    <ObjectCount camera="2" box="3" plane="1" roof="4" stairway="5"/>
    <Camera ax="1" ay="2" az="3" distance="400" rx="-0.5" ry="0.25" angle="60"/>
    <Objects>
      <Object type="plane_xz" x="300" z="200" stage="true" px="0" py="0" pz="0" rx="0" ry="0" rz="0" divlong="1" divshort="1" name="stage" visible="true" color="D0D0D0" billboard="false"/>
      <Object type="camera" ax="0" ay="10" az="0" distance="250" rx="-0.1" ry="0.2" angle="45" defaultCamera="true" name="cam" visible="true" color="000000" billboard="false"/>
      <Object type="box" x="100" y="50" z="30" px="10" py="0" pz="-20" rx="0" ry="0.5" rz="0" divlong="2" divshort="3" name="crate" visible="false" color="40FF40" billboard="true"/>
      <Object type="roof" x="100" y="20" z="30" m="0" px="0" py="50" pz="0" rx="0" ry="0" rz="0" divlong="1" divshort="1" name="roof" visible="true" color="FF0000" billboard="false"/>
      <Object type="stairway" x="100" y="20" z="20" n="4" px="0" py="0" pz="0" rx="0" ry="0" rz="0" divlong="1" divshort="1" name="steps" visible="true" color="0000FF" billboard="false"/>
      <Object type="obj" x="15" y="30" z="7.5" px="0" py="0" pz="0" rx="0" ry="0" rz="0" divlong="1" divshort="1" name="tower.obj" visible="true" color="808080" billboard="false">
        <Vertices><Vertex x="0" y="0" z="0"/><Vertex x="10" y="0" z="0"/><Vertex x="10" y="20" z="5"/><Vertex x="0" y="20" z="5"/></Vertices>
        <Mesh><Face num="3" idx0="0" idx1="1" idx2="2"/><Face num="4" idx0="0" idx1="1" idx2="2" idx3="3"/><Face num="5" idx0="0" idx1="1" idx2="2"/></Mesh>
      </Object>
    </Objects>
  </S>
</VL>
)";
  frelin_test::CModalAnswers answers({});
  ASSERT_TRUE(main_.OpenFile(Utf8ToWide(path), false));
  EXPECT_TRUE(answers.Texts().isEmpty());
  CMangaLayer& layer = *main_.GetActiveChild()->GetEngine().GetLayers().GetItem(0);
  CMangaVectors& objects = layer.GetVectors();
  // One object for each S element directly under the root, in file order; the indexes below depend
  // on that order.
  ASSERT_EQ(objects.GetCount(), 11);

  const CMangaVector& stroke = *objects.GetItem(0);
  EXPECT_EQ(stroke.GetKind(), VectorKind::Stroke);
  EXPECT_TRUE(stroke.GetProp().antialias);
  EXPECT_FALSE(stroke.GetProp().visible);
  // 300 does not fit in a byte and wraps rather than being clamped: 300 - 256 = 44.
  EXPECT_EQ(stroke.GetProp().alpha, 44) << "the opacity is held in a byte";
  EXPECT_EQ(stroke.GetProp().lineWidth, 6);
  EXPECT_EQ(stroke.GetProp().minWidthRatio, 0.25);
  // A stroke's p list is read in threes, x, y and pressure, so six numbers make two points.
  ASSERT_EQ(stroke.GetStrokePoints().size(), 2u);
  EXPECT_EQ(stroke.GetStrokePoints()[1].x, 30);
  EXPECT_EQ(stroke.GetStrokePoints()[1].y, 40.5);
  EXPECT_EQ(stroke.GetStrokePoints()[1].pressure, 0.5);

  const CMangaVector& rect = *objects.GetItem(1);
  EXPECT_EQ(rect.GetKind(), VectorKind::Rect);
  // The file gives six hex digits; the top byte is filled with ff, which makes the colour opaque.
  EXPECT_EQ(rect.GetColor(), 0xff00ff00u);
  EXPECT_FALSE(rect.GetProp().antialias) << "only \"true\" smooths";
  EXPECT_EQ(rect.GetProp().alpha, 128);
  EXPECT_EQ(rect.GetRect(), (NRECT{5, 6, 70, 80}));
  EXPECT_TRUE(rect.GetProp().round);
  EXPECT_EQ(rect.GetProp().roundRate, 0.25);
  EXPECT_EQ(objects.GetItem(2)->GetKind(), VectorKind::Ellipse);
  // The rot attribute leaves the rectangle as written.
  EXPECT_EQ(objects.GetItem(2)->GetRect(), (NRECT{1, 2, 30, 40}));
  const CMangaVector& frect = *objects.GetItem(3);
  EXPECT_EQ(frect.GetKind(), VectorKind::FrameRect);
  // The right edge at 100 becomes the left one: x = 100 - 50 = 50, with width 50.
  EXPECT_EQ(frect.GetRect(), (NRECT{50, 10, 50, 20})) << "a negative width moves the left edge";
  EXPECT_EQ(frect.GetProp().lineWidth, 3);
  const CMangaVector& poly = *objects.GetItem(4);
  EXPECT_EQ(poly.GetKind(), VectorKind::Polygon);
  EXPECT_TRUE(poly.GetProp().evenOdd);
  // Here p is read in pairs, unlike the stroke's triples: six numbers make three corners.
  EXPECT_EQ(poly.GetPoints().size(), 3u);
  EXPECT_EQ(objects.GetItem(5)->GetKind(), VectorKind::Frame);
  EXPECT_EQ(objects.GetItem(5)->GetPoints().size(), 4u);
  EXPECT_EQ(objects.GetItem(5)->GetProp().lineWidth, 4);
  const CMangaVector& line = *objects.GetItem(6);
  EXPECT_EQ(line.GetKind(), VectorKind::Line);
  ASSERT_EQ(line.GetPoints().size(), 2u);
  EXPECT_EQ(line.GetPoints()[1].y, 20.25);
  EXPECT_EQ(objects.GetItem(7)->GetKind(), VectorKind::None) << "no pixels travel in the file";
  // The object has no kind, yet its other attributes are still read, here dpi="350".
  EXPECT_EQ(objects.GetItem(7)->GetProp().resolution, 350);

  const CMangaVector& text = *objects.GetItem(8);
  ASSERT_EQ(text.GetKind(), VectorKind::Text);
  // The element says name="ignored", and the first line's text wins over it.
  EXPECT_EQ(text.GetName(), u"こんにちは") << "a text is named after its first line";
  const CTextBalloon& block = text.GetBalloon();
  EXPECT_EQ(block.GetFont(), u"NoSuchFaceAnywhere");
  EXPECT_EQ(block.GetCharset(), 0) << "a face the desktop lacks has no character set";
  // unit="pixel" is held as 1.
  EXPECT_EQ(block.GetUnit(), 1);
  EXPECT_EQ(block.GetSize(), 40);
  EXPECT_EQ(block.GetLineMargin(), -5);
  EXPECT_EQ(block.GetCharMargin(), 2);
  EXPECT_TRUE(block.GetColumn());
  EXPECT_TRUE(block.GetBold());
  EXPECT_EQ(block.GetAlign(), 2) << "\"right\" reads as the end";
  EXPECT_EQ(block.GetEdgePixel(), 3);
  EXPECT_EQ(block.GetEdgeColor(), 0xffff0000u);
  EXPECT_EQ(block.GetRotation(), 0.25);
  // The bare Line element counts as an empty line in the middle, so it must not be skipped.
  ASSERT_EQ(block.GetLineCount(), 3);
  EXPECT_EQ(block.GetLine(1), u"");
  // A text takes its position from ofsx and ofsy, where the other shapes use x and y.
  EXPECT_EQ(text.GetRect().x, 60);
  EXPECT_EQ(text.GetRect().y, 70);
  EXPECT_GT(text.GetImageWidth(), 1) << "rendered again from its words, not from the size in the file";

  const TMangaComicTemplate& guide = objects.GetItem(9)->GetProp().comic;
  EXPECT_EQ(objects.GetItem(9)->GetKind(), VectorKind::ComicGuide);
  // Exact comparison works because the value read must be the same double as the literal. In this
  // element cutSize feeds bleed, open feeds spread and openOffset feeds spreadOffset.
  EXPECT_EQ(guide.innerHeight, 25.7);
  EXPECT_EQ(guide.outerWidth, 22);
  EXPECT_EQ(guide.bleed, 0.5);
  EXPECT_TRUE(guide.spread);
  EXPECT_EQ(guide.spreadOffset, 1.5);

  CMangaVector& scene = *objects.GetItem(10);
  ASSERT_EQ(scene.GetKind(), VectorKind::Perspective3D);
  EXPECT_EQ(scene.GetName(), u"scene");
  EXPECT_EQ(scene.GetRect(), (NRECT{0, 0, 320, 240}));
  EXPECT_TRUE(scene.GetScene3D().GetCulling());
  EXPECT_FALSE(scene.GetScene3D().GetShadowing());
  const TCamera3D& camera = scene.GetScene3D().GetCamera();
  EXPECT_EQ(camera.distance, 400);
  EXPECT_EQ(camera.angle, 60);
  // The scene's Camera element has rx and ry but no rz, and reading it must not fail for that.
  EXPECT_EQ(camera.rz, 0) << "a camera without a roll keeps the one it had";
  EXPECT_NE(camera.eye.z, 0) << "the eye follows the read angles";
  const CObjects3DList& list = *scene.GetObjects3D();
  // The counters come from the ObjectCount element, not from counting the list: it holds one roof
  // and one stairway, while the counters say 4 and 5.
  EXPECT_EQ(list.counters.roof, 4);
  EXPECT_EQ(list.counters.stairway, 5);
  ASSERT_EQ(list.GetCount(), 6);
  EXPECT_TRUE(list.GetItem(0)->IsStage());
  EXPECT_EQ(list.GetItem(0)->GetPlaneParams().x, 300);
  EXPECT_EQ(list.GetItem(0)->GetVertices().GetCount(), 4);
  const CObject3D& cam = *list.GetItem(1);
  EXPECT_EQ(cam.GetKind(), Object3DKind::Camera);
  EXPECT_TRUE(cam.GetCameraParams().defaultCamera);
  EXPECT_EQ(cam.GetCameraParams().distance, 250);
  const CObject3D& crate = *list.GetItem(2);
  EXPECT_EQ(crate.GetKind(), Object3DKind::Box);
  EXPECT_EQ(crate.GetBoxParams().y, 50);
  // z and pz are separate values: the box is 30 deep and stands at -20.
  EXPECT_EQ(crate.position.z, -20);
  EXPECT_EQ(crate.ry, 0.5);
  EXPECT_EQ(crate.divshort, 3);
  EXPECT_FALSE(crate.GetVisible());
  EXPECT_TRUE(crate.billboard);
  EXPECT_EQ(crate.GetColor(), 0xff40ff40u);
  EXPECT_EQ(crate.name, u"crate");
  EXPECT_EQ(list.GetItem(3)->GetKind(), Object3DKind::Roof);
  EXPECT_EQ(list.GetItem(3)->GetVertices().GetCount(), 6);
  EXPECT_EQ(list.GetItem(4)->GetKind(), Object3DKind::Stairway);
  // n="4" gives four steps, and 4 * 8 = 32 corners.
  EXPECT_EQ(list.GetItem(4)->GetVertices().GetCount(), 32) << "eight corners a step";
  const CObject3D& model = *list.GetItem(5);
  EXPECT_EQ(model.GetKind(), Object3DKind::Model);
  EXPECT_EQ(model.GetVertices().GetCount(), 4);
  // The faces have 3, 4 and 5 corners. The last one is left out without the file being refused, so
  // two remain.
  EXPECT_EQ(model.GetMesh().GetCount(), 2) << "a face of five corners adds nothing";
  // The size is taken from the y attribute, 30, and is not measured from the vertices, which reach
  // only 20.
  EXPECT_EQ(model.GetModelParams().sizeY, 30);
  // Nothing in the file names an active object; after reading it is the last of the six.
  EXPECT_EQ(list.GetActiveIndex(), 5);
}

TEST_F(VectorFileOpen, AFileThatDoesNotReadIsRefusedAndOpensNothing) {
  // The cases fail at different depths: no XML at all, a well-formed file with another root, an
  // empty file, a tag cut off in the middle, and a letter in a point list. The last one begins
  // with a valid ellipse, which shows that a file is refused as a whole and not opened with the
  // objects read so far.
  const struct {
    const char* name;
    const char* content;
  } kCases[] = {
      {"not_xml.rvl", "this is not xml"},
      {"other_root.rvl", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><LAYER w=\"10\" h=\"10\"/>"},
      {"empty.rvl", ""},
      {"cut.rvl", "<?xml version=\"1.0\" ?><VL><S type=\"rect\" x=\"1\""},
      {"bad_number.rvl",
       "<VL><S type=\"ellipse\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/><S type=\"line\" p=\"1,2,x,4\"/></VL>"},
  };
  for (const auto& item : kCases) {
    // Adds the file name to a failure message, since all cases share the same checks.
    SCOPED_TRACE(item.name);
    const std::string path = dir_.File(item.name);
    std::ofstream(path, std::ios::binary) << item.content;
    // Built anew for each case, so the text count starts at zero and there is one answer ready for
    // the one message expected.
    frelin_test::CModalAnswers answers({QMessageBox::AcceptRole});
    EXPECT_FALSE(main_.OpenFile(Utf8ToWide(path), false));
    EXPECT_EQ(answers.Texts().size(), 1) << "the artist is told";
    // Nothing was open before the loop, so an empty list means that neither this case nor an
    // earlier one left a document behind.
    EXPECT_TRUE(main_.Children().empty());
  }
}

}  // namespace
}  // namespace zenk
