/*
 * Turns a layer of vector objects into S elements under an XML parent, and back. Rasters travel
 * outside the XML in packer chunks named by a prefix and the object's index, so writer and reader
 * must count elements alike. Reading fills a temporary list and copies it to the caller's layer
 * only once the elements have been read, so a failed read leaves that layer as it was. Bad numbers
 * travel as exceptions, and the nearest handler decides whether an attribute, a block or the whole
 * read is lost. The document and file functions wrap this in a VL root without chunks.
 */
#include "core/vector/vector_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cmath>
#include <stdexcept>

#include "core/base/bit_stream.h"
#include "core/base/number_text.h"
#include "core/base/packer.h"
#include "core/base/text_convert.h"
#include "core/base/xml_helpers.h"
#include "core/vector/tile_rows.h"

namespace zenk {

namespace {

// The dialogs' ranges: steps, divisions and repeats 1..1024, the text edge 0..64 pixels.
constexpr std::int32_t kMaxCount = 1024;
constexpr std::int32_t kMaxEdge = 64;
constexpr std::int32_t kMaxRasterSide = 32760;
// The side limit alone would let through 32760 x 32760, over a thousand million pixels; this
// second limit stops at 268435456.
constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 28;
// Stairways are the one kind whose mesh grows with a number of the file; a layer's stairways together
// may build this many steps, which no real scene comes near.
constexpr std::int64_t kMaxStepsPerRead = std::int64_t{1} << 18;

struct BadNumber : std::runtime_error {
  BadNumber() : std::runtime_error("bad number") {}
};

std::string Attr(const TiXmlElement* e, const char* name) {
  return XmlGetAttribute(e, name);
}
// Tells a missing attribute from one that is present but empty, and accepts a null element.
// Readers use it to keep a default when an attribute was not stored.
bool Has(const TiXmlElement* e, const char* name) {
  return e != nullptr && e->Attribute(name) != nullptr;
}

// A value the writer could have emitted as "nan" or "inf" must not cost the document: it reads as 0.
double ToDouble(const std::string& text) {
  try {
    const double v = StringToDouble(text);
    // Covers text that parses to a value that is not finite; the word list below covers spellings
    // the parser refuses.
    return std::isfinite(v) ? v : 0.0;
  } catch (const boost::bad_lexical_cast&) {
    const std::string lower = [&] {
      std::string s = text;
      // Lowers ASCII letters by hand, so the result does not depend on the locale.
      for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      return s;
    }();
    for (const char* word : {"nan", "-nan", "inf", "-inf", "infinity", "-infinity"}) {
      if (lower == word) return 0.0;
    }
    throw BadNumber();
  }
}
double Real(const TiXmlElement* e, const char* name) {
  return ToDouble(Attr(e, name));
}
std::int32_t Trunc(double v) {
  // Clamps before the cast, because converting a double outside the int32 range is undefined. 3e9
  // becomes 2147483647, and -2.7 becomes -2.
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}
std::int32_t Int(const TiXmlElement* e, const char* name) {
  return Trunc(Real(e, name));
}
// Out-of-range counts are pulled in, not refused: 0 and -5 read as 1, and 5000 reads as 1024.
std::int32_t Count(const TiXmlElement* e, const char* name) {
  return std::clamp(Int(e, name), 1, kMaxCount);
}

// Colours read leniently, digit by digit, as they always have been.
std::uint32_t Colour(const std::string& text) {
  // The stored text has no alpha, so full alpha is put in here. HexColour strips it again:
  // 0xFF123456 is written as 123456 and reads back the same.
  return static_cast<std::uint32_t>(HexTextToInt(text)) | 0xFF000000u;
}
std::string HexColour(std::uint32_t c) {
  return UIntToHexText(c & 0x00FFFFFFu, 6);
}

void Set(TiXmlElement* e, const char* name, const std::string& value) {
  e->SetAttribute(name, value.c_str());
}
// Goes through NumberToText, which drops a tiny fraction. Use SetReal where small fractions
// matter, as for 3D sizes and text metrics.
void SetNumber(TiXmlElement* e, const char* name, double v) {
  Set(e, name, NumberToText(v));
}
void SetReal(TiXmlElement* e, const char* name, double v) {
  Set(e, name, RealToText(v));
}
void SetInt(TiXmlElement* e, const char* name, std::int32_t v) {
  Set(e, name, IntToText(v));
}
void SetBool(TiXmlElement* e, const char* name, bool v) {
  Set(e, name, BoolToText(v));
}

// Splits at commas and skips empty fields, so "1,,2" gives two numbers and a trailing comma adds
// none. A field that is not a number throws BadNumber to the caller.
std::vector<double> NumberList(const std::string& text) {
  std::vector<double> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) out.push_back(ToDouble(text.substr(start, comma - start)));
    start = comma + 1;
  }
  return out;
}

// Two numbers a point, as the poly, frame and line branch of ReadObject expects.
std::string PointText(const std::vector<CVector2d>& points) {
  std::string s;
  for (const CVector2d& p : points) s += (s.empty() ? "" : ",") + NumberToText(p.x) + "," + NumberToText(p.y);
  return s;
}

