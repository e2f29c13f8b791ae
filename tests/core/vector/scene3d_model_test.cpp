/*
 * Checks the 3D object model without rendering: generated meshes, object and camera placement,
 * imported models and the object list. Most tests build a CObject3D, CVertices3D or CMesh3D by
 * hand, apply one operation and compare the result with numbers worked out from the input. The
 * list tests drive CObjects3DList through its active object, which has to be chosen before an
 * operation such as DeleteActive. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/vector/scene3d/objects3d_list.h"

namespace zenk {
namespace {

// The counts follow from the arguments: a 3 x 2 plane has (3 + 1) * (2 + 1) = 12 vertices and 3 *
// 2 = 6 quads, and 5 stairs have 8 vertices and 2 quads each.
TEST(Scene3DModel, GeneratedMeshesHaveTheirVertexAndFaceCounts) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*make)(CObject3D&);
    int vertices, quads, triangles;
  };
  const Case cases[] = {
      {"box", [](CObject3D& o) { o.SetBox(100, 100, 100); }, 8, 6, 0},
      {"plane 1x1", [](CObject3D& o) { o.SetPlane(200, 200, 1, 1); }, 4, 1, 0},
      {"plane 3x2", [](CObject3D& o) { o.SetPlane(300, 200, 3, 2); }, 12, 6, 0},
      {"roof", [](CObject3D& o) { o.SetRoof(100, 20, 30, 0.5); }, 6, 3, 2},
      {"stairway of 5", [](CObject3D& o) { o.SetStairway(100, 20, 20, 5); }, 40, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CObject3D o;
    c.make(o);
    EXPECT_EQ(o.GetVertices().GetCount(), c.vertices);
    int quads = 0, triangles = 0;
    for (int i = 0; i < o.GetMesh().GetCount(); ++i) {
      const CFace3D* f = o.GetMesh().GetFace(i);
      (f->count == 4 ? quads : triangles)++;
      // GetVertex gives null for an index without a vertex, so this proves that the faces refer
      // only to vertices the mesh has.
      for (int k = 0; k < f->count; ++k) EXPECT_NE(o.GetVertices().GetVertex(f->index[k]), nullptr);
    }
    EXPECT_EQ(quads, c.quads);
    EXPECT_EQ(triangles, c.triangles);
  }
}

// A cube's extents tie, so no axis stands out and the answer is -1. The plane measures 364 by 0 by
// 273, which makes y (1) both flat and shortest and x (0) longest.
TEST(Scene3DModel, AxesOfBoxAndPlane) {
  CObject3D box;
  box.SetBox(100, 100, 100);
  EXPECT_EQ(box.GetVertices().GetLongestAxis(), -1);
  EXPECT_EQ(box.GetVertices().GetShortestAxis(), -1);
  EXPECT_EQ(box.GetVertices().GetFlatAxis(), -1);
  CObject3D plane;
  plane.SetPlane(364, 273, 1, 1);
  EXPECT_EQ(plane.GetVertices().GetFlatAxis(), 1);
  EXPECT_EQ(plane.GetVertices().GetLongestAxis(), 0);
  EXPECT_EQ(plane.GetVertices().GetShortestAxis(), 1);
}

// Vertex 0 lies on the ridge. Its z is depth * (0.5 - m): for a depth of 30, m = 0 gives 15 and m
// = 1 gives -15, while its height stays 20.
TEST(Scene3DModel, RoofRidgeFollowsItsPosition) {
  for (const auto& [m, ridgeZ] : {std::pair{0.5, 0.0}, {0.0, 15.0}, {1.0, -15.0}}) {
    CObject3D roof;
    roof.SetRoof(100, 20, 30, m);
    EXPECT_DOUBLE_EQ(roof.GetVertices().GetVertex(0)->position.z, ridgeZ);
    EXPECT_DOUBLE_EQ(roof.GetVertices().GetVertex(0)->position.y, 20);
  }
}

// An eye 600 from the origin and 30 degrees up has y = 600 * sin 30 = 300 and z = -600 * cos 30,
// about -519.6.
TEST(Scene3DModel, DefaultCameraLooksDownTowardPlusZ) {
  TCamera3D camera;
  EXPECT_NEAR(camera.eye.x, 0, 1e-9);
  EXPECT_NEAR(camera.eye.y, 300, 1e-9);
  EXPECT_NEAR(camera.eye.z, -600 * std::sqrt(3.0) / 2, 1e-9);
}

// Translation is added to points, (1,2,3) + (5,6,7) = (6,8,10), but must leave directions as they
// are.
TEST(Scene3DModel, MatricesPlaceRowVectors) {
  const CMatrix4 m = MakeObjectMatrix({5, 6, 7}, 0, 0, 0);
  const CVector3 p = m.TransformPoint({1, 2, 3});
  EXPECT_EQ(p, CVector3(6, 8, 10));
  const CVector3 d = m.TransformDirection({1, 2, 3});
  EXPECT_EQ(d, CVector3(1, 2, 3));
  // A quarter turn about y takes +x to +z.
  const CVector3 t = MakeObjectMatrix({}, 0, std::acos(0.0), 0).TransformPoint({1, 0, 0});
  EXPECT_NEAR(t.x, 0, 1e-12);
  EXPECT_NEAR(t.z, 1, 1e-12);
}

// Turned by pi about x, the box reaches from -50 to 0 around its origin, so the origin must rise
// to 10 + 50 = 60 for the lowest corner to touch the ground.
TEST(Scene3DModel, PlaceOnGroundLiftsTheLowestUsedVertex) {
  CObject3D box;
  box.SetBox(100, 50, 100);
  box.rx = std::acos(-1.0);  // upside down: the box hangs below its origin
  box.PlaceOnGround(10);
  EXPECT_NEAR(box.position.y, 60, 1e-9);
}

// Deleting the box at index 3 must not disturb the default camera at 1. Deleting that camera
// leaves two others, and the one at index 0 takes over.
TEST(Scene3DModel, DeletingTheDefaultCameraPassesTheFlagOn) {
  CObjects3DList list;
  TCamera3D camera;
  for (int i = 0; i < 3; ++i) list.Append()->SetCameraFrom(camera);
  list.AddBox(DefaultObjectColor);
  list.SetDefaultCamera(1);
  list.GetArray().SetActive(3);
  list.DeleteActive();
  EXPECT_EQ(list.FindDefaultCamera(), 1);
  list.GetArray().SetActive(1);
  list.DeleteActive();
  EXPECT_EQ(list.FindDefaultCamera(), 0);
  EXPECT_EQ(list.GetCount(), 2);
}

// A full list answers with null instead of growing, so callers have to check what the Add methods
// and Append return.
TEST(Scene3DModel, ListIsFullAtItsCapacity) {
  CObjects3DList list;
  for (int i = 0; i < CObjects3DList::kCapacity; ++i) ASSERT_NE(list.AddBox(DefaultObjectColor), nullptr);
  EXPECT_EQ(list.AddPlane(DefaultObjectColor), nullptr);
  EXPECT_EQ(list.Append(), nullptr);
  EXPECT_EQ(list.GetCount(), CObjects3DList::kCapacity);
}

TEST(Scene3DModel, CopiedListKeepsModelsCountersAndActiveObject) {
  CObjects3DList list;
  list.counters.box = 4;
  list.AddBox(0xff112233);
  CVertices3D v;
  v.AddModelVertex(0, 0, 0);
  v.AddModelVertex(1, 0, 0);
  v.AddModelVertex(0, 2, 0);
  CMesh3D f;
  f.AddTriangle(0, 1, 2);
  CObject3D* model = list.Append();
  model->SetModel(v, f, 10, 30, 10);
  list.AddPlane(0xff445566);
  // Index 1 is neither the first nor the last object, so a copy that merely activates an end of
  // the list fails.
  list.GetArray().SetActive(1);
  CObjects3DList copy;
  copy.CopyFrom(list);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.counters.box, 4);
  EXPECT_EQ(copy.GetActiveIndex(), 1);
  EXPECT_EQ(copy.GetItem(1)->GetVertices().GetCount(), 3);
  EXPECT_EQ(copy.GetItem(1)->GetMesh().GetCount(), 1);
  EXPECT_EQ(copy.GetItem(0)->GetColor(), 0xff112233u);
}

// With three vertices the valid indices are 0 to 2. One triangle names 3 and the quad names -1;
// both go, and the good triangle stays.
TEST(Scene3DModel, ModelDropsFacesThatNameMissingVertices) {
  CVertices3D v;
  v.AddModelVertex(0, 0, 0);
  v.AddModelVertex(1, 0, 0);
  v.AddModelVertex(0, 1, 0);
  CMesh3D f;
  f.AddTriangle(0, 1, 2);
  f.AddTriangle(0, 1, 3);
  f.AddQuad(-1, 0, 1, 2);
  CObject3D model;
  model.SetModel(v, f, 1, 1, 1);
  EXPECT_EQ(model.GetMesh().GetCount(), 1);
}

// The extents 10, 20, 5 at sizes 15, 30, 7.5 give a scale of 1.5 on each axis. Sizes, bounds and
// scales must turn together, or extent times scale no longer equals the size.
TEST(Scene3DModel, QuarterTurnKeepsTheModelsShape) {
  CVertices3D v;
  v.AddModelVertex(0, 0, 0);
  v.AddModelVertex(10, 20, 5);
  CMesh3D f;
  f.AddTriangle(0, 1, 0);
  CObject3D model;
  model.SetModel(v, f, 15, 30, 7.5);
  model.TurnModel90(true, false, false);  // about x: y and z trade places
  const TModelParams3D& m = model.GetModelParams();
  EXPECT_DOUBLE_EQ(m.sizeX, 15);
  EXPECT_DOUBLE_EQ(m.sizeY, 7.5);
  EXPECT_DOUBLE_EQ(m.sizeZ, 30);
  EXPECT_DOUBLE_EQ((m.maxY - m.minY) * m.scaleY, 7.5);
  EXPECT_DOUBLE_EQ((m.maxZ - m.minZ) * m.scaleZ, 30);
  EXPECT_DOUBLE_EQ(m.scaleX, 1.5);
}

// Scale is size over extent, here 20 / 10 = 2 for x. The y extent is 0, and 30 / 0 would be
// infinite, so a flat axis gets 1.
TEST(Scene3DModel, FlatAxisTakesScaleOne) {
  CVertices3D v;
  v.AddModelVertex(0, 0, 0);
  v.AddModelVertex(10, 0, 4);
  CMesh3D f;
  f.AddTriangle(0, 1, 0);
  CObject3D model;
  model.SetModel(v, f, 20, 30, 8);
  EXPECT_DOUBLE_EQ(model.GetModelParams().scaleY, 1);
  EXPECT_DOUBLE_EQ(model.GetModelParams().scaleX, 2);
  EXPECT_TRUE(std::isfinite(model.GetModelParams().scaleY));
}

// Mirroring reflects inside the bounds: x runs from 1 to 5, so x becomes 1 + 5 - x, and z becomes
// 3 + 9 - z. Flipping reverses the triangle to 3, 2, 1 and swaps corners 2 and 4 of the quad.
TEST(Scene3DModel, MirrorAndFlipKeepTheBox) {
  CVertices3D v;
  v.AddModelVertex(1, 2, 3);
  v.AddModelVertex(5, 4, 9);
  v.Mirror(true, false, true);
  EXPECT_EQ(v.GetVertex(0)->position, CVector3(5, 2, 9));
  EXPECT_EQ(v.GetVertex(1)->position, CVector3(1, 4, 3));
  CMesh3D m;
  m.AddTriangle(1, 2, 3);
  m.AddQuad(1, 2, 3, 4);
  m.FlipWinding();
  EXPECT_EQ(m.GetFace(0)->index[0], 3);
  EXPECT_EQ(m.GetFace(0)->index[2], 1);
  EXPECT_EQ(m.GetFace(1)->index[1], 4);
  EXPECT_EQ(m.GetFace(1)->index[3], 2);
}

}  // namespace
}  // namespace zenk
