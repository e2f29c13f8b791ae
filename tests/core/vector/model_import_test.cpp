/*
 * Feeds OBJ and MQO text to the two parsers, and small files to AddModelFromFile, and checks the
 * vertices, faces and sizes that come out. Both parsers fill a CVertices3D and a CMesh3D passed
 * in, with face indices counted from 0. Some bad input makes a parser return false, while some
 * unusable OBJ faces are merely skipped. A stored face must refer to existing vertices, even after
 * damaged input.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/base/text_convert.h"
#include "core/vector/scene3d/model_import.h"
#include "support/temp_dir.h"

namespace zenk {
namespace {

std::vector<std::vector<int>> Faces(const CMesh3D& mesh) {
  std::vector<std::vector<int>> out;
  for (int i = 0; i < mesh.GetCount(); ++i) {
    const CFace3D* f = mesh.GetFace(i);
    // Copies only the first count entries, so a triangle compares as three indices whatever else
    // the array holds.
    out.emplace_back(f->index, f->index + f->count);
  }
  return out;
}

constexpr const char* kObjVertices = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\n";

TEST(ModelImport, ObjFacesTakeTheIndexBeforeTheSlash) {
  struct Case {
    const char* face;
    std::vector<std::vector<int>> expected;
  };
  // OBJ counts from 1, so 1 2 3 becomes 0 1 2. Faces with two or five corners, index 0, or index 9
  // with five vertices are dropped, yet parsing succeeds and goes on to the next line.
  const Case cases[] = {
      {"f 1/1/1 2/2/2 3/3/3", {{0, 1, 2}}},
      {"f 1//4 2//5 3//6 4//7", {{0, 1, 2, 3}}},
      {"f 1 2 3 4 5", {}},
      {"f 1 2 9", {}},
      {"f 0 1 2", {}},
      {"f 1 2\r\nf 3 4 5\r", {{2, 3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    CVertices3D v;
    CMesh3D m;
    ASSERT_TRUE(ParseObjModel(std::string(kObjVertices) + c.face + "\n", v, m));
    EXPECT_EQ(v.GetCount(), 5);
    EXPECT_EQ(Faces(m), c.expected);
  }
}

TEST(ModelImport, ObjWithWindowsLineEndsReads) {
  CVertices3D v;
  CMesh3D m;
  ASSERT_TRUE(ParseObjModel("# model\r\nv 0 0 0\r\nv 1.5 0 0\r\nv 0 2 0\r\nvn 0 0 1\r\nf 1 2 3\r\n", v, m));
  // The vn line must not count as a vertex.
  EXPECT_EQ(v.GetCount(), 3);
  EXPECT_DOUBLE_EQ(v.GetVertex(1)->position.x, 1.5);
  EXPECT_EQ(Faces(m), (std::vector<std::vector<int>>{{0, 1, 2}}));
}

TEST(ModelImport, MqoOffsetsLaterObjectsAndReversesFaces) {
  const char* text =
      "Metasequoia Document\r\nObject \"a\" {\r\n\tvertex 3 {\r\n\t\t0 0 0\r\n\t\t1 0 0\r\n\t\t0 1 "
      "0\r\n\t}\r\n"
      "\tface 1 {\r\n\t\t3 V(0 1 2) M(0)\r\n\t}\r\n}\r\n"
      "Object \"b\" {\r\n\tvertex 4 {\r\n\t\t0 0 1\r\n\t\t1 0 1\r\n\t\t1 1 1\r\n\t\t0 1 1\r\n\t}\r\n"
      "\tface 1 {\r\n\t\t4 V(0 1 2 3)\r\n\t}\r\n}\r\nEof\r\n";
  CVertices3D v;
  CMesh3D m;
  ASSERT_TRUE(ParseMqoModel(text, v, m));
  EXPECT_EQ(v.GetCount(), 7);
  // Indices of the second object are moved up by the 3 vertices of the first: 0 1 2 3 becomes 3 4
  // 5 6. Reversed, the four-cornered face still starts at its first corner, while the triangle
  // starts at its last.
  EXPECT_EQ(Faces(m), (std::vector<std::vector<int>>{{2, 1, 0}, {3, 6, 5, 4}}));
}

TEST(ModelImport, BadOrCutInputIsRefused) {
  // Valid up to the open face block, so each case that uses it can fail only by its own face line.
  const std::string mqoHead = "vertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\nface 1 {\n";
  struct Case {
    const char* name;
    bool obj;
    std::string text;
  };
  // An index too large to read as a number refuses the whole OBJ text, unlike a readable index
  // past the vertices, which only drops its face.
  const Case cases[] = {
      {"obj bad number", true, "v 0 0 x\nf 1 2 3\n"},
      {"obj huge index", true, "v 0 0 0\nf 1 2 99999999999999999999\n"},
      {"obj comma decimal", true, "v 0,5 0 0\n"},
      {"obj infinity", true, "v inf 0 0\n"},
      {"mqo index past the vertices", false, mqoHead + "3 V(0 1 3)\n}\n"},
      {"mqo bad vertex", false, "vertex 1 {\n0 0 zz\n}\n"},
      {"mqo face cut short", false, mqoHead + "4 V(0 1 2)\n}\n"},
      {"mqo bad count", false, mqoHead + "q V(0 1 2) M(0)\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVertices3D v;
    CMesh3D m;
    EXPECT_FALSE(c.obj ? ParseObjModel(c.text, v, m) : ParseMqoModel(c.text, v, m));
  }
}

TEST(ModelImport, MutatedInputNeverCrashes) {
  const std::string seed =
      "vertex 4 {\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n}\nface 2 {\n3 V(0 1 2)\n4 V(0 1 2 3)\n}\n"
      "v 1 2 3\nf 1/2 2/3 3/4\n";
  std::uint32_t state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text = seed;
    for (int k = 0; k < 4; ++k) {
      // Unsigned arithmetic wraps, so this fixed start gives the same 2000 texts each run.
      state = state * 1103515245u + 12345u;
      const std::size_t at = (state >> 8) % text.size();
      text[at] = static_cast<char>(state >> 24);
    }
    // The + 1 allows every length from empty to uncut.
    text.resize((state >> 4) % (text.size() + 1));
    CVertices3D v;
    CMesh3D m;
    ParseMqoModel(text, v, m);
    ParseObjModel(text, v, m);
    for (int i = 0; i < m.GetCount(); ++i) {
      for (int k = 0; k < m.GetFace(i)->count; ++k) {
        // Checked whatever the parsers returned, since they may have stored faces before refusing.
        EXPECT_NE(v.GetVertex(m.GetFace(i)->index[k]), nullptr);
      }
    }
  }
}

TEST(ModelImport, FileImportsThirtyCentimetresHighOnTheGround) {
  test::TempDir dir;
  const std::string path = dir.File("Tower.OBJ");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // import reads it.
  std::ofstream(path) << "v 0 5 0\nv 10 5 0\nv 10 25 5\nv 0 25 5\nf 1 2 3 4\n";
  CObjects3DList list;
  CObject3D* model = AddModelFromFile(list, Utf8ToWide(path), 0x00123456);
  ASSERT_NE(model, nullptr);
  const TModelParams3D& m = model->GetModelParams();
  // The height of 20 is scaled by 1.5 to 30, and the other sides follow: 10 to 15 and 5 to 7.5.
  // The lowest point, 5 * 1.5 = 7.5, is then moved down to the ground.
  EXPECT_DOUBLE_EQ(m.sizeX, 15);
  EXPECT_DOUBLE_EQ(m.sizeY, 30);
  EXPECT_DOUBLE_EQ(m.sizeZ, 7.5);
  EXPECT_NEAR(model->position.y, -7.5, 1e-9);
  EXPECT_EQ(model->GetColor(), 0xff123456u);
  EXPECT_EQ(model->name, u"Tower.OBJ");
}

TEST(ModelImport, FlatFaceLessAndUnknownFilesAsTheUserExpects) {
  test::TempDir dir;
  std::ofstream(dir.File("flat.obj")) << "v 0 0 0\nv 10 0 0\nv 10 0 4\nf 1 2 3\n";
  std::ofstream(dir.File("points.obj")) << "v 0 0 0\nv 10 0 0\nv 10 3 4\n";
  std::ofstream(dir.File("model.stl")) << "v 0 0 0\nv 10 0 0\nv 10 3 4\nf 1 2 3\n";
  CObjects3DList list;
  CObject3D* flat = AddModelFromFile(list, Utf8ToWide(dir.File("flat.obj")), DefaultObjectColor);
  ASSERT_NE(flat, nullptr);
  // With no height there is nothing to scale to 30, so the file's own sizes stay.
  EXPECT_DOUBLE_EQ(flat->GetModelParams().sizeX, 10);
  EXPECT_DOUBLE_EQ(flat->GetModelParams().sizeZ, 4);
  EXPECT_DOUBLE_EQ(flat->GetModelParams().scaleY, 1);
  EXPECT_EQ(AddModelFromFile(list, Utf8ToWide(dir.File("points.obj")), DefaultObjectColor), nullptr);
  EXPECT_EQ(AddModelFromFile(list, Utf8ToWide(dir.File("model.stl")), DefaultObjectColor), nullptr);
  EXPECT_EQ(AddModelFromFile(list, Utf8ToWide(dir.File("missing.mqo")), DefaultObjectColor), nullptr);
  // The refused files, one without faces, one of another type and one missing, must leave no
  // object behind.
  EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
}  // namespace zenk