// Three numbers a point, the third being the pressure. ReadObject groups them by three, so a
// change here needs one there.
std::string StrokeText(const std::vector<CStrokePoint>& points) {
  std::string s;
  for (const CStrokePoint& p : points) {
    s +=
        (s.empty() ? "" : ",") + NumberToText(p.x) + "," + NumberToText(p.y) + "," + NumberToText(p.pressure);
  }
  return s;
}

void WriteCameraValues(TiXmlElement* e, const TCameraParams3D& c) {
  SetReal(e, "ax", c.ax);
  SetReal(e, "ay", c.ay);
  SetReal(e, "az", c.az);
  SetReal(e, "distance", c.distance);
  SetReal(e, "rx", c.rx);
  SetReal(e, "ry", c.ry);
  SetReal(e, "rz", c.rz);
  SetReal(e, "angle", c.angle);
}

// Writes the scene switches, the object counters, the view camera and then the objects, in the
// element layout that Read3D looks up by name.
void Write3D(TiXmlElement* s, const CMangaVector& v) {
  // GetScene3D is not offered on a const object, so the const is cast away; the scene is only read
  // below.
  CMangaVector& object = const_cast<CMangaVector&>(v);
  const CScene3D& scene = object.GetScene3D();
  SetBool(s, "culling", scene.culling);
  SetBool(s, "shadowing", scene.shadowing);
  const CObjects3DList* list = v.GetObjects3D();
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* count = new TiXmlElement("ObjectCount");
  // An object without a 3D list still gets the elements, with default counters and an empty
  // Objects element.
  const TObjectCounters3D counters = list != nullptr ? list->counters : TObjectCounters3D();
  SetInt(count, "camera", counters.camera);
  SetInt(count, "box", counters.box);
  SetInt(count, "plane", counters.plane);
  SetInt(count, "roof", counters.roof);
  SetInt(count, "stairway", counters.stairway);
  s->LinkEndChild(count);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* camera = new TiXmlElement("Camera");
  const TCamera3D& cam = scene.camera;
  // The values are given by position, so their order must match the members of TCameraParams3D.
  WriteCameraValues(
      camera, {cam.target.x, cam.target.y, cam.target.z, cam.distance, cam.rx, cam.ry, cam.rz, cam.angle});
  s->LinkEndChild(camera);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* objects = new TiXmlElement("Objects");
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    const CObject3D& o = *list->GetItem(i);
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* e = new TiXmlElement("Object");
    switch (o.GetKind()) {
      case Object3DKind::Camera:
        Set(e, "type", "camera");
        WriteCameraValues(e, o.GetCameraParams());
        SetBool(e, "defaultCamera", o.GetCameraParams().defaultCamera);
        break;
      case Object3DKind::Box:
        Set(e, "type", "box");
        SetReal(e, "x", o.GetBoxParams().x);
        SetReal(e, "y", o.GetBoxParams().y);
        SetReal(e, "z", o.GetBoxParams().z);
        break;
      case Object3DKind::Roof:
        Set(e, "type", "roof");
        SetReal(e, "x", o.GetRoofParams().x);
        SetReal(e, "y", o.GetRoofParams().y);
        SetReal(e, "z", o.GetRoofParams().z);
        SetReal(e, "m", o.GetRoofParams().m);
        break;
      case Object3DKind::Stairway:
        Set(e, "type", "stairway");
        SetReal(e, "x", o.GetStairwayParams().x);
        SetReal(e, "y", o.GetStairwayParams().y);
        SetReal(e, "z", o.GetStairwayParams().z);
        SetInt(e, "n", o.GetStairwayParams().n);
        break;
      case Object3DKind::Plane:
        Set(e, "type", "plane_xz");
        SetReal(e, "x", o.GetPlaneParams().x);
        SetReal(e, "z", o.GetPlaneParams().z);
        SetBool(e, "stage", o.GetPlaneParams().stage);
        break;
      case Object3DKind::Model: {
        Set(e, "type", "obj");
        SetReal(e, "x", o.GetModelParams().sizeX);
        SetReal(e, "y", o.GetModelParams().sizeY);
        SetReal(e, "z", o.GetModelParams().sizeZ);
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
        auto* vertices = new TiXmlElement("Vertices");
        // Vertices are written in list order, because the idx attributes of the faces refer to
        // them by position.
        for (int k = 0; k < o.GetVertices().GetCount(); ++k) {
          // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
          auto* ve = new TiXmlElement("Vertex");
          const CVector3& p = o.GetVertices().GetVertex(k)->position;
          SetReal(ve, "x", p.x);
          SetReal(ve, "y", p.y);
          SetReal(ve, "z", p.z);
          vertices->LinkEndChild(ve);
        }
        e->LinkEndChild(vertices);
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
        auto* mesh = new TiXmlElement("Mesh");
        for (int k = 0; k < o.GetMesh().GetCount(); ++k) {
          const CFace3D& f = *o.GetMesh().GetFace(k);
          // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
          auto* fe = new TiXmlElement("Face");
          SetInt(fe, "num", f.count);
          SetInt(fe, "idx0", f.index[0]);
          SetInt(fe, "idx1", f.index[1]);
          SetInt(fe, "idx2", f.index[2]);
          // The fourth index exists only for quads; the reader asks for it only when num is 4.
          if (f.count == 4) SetInt(fe, "idx3", f.index[3]);
          mesh->LinkEndChild(fe);
        }
        e->LinkEndChild(mesh);
        break;
      }
      default:
        break;
    }
    // Cameras have written rx, ry and rz of their own above, and setting these attributes again
    // would overwrite them. Read3D skips the same block for cameras.
    if (o.GetKind() != Object3DKind::Camera) {
      SetReal(e, "px", o.position.x);
      SetReal(e, "py", o.position.y);
      SetReal(e, "pz", o.position.z);
      SetReal(e, "rx", o.rx);
      SetReal(e, "ry", o.ry);
      SetReal(e, "rz", o.rz);
      SetInt(e, "divlong", o.divlong);
      SetInt(e, "divshort", o.divshort);
    }
    XmlSetAttributeWide(e, "name", o.name);
    SetBool(e, "visible", o.visible);
    Set(e, "color", HexColour(o.GetColor()));
    SetBool(e, "billboard", o.billboard);
    objects->LinkEndChild(e);
  }
  s->LinkEndChild(objects);
}

// Packs the raster's rows into one compressed chunk. A depth other than 32, 8 or 1 leaves ok
// false, and no chunk is added.
bool WriteRaster(const CMangaVector& v, CPackerEncode& chunks, const std::string& name) {
  CBitStream stream(1024);
  bool ok = false;
  if (v.GetImageBpp() == 32) ok = WriteTileRows32(v.GetTile32(), stream);
  if (v.GetImageBpp() == 8) ok = WriteTileRows8(v.GetTile8(), stream);
  if (v.GetImageBpp() == 1) ok = WriteTileRows1(v.GetTile1(), stream);
  return ok && chunks.AddChunk(name, stream.GetBuffer(), stream.GetLength(), PackMethod::Zlib);
}

void WriteRasterSize(TiXmlElement* s, const CMangaVector& v) {
  // A depth that is neither 32 nor 8 takes its size from the 1-bit plane. The size has to be
  // stored here, since the row data does not carry it.
  const std::int32_t bpp = v.GetImageBpp();
  const std::int32_t w = bpp == 32  ? v.GetTile32().GetWidth()
                         : bpp == 8 ? v.GetTile8().GetWidth()
                                    : v.GetTile1().GetWidth();
  const std::int32_t h = bpp == 32  ? v.GetTile32().GetHeight()
                         : bpp == 8 ? v.GetTile8().GetHeight()
                                    : v.GetTile1().GetHeight();
  SetNumber(s, "width", w);
  SetNumber(s, "height", h);
  SetNumber(s, "bpp", bpp);
}

void TakeCameraValues(const TiXmlElement* e, TCamera3D& camera) {
  camera.target = {Real(e, "ax"), Real(e, "ay"), Real(e, "az")};
  camera.distance = Real(e, "distance");
  camera.rx = Real(e, "rx");
  camera.ry = Real(e, "ry");
  // An absent rz leaves the camera's present value alone, while the other values are read without
  // such a test.
  if (Has(e, "rz")) camera.rz = Real(e, "rz");
  camera.angle = Real(e, "angle");
  // Comes last, as the eye depends on the values set above.
  camera.UpdateEye();
}

// Rebuilds a 3D object from its element. It returns false only when the layer's step budget runs
// out; a bad number leaves as an exception.
bool Read3D(const TiXmlElement* s, CMangaVector& v, std::int64_t& stepBudget) {
  // Has to come first, because the object list is dereferenced below without a null check.
  v.Set3D(XmlGetAttributeWide(s, "name"));
  v.SetBox({Int(s, "x"), Int(s, "y"), Int(s, "w"), Int(s, "h")});
  CScene3D& scene = v.GetScene3D();
  scene.culling = TextToBoolRef(Attr(s, "culling"));
  scene.shadowing = TextToBoolRef(Attr(s, "shadowing"));
  CObjects3DList& list = *v.GetObjects3D();
  if (const TiXmlElement* c = s->FirstChildElement("ObjectCount")) {
    list.counters = {Int(c, "camera"), Int(c, "box"), Int(c, "plane"), Int(c, "roof"), Int(c, "stairway")};
  }
  if (const TiXmlElement* c = s->FirstChildElement("Camera")) TakeCameraValues(c, scene.camera);
  const TiXmlElement* objects = s->FirstChildElement("Objects");
  for (const TiXmlElement* e = objects != nullptr ? objects->FirstChildElement("Object") : nullptr;
       e != nullptr; e = e->NextSiblingElement("Object")) {
    CObject3D* o = list.Append();
    // Append can give null, and then this element is skipped while the rest of the scene is still
    // read.
    if (o == nullptr) continue;
    std::uint32_t colour = 0xFF000000u;
    if (Has(e, "color")) colour = Colour(Attr(e, "color"));
    o->name = XmlGetAttributeWide(e, "name");
    if (Has(e, "visible")) o->visible = TextToBoolRef(Attr(e, "visible"));
    if (Has(e, "billboard")) o->billboard = TextToBoolRef(Attr(e, "billboard"));
    const std::string type = Attr(e, "type");
    if (type == "camera") {
      TCamera3D camera;
      TakeCameraValues(e, camera);
      o->SetCameraFrom(camera);
      o->GetCameraParams().defaultCamera = TextToBoolRef(Attr(e, "defaultCamera"));
      o->SetColor(colour);
      // A camera ends here, so the placement and divisions below are not applied to it.
      continue;
    }
    if (type == "box") o->SetBox(Real(e, "x"), Real(e, "y"), Real(e, "z"));
    if (type == "roof") o->SetRoof(Real(e, "x"), Real(e, "y"), Real(e, "z"), Real(e, "m"));
    if (type == "stairway") {
      const std::int32_t steps = Count(e, "n");
      // The budget is shared by the whole layer. At 262144 steps it covers 256 stairways of 1024
      // steps; one more step fails the read before its mesh is built.
      stepBudget -= steps;
      if (stepBudget < 0) return false;
      o->SetStairway(Real(e, "x"), Real(e, "y"), Real(e, "z"), steps);
    }
    if (type == "plane_xz") {
      o->SetPlane(Real(e, "x"), Real(e, "z"), 1, 1);
      if (Has(e, "stage")) o->GetPlaneParams().stage = TextToBoolRef(Attr(e, "stage"));
    }
    if (type == "obj") {
      CVertices3D vertices;
      CMesh3D faces;
      const TiXmlElement* ve = e->FirstChildElement("Vertices");
      for (const TiXmlElement* x = ve != nullptr ? ve->FirstChildElement("Vertex") : nullptr; x != nullptr;
           x = x->NextSiblingElement("Vertex")) {
        vertices.AddModelVertex(Real(x, "x"), Real(x, "y"), Real(x, "z"));
      }
      const TiXmlElement* me = e->FirstChildElement("Mesh");
      for (const TiXmlElement* f = me != nullptr ? me->FirstChildElement("Face") : nullptr; f != nullptr;
           f = f->NextSiblingElement("Face")) {
        const std::int32_t n = Int(f, "num");
        // Faces with another corner count are left out without failing the object.
        if (n == 3) faces.AddTriangle(Int(f, "idx0"), Int(f, "idx1"), Int(f, "idx2"));
        if (n == 4) faces.AddQuad(Int(f, "idx0"), Int(f, "idx1"), Int(f, "idx2"), Int(f, "idx3"));
      }
      // SetModel drops the faces that name a vertex the model does not have.
      o->SetModel(vertices, faces, Real(e, "x"), Real(e, "y"), Real(e, "z"));
    }
    o->position = {Real(e, "px"), Real(e, "py"), Real(e, "pz")};
    o->rx = Real(e, "rx");
    o->ry = Real(e, "ry");
    o->rz = Real(e, "rz");
    o->divlong = Count(e, "divlong");
    o->divshort = Count(e, "divshort");
    o->SetColor(colour);
  }
  list.LeaveCamera();
  return true;
}

// The raster of an image or text object from its chunk; false for an impossible size or damaged rows.
bool ReadRaster(const TiXmlElement* s, const CPackerDecode& chunks, const std::string& name, VectorKind kind,
                CMangaVector& v, bool& found) {
  // Separates two kinds of success: a missing chunk returns true with found false, which lets a
  // text object render itself from its lines.
  found = false;
  std::vector<std::uint8_t> data;
  if (!chunks.HasChunk(name)) return true;
  found = true;
  const std::int32_t w = Int(s, "width"), h = Int(s, "height");
  const std::string bpp = Attr(s, "bpp");
  // Checked before a plane is allocated, as the numbers come from the file. The product is taken
  // in 64 bits, though the side limits already bound it.
  if (w <= 0 || h <= 0 || w > kMaxRasterSide || h > kMaxRasterSide || std::int64_t{w} * h > kMaxRasterPixels)
    return false;
  if (!chunks.GetChunk(name, data)) return false;
  if (bpp == "32") {
    CImageTile32 plane;
    // The plane gets its size from the attributes first, since the rows only fill a plane that has
    // one. The object receives the tiles only after both steps succeed.
    if (!plane.Resize(w, h) || !ReadTileRows32(data, plane)) return false;
    v.SetImageTiles32(kind, plane);
  } else if (bpp == "8") {
    CImageTile8 plane;
    if (!plane.Resize(w, h) || !ReadTileRows8(data, plane)) return false;
    v.SetImageTiles8(kind, plane);
  } else if (bpp == "1") {
    CImageTile1 plane;
    if (!plane.Resize(w, h) || !ReadTileRows1(data, plane)) return false;
    v.SetImageTiles1(kind, plane);
  } else {
    return false;
  }
  return true;
}

// The order decides what a bad number costs: a bad rot also loses aa, name, visible and alpha,
// while a bad alpha loses only itself. The colour stands outside the block because its reading is
// lenient.
void ReadCommon(const TiXmlElement* s, CMangaVector& v) {
  if (Has(s, "c")) v.SetColor(Colour(Attr(s, "c")));
  // A bad number here skips the rest of the common attributes only, as stored files expect.
  try {
    if (Has(s, "rot")) v.SetRotation(Real(s, "rot"));
    // Only the exact text "true" turns antialiasing on, and a missing attribute turns it off.
    v.SetAA(Attr(s, "aa") == "true");
    v.SetName(XmlGetAttributeWide(s, "name"));
    if (Has(s, "visible")) v.SetVisible(TextToBoolRef(Attr(s, "visible")));
    if (Has(s, "alpha")) v.SetAlpha(StringToInt(Attr(s, "alpha")));
  } catch (const boost::bad_lexical_cast&) {
  } catch (const BadNumber&) {
  }
}

// Reads one S element into v: the common attributes, then the part for its type, then the
// thumbnail. False or an exception makes the caller drop the whole read, so a fault that should
// cost less is caught in here.
bool ReadObject(const TiXmlElement* s, std::int32_t index, CMangaVector& v, const CPackerDecode* chunks,
                const std::string& prefix, const CFontList* fonts, std::int64_t& stepBudget) {
  ReadCommon(s, v);
  const std::string type = Attr(s, "type");
  const std::string chunkName = prefix + IntToText(index);
  if (type.empty()) {
    const std::vector<double> n = NumberList(Attr(s, "p"));
    std::vector<CStrokePoint> points;
    // Takes whole triples only: seven numbers give two points and the last number is dropped.
    for (std::size_t i = 0; i + 3 <= n.size(); i += 3) points.push_back({n[i], n[i + 1], n[i + 2]});
    v.SetStroke(points, Int(s, "r"), Has(s, "m") ? Real(s, "m") : 0.0, true);
  } else if (type == "rect" || type == "ellipse" || type == "frect") {
    const double x = Real(s, "x"), y = Real(s, "y"), w = Real(s, "w"), h = Real(s, "h");
    if (type == "rect") v.SetRect(x, y, w, h);
    if (type == "ellipse") v.SetEllipse(x, y, w, h);
    if (type == "frect") v.SetFrameRect(x, y, w, h, Int(s, "r"));
    if (Has(s, "round")) v.GetProp().round = TextToBoolRef(Attr(s, "round"));
    if (Has(s, "roundRate")) v.GetProp().roundRate = Real(s, "roundRate");
  } else if (type == "poly" || type == "frame" || type == "line") {
    const std::vector<double> n = NumberList(Attr(s, "p"));
    std::vector<CVector2d> points;
    for (std::size_t i = 0; i + 2 <= n.size(); i += 2) points.push_back({n[i], n[i + 1]});
    if (type == "poly") {
      // Starts as a plain polygon; the optional attributes below then replace these defaults, so
      // files without them still load.
      v.SetPolygon(points, false, 1.0);
      if (Has(s, "round")) v.GetProp().round = TextToBoolRef(Attr(s, "round"));
      if (Has(s, "roundRate")) v.GetProp().roundRate = Real(s, "roundRate");
      if (Has(s, "oddEven")) v.GetProp().evenOdd = TextToBoolRef(Attr(s, "oddEven"));
    }
    if (type == "frame") v.SetFrame(points, Int(s, "r"));
    if (type == "line") v.SetLine(points, false, 0.5, Int(s, "r"));
  } else if (type == "img") {
    bool found = false;
    // Without chunks, as in a plain XML file, the raster is passed over but the place, zoom and
    // repeats are still read.
    if (chunks != nullptr && !ReadRaster(s, *chunks, chunkName, VectorKind::Image, v, found)) return false;
    v.SetPosition(Int(s, "x"), Int(s, "y"));
    const std::int32_t dpi = Int(s, "dpi");
    // A resolution of zero or less falls back to 600, the same default as a new object has.
    v.GetProp().resolution = dpi > 0 ? dpi : 600;
    v.GetProp().zoomX = Real(s, "zoomx");
    v.GetProp().zoomY = Real(s, "zoomy");
    if (Has(s, "repeatx")) v.GetProp().repeatX = Count(s, "repeatx");
    if (Has(s, "repeaty")) v.GetProp().repeatY = Count(s, "repeaty");
  } else if (type == "text") {
    v.SetText(u"");
    // A bad number in the block skips the attributes after it; the lines and the object are still read.
    static_cast<void>(ReadTextElement(s, v.GetBalloon(), fonts));
    // Replaces the name that ReadCommon took from the attribute, so a text object is named after
    // its first line.
    v.GetProp().name = v.GetBalloon().GetFirstLine();
    const auto place = [&] { v.SetPosition(StringToInt(Attr(s, "ofsx")), StringToInt(Attr(s, "ofsy"))); };
    try {
      place();
    } catch (const boost::bad_lexical_cast&) {
    }
    bool found = false;
    if (chunks != nullptr && !Attr(s, "bpp").empty()) {
      // A size or place that is not a number ends this step: no raster, and none rendered either.
      try {
        if (!ReadRaster(s, *chunks, chunkName, VectorKind::Text, v, found)) return false;
        // Sets the place a second time, so that the stored position has the last word after the
        // raster has been put in.
        if (found) place();
      } catch (const BadNumber&) {
        // Marking the raster as found keeps the rendering step below from running.
        found = true;
      } catch (const boost::bad_lexical_cast&) {
        found = true;
      }
    }
    // Reached when there are no chunks, no bpp attribute or no chunk of that name: the raster is
    // then made from the text lines.
    if (!found) {
      // A copy is passed, so the balloon being read is not the object's own while the object is
      // rendering it.
      const CTextBalloon balloon = v.GetBalloon();
      v.RenderText(balloon);
    }
  } else if (type == "comic") {
    v.SetComicGuide(XmlGetAttributeWide(s, "name"));
    // A bad number in the guide fails the whole layer, not just this object.
    if (!ReadComicGuideAttributes(s, v.GetProp().comic)) return false;
  } else if (type == "3d") {
    if (!Read3D(s, v, stepBudget)) return false;
  }
  v.MakeThumbSize();
  v.UpdateThumb();
  return true;
}

// Reads the S children into fresh. Elements beyond the capacity are skipped and do not count as a
// failure; a damaged element ends the read with false.
bool ReadLayerInto(CMangaVectors& fresh, const CVectorCanvas* canvas, const TiXmlElement* parent,
                   const CPackerDecode* chunks, const std::string& prefix, const CFontList* fonts,
                   const TProgressCallback& progress, std::int32_t capacity) {
  const std::int32_t n = XmlCountChildren(parent, "S");
  std::int32_t i = 0;
  // Set once for the layer and passed by reference to each object, so many small 3D objects cannot
  // add up past the limit.
  std::int64_t stepBudget = kMaxStepsPerRead;
  // The index advances in the loop header, so skipped elements are counted too. It is part of the
  // chunk name and has to match the writer's position.
  for (const TiXmlElement* s = parent->FirstChildElement("S"); s != nullptr;
       s = s->NextSiblingElement("S"), ++i) {
    if (fresh.GetCount() >= capacity) continue;
    CMangaVector* v = fresh.Add();
    if (v == nullptr) continue;
    // The canvas is attached before reading, because building the object and its thumbnail may
    // need the document's size or resolution.
    v->SetEngine(canvas);
    try {
      if (!ReadObject(s, i, *v, chunks, prefix, fonts, stepBudget)) return false;
    } catch (const boost::bad_lexical_cast&) {
      return false;
    } catch (const BadNumber&) {
      return false;
    }
    ReportProgressCount(progress, i, n);
  }
  return true;
}

}  // namespace

// Writes a value just above a whole number as that number: 2.00005 becomes "2", while 1.25 goes on
// to the decimal form. The clamp keeps the cast inside long long, and NaN or infinity become "0".
std::string NumberToText(double x) {
  if (!std::isfinite(x)) return "0";
  if (x - std::trunc(x) == 0 || std::fabs(x - std::trunc(x)) < 0.0001) {
    return std::to_string(static_cast<long long>(std::clamp(std::trunc(x), -9.2e18, 9.2e18)));
  }
  return RealToTextMinDecimals(x, 3);
}

void WriteTextElement(TiXmlElement* e, const CTextBalloon& b) {
  Set(e, "type", "text");
  XmlSetAttributeWide(e, "font", b.GetFont());
  Set(e, "unit", b.GetUnit() == 1 ? "pixel" : "pt");
  SetReal(e, "cs", b.GetSize());
  SetReal(e, "lm", b.GetLineMargin());
  SetReal(e, "cm", b.GetCharMargin());
  SetBool(e, "column", b.GetColumn());
  SetBool(e, "bold", b.GetBold());
  SetBool(e, "italic", b.GetItalic());
  SetBool(e, "strike", b.GetStrikeOut());
  SetBool(e, "under", b.GetUnderline());
  Set(e, "align", b.GetAlign() == 1 ? "center" : b.GetAlign() == 2 ? "bottom" : "top");
  // With no edge its colour is left out too, so a colour set on a text without an edge is not
  // stored.
  if (b.GetEdgePixel() != 0) {
    SetInt(e, "edgePixel", b.GetEdgePixel());
    Set(e, "edgeColor", HexColour(b.GetEdgeColor()));
  }
  SetReal(e, "rotRad", b.GetRotation());
  for (std::int32_t i = 0; i < b.GetLineCount(); ++i) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* line = new TiXmlElement("Line");
    XmlSetAttributeWide(line, "text", b.GetLine(i));
    e->LinkEndChild(line);
  }
}

// Fills the balloon from the attributes, then adds the lines. False means that a number was bad,
// and the balloon still holds what was read up to there.
bool ReadTextElement(const TiXmlElement* e, CTextBalloon& b, const CFontList* fonts) {
  const std::u16string face = XmlGetAttributeWide(e, "font");
  // Without a font list the charset is 0.
  b.SetFont(face, fonts != nullptr ? fonts->GetCharset(face) : 0);
  b.SetColumn(TextToBoolRef(Attr(e, "column")));
  b.SetBold(TextToBoolRef(Attr(e, "bold")));
  b.SetItalic(TextToBoolRef(Attr(e, "italic")));
  b.SetStrikeOut(TextToBoolRef(Attr(e, "strike")));
  b.SetUnderline(TextToBoolRef(Attr(e, "under")));
  const std::string unit = Attr(e, "unit");
  // An unknown unit leaves the balloon's present one; the alignment below works the same way.
  if (unit == "pt") b.SetUnit(0);
  if (unit == "pixel") b.SetUnit(1);
  const std::string align = Attr(e, "align");
  if (align == "center") b.SetAlign(1);
  // Both words mean the same stored value, 2; the writer emits "bottom".
  if (align == "bottom" || align == "right") b.SetAlign(2);
  bool ok = true;
  // The order matters: a bad cs also skips cm, lm, edgePixel and rotRad, but the edge colour
  // before it is kept.
  try {
    if (Has(e, "edgeColor")) b.SetEdgeColor(Colour(Attr(e, "edgeColor")));
    b.SetSize(Real(e, "cs"));
    b.SetCharMargin(Real(e, "cm"));
    b.SetLineMargin(Real(e, "lm"));
    // The clamp bounds the edge width a file can ask for: -3 reads as 0 and 500 as 64.
    if (Has(e, "edgePixel")) b.SetEdgePixel(std::clamp(StringToInt(Attr(e, "edgePixel")), 0, kMaxEdge));
    if (Has(e, "rotRad")) b.SetRotation(Real(e, "rotRad"));
  } catch (const boost::bad_lexical_cast&) {
    ok = false;
  } catch (const BadNumber&) {
    ok = false;
  }
  for (const TiXmlElement* line = e->FirstChildElement("Line"); line != nullptr;
       line = line->NextSiblingElement("Line")) {
    b.AddLine(XmlGetAttributeWide(line, "text"));
  }
  return ok;
}

bool ReadComicGuideAttributes(const TiXmlElement* e, TMangaComicTemplate& g) {
  try {
    // Read into a local value and assigned at the end, so a bad number leaves the caller's guide
    // unchanged.
    TMangaComicTemplate read;
    read.innerWidth = Real(e, "innerWidth");
    read.innerHeight = Real(e, "innerHeight");
    read.outerWidth = Real(e, "outerWidth");
    read.outerHeight = Real(e, "outerHeight");
    read.bleed = Real(e, "cutSize");
    read.spread = TextToBool(Attr(e, "open"), false);
    // The spread offset is an extra: one that is not a number reads as none.
    try {
      read.spreadOffset = Attr(e, "openOffset").empty() ? 0.0 : Real(e, "openOffset");
    } catch (const BadNumber&) {
      read.spreadOffset = 0.0;
    }
    g = read;
    return true;
  } catch (const BadNumber&) {
    return false;
  }
}

// Adds one S element per object, in layer order. A null chunks pointer writes the XML alone, and
// false reports that some raster could not be stored, though the remaining objects are still
// written.
bool WriteVectorLayerXml(const CMangaVectors& layer, TiXmlElement* parent, CPackerEncode* chunks,
                         const std::string& prefix) {
  bool ok = true;
  for (std::int32_t j = 0; j < layer.GetCount(); ++j) {
    const CMangaVector& v = *layer.GetItem(j);
    const TMangaVectorProp& p = v.GetProp();
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
    auto* s = new TiXmlElement("S");
    // Black is left out, and a new object is black by default, so the colour survives the round
    // trip.
    if (p.color != 0xFF000000u) Set(s, "c", HexColour(p.color));
    SetBool(s, "aa", p.antialias);
    XmlSetAttributeWide(s, "name", p.name);
    SetBool(s, "visible", p.visible);
    SetNumber(s, "alpha", p.alpha);
    const NRECT& box = v.GetRect();
    const auto writeBox = [&] {
      SetNumber(s, "x", box.x);
      SetNumber(s, "y", box.y);
      SetNumber(s, "w", box.w);
      SetNumber(s, "h", box.h);
    };
    const std::string chunkName = prefix + IntToText(j);
    switch (p.kind) {
      case VectorKind::Stroke:
        // No type attribute is written for a stroke; its absence is what tells ReadObject to read
        // one.
        SetNumber(s, "r", p.lineWidth);
        if (p.minWidthRatio != 0) SetNumber(s, "m", p.minWidthRatio);
        if (p.alpha != 255) SetNumber(s, "a", p.alpha);
        Set(s, "p", StrokeText(v.GetStrokePoints()));
        break;
      case VectorKind::Rect:
      case VectorKind::Ellipse:
      case VectorKind::FrameRect:
        Set(s, "type",
            p.kind == VectorKind::Rect      ? "rect"
            : p.kind == VectorKind::Ellipse ? "ellipse"
                                            : "frect");
        if (p.kind == VectorKind::FrameRect) SetNumber(s, "r", p.lineWidth);
        writeBox();
        if (p.kind == VectorKind::Rect && p.round) {
          Set(s, "round", "true");
          SetReal(s, "roundRate", p.roundRate);
        }
        break;
      case VectorKind::Polygon:
        Set(s, "type", "poly");
        if (p.round) {
          Set(s, "round", "true");
          SetReal(s, "roundRate", p.roundRate);
        }
        SetBool(s, "oddEven", p.evenOdd);
        Set(s, "p", PointText(v.GetPoints()));
        break;
      case VectorKind::Frame:
      case VectorKind::Line:
        Set(s, "type", p.kind == VectorKind::Frame ? "frame" : "line");
        SetNumber(s, "r", p.lineWidth);
        Set(s, "p", PointText(v.GetPoints()));
        break;
      case VectorKind::Image:
        Set(s, "type", "img");
        SetNumber(s, "x", box.x);
        SetNumber(s, "y", box.y);
        WriteRasterSize(s, v);
        SetNumber(s, "dpi", p.resolution);
        SetNumber(s, "zoomx", p.zoomX);
        SetNumber(s, "zoomy", p.zoomY);
        SetNumber(s, "repeatx", p.repeatX);
        SetNumber(s, "repeaty", p.repeatY);
        if (chunks != nullptr) {
          Set(s, "bin", chunkName);
          // The raster is written before ok is tested, so one failure does not stop later rasters
          // from being stored. Swapping the operands would skip them.
          ok = WriteRaster(v, *chunks, chunkName) && ok;
        }
        break;
      case VectorKind::Text:
        WriteTextElement(s, v.GetBalloon());
        SetInt(s, "ofsx", box.x);
        SetInt(s, "ofsy", box.y);
        // The size is written even without chunks; the reader uses it only when it finds a chunk.
        WriteRasterSize(s, v);
        if (chunks != nullptr) {
          Set(s, "bin", chunkName);
          ok = WriteRaster(v, *chunks, chunkName) && ok;
        }
        break;
      case VectorKind::ComicGuide:
        Set(s, "type", "comic");
        SetReal(s, "innerWidth", p.comic.innerWidth);
        SetReal(s, "innerHeight", p.comic.innerHeight);
        SetReal(s, "outerWidth", p.comic.outerWidth);
        SetReal(s, "outerHeight", p.comic.outerHeight);
        SetReal(s, "cutSize", p.comic.bleed);
        SetBool(s, "open", p.comic.spread);
        SetReal(s, "openOffset", p.comic.spreadOffset);
        break;
      case VectorKind::Perspective3D:
        Set(s, "type", "3d");
        writeBox();
        Write3D(s, v);
        break;
      default:
        break;
    }
    parent->LinkEndChild(s);
  }
  return ok;
}

// Adds to the layer and does not replace what it holds. On failure nothing has been added, because
// the copying starts only after a full read.
bool ReadVectorLayerXml(CMangaVectors& layer, const CVectorCanvas* canvas, const TiXmlElement* parent,
                        const CPackerDecode* chunks, const std::string& prefix, const CFontList* fonts,
                        const TProgressCallback& progress) {
  if (parent == nullptr) return false;
  CMangaVectors fresh;
  // A layer holds up to 1024 objects: one that has 1000 takes the first 24 elements, and the rest
  // are ignored.
  const std::int32_t room = 1024 - layer.GetCount();
  if (!ReadLayerInto(fresh, canvas, parent, chunks, prefix, fonts, progress, room)) return false;
  for (std::int32_t i = 0; i < fresh.GetCount(); ++i) {
    CMangaVector* v = layer.Add();
    if (v == nullptr) break;
    // The copy is bound to the same canvas, as the temporary list goes away when this function
    // ends.
    v->CopyFrom(*fresh.GetItem(i), canvas);
  }
  return true;
}

// Builds the standalone form. Without chunks no raster pixels are stored, so an image keeps only
// its size and placement.
bool BuildVectorDocument(std::int32_t width, std::int32_t height, const CMangaVectors& layer,
                         TiXmlDocument& doc) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the document owns it
  auto* root = new TiXmlElement("VL");
  SetInt(root, "w", width);
  SetInt(root, "h", height);
  WriteVectorLayerXml(layer, root, nullptr, "");
  doc.LinkEndChild(root);
  return true;
}

bool SaveVectorFile(std::int32_t width, std::int32_t height, const CMangaVectors& layer,
                    const std::u16string& path) {
  TiXmlDocument doc;
  BuildVectorDocument(width, height, layer, doc);
  return XmlSaveFile(doc, path);
}

// A document without a VL root is refused before the layer is touched. The root's own w and h are
// not used here.
bool ReadVectorDocument(CMangaVectors& layer, const CVectorCanvas* canvas, const TiXmlDocument& doc,
                        const CFontList* fonts, const TProgressCallback& progress) {
  const TiXmlElement* root = doc.FirstChildElement("VL");
  if (root == nullptr) return false;
  return ReadVectorLayerXml(layer, canvas, root, nullptr, "", fonts, progress);
}

// A file that cannot be loaded returns false and leaves the layer alone. Texts get their raster by
// rendering, since there are no chunks.
bool LoadVectorFile(CMangaVectors& layer, const CVectorCanvas* canvas, const std::u16string& path,
                    const CFontList* fonts, const TProgressCallback& progress) {
  TiXmlDocument doc;
  if (!XmlLoadFile(doc, path)) return false;
  return ReadVectorDocument(layer, canvas, doc, fonts, progress);
}

}  // namespace zenk
