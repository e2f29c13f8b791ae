/*
 * Turns the text of an mqo or obj model into vertex and face lists and adds the result to the
 * scene as an object. Loading goes from file to text to lines to words, and the line parsers fill
 * the lists as they go, so after a false return the lists can hold part of a model.
 * AddModelFromFile therefore parses into local lists and appends to the scene only once it has at
 * least one usable face. Stored face indices count from the start of the vertex list, so the
 * parsers expect empty lists.
 */
#include "core/vector/scene3d/model_import.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>
#include <vector>

#include "core/base/file_read.h"
#include "core/base/number_text.h"

namespace zenk {

namespace {

using Tokens = std::vector<std::string>;

Tokens Split(const std::string& text, const char* separators) {
  const boost::char_separator<char> separator(separators);
  const boost::tokenizer<boost::char_separator<char>> tokens(text, separator);
  return Tokens(tokens.begin(), tokens.end());
}

Tokens CleanWords(const std::string& line) {
  Tokens words;
  for (const std::string& word : Split(line, " ")) {
    // Takes off a carriage return left at the end of a line, so that a closing brace still
    // compares equal. A word that becomes empty must not count, as the parsers go by the number of
    // words.
    std::string clean = StripControlChars(word);
    if (!clean.empty()) words.push_back(std::move(clean));
  }
  return words;
}

bool LoadText(const std::u16string& path, std::string& text) {
  CFileRead file;
  if (!file.Load(path)) return false;
  text.assign(reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.GetSize()));
  return true;
}

bool IsFinite(double x, double y, double z) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// A number that does not convert ends the read: the model is refused, not half taken.
bool ParseMqoLines(const std::string& text, CVertices3D& vertices, CMesh3D& faces) {
  // base is the number of vertices that belong to earlier objects, since face indices start again
  // at 0 for each one. After a first object with 8 vertices, index 0 of the second becomes 8.
  bool inVertex = false;
  bool inFace = false;
  std::int64_t base = 0;
  for (const std::string& line : Split(text, "\n")) {
    const Tokens words = CleanWords(line);
    if (words.empty()) continue;
    if (inVertex && words.size() == 3) {
      const double x = StringToDouble(words[0]), y = StringToDouble(words[1]), z = StringToDouble(words[2]);
      if (!IsFinite(x, y, z)) return false;
      vertices.AddModelVertex(x, y, z);
    }
    if (inFace && words.size() > 3) {
      const std::int32_t n = StringToInt(words[0]);
      if (n == 3 || n == 4) {
        if (static_cast<std::int32_t>(words.size()) < n + 1) return false;
        std::int32_t index[4] = {0, 0, 0, 0};
        for (std::int32_t k = 0; k < n; ++k) {
          // A corner word can carry other characters: "V(0" gives 0 and "3)" gives 3.
          const std::int64_t i = std::int64_t{StringToInt(KeepDigits(words[k + 1]))} + base;
          if (i < 0 || i >= vertices.GetCount()) return false;
          index[k] = static_cast<std::int32_t>(i);
        }
        if (n == 3) {
          faces.AddTriangle(index[0], index[1], index[2]);
        } else {
          faces.AddQuad(index[0], index[1], index[2], index[3]);
        }
      }
    }
    // The flags are set after the data checks above, so that a header such as "vertex 8 {", itself
    // three words, is not read as a vertex.
    if (words[0] == "vertex") inVertex = true;
    if (words[0] == "face") inFace = true;
    if (words[0] == "}") {
      // Only the end of a face chunk moves base; the faces that follow a vertex chunk still need
      // the old value.
      if (inFace) base = vertices.GetCount();
      inVertex = inFace = false;
    }
  }
  faces.FlipWinding();
  return true;
}

bool ParseObjLines(const std::string& text, CVertices3D& vertices, CMesh3D& faces) {
  for (const std::string& line : Split(text, "\n")) {
    const Tokens words = CleanWords(line);
    if (words.empty()) continue;
    if (words[0] == "v") {
      if (words.size() < 4) continue;
      const double x = StringToDouble(words[1]), y = StringToDouble(words[2]), z = StringToDouble(words[3]);
      if (!IsFinite(x, y, z)) return false;
      vertices.AddModelVertex(x, y, z);
    } else if (words[0] == "f" && (words.size() == 4 || words.size() == 5)) {
      const int n = static_cast<int>(words.size()) - 1;
      std::int32_t index[4] = {0, 0, 0, 0};
      bool inside = true;
      for (int k = 0; k < n; ++k) {
        const std::string& word = words[k + 1];
        // Keeps the part before the first slash and turns the 1-based index into a 0-based one:
        // "5/1/2" gives 4. Without a slash, find returns npos and substr takes the whole word.
        const std::int64_t i = std::int64_t{StringToInt(word.substr(0, word.find('/')))} - 1;
        inside = inside && i >= 0 && i < vertices.GetCount();
        index[k] = inside ? static_cast<std::int32_t>(i) : 0;
      }
      // Skips only this face, where the mqo reader refuses the file. A face can name only vertices
      // from lines above it.
      if (!inside) continue;
      if (n == 3) {
        faces.AddTriangle(index[0], index[1], index[2]);
      } else {
        faces.AddQuad(index[0], index[1], index[2], index[3]);
      }
    }
  }
  return true;
}

// Turns a failed boost conversion into a plain false; other exceptions pass through.
template <class Parse>
bool GuardedParse(Parse parse) {
  try {
    return parse();
  } catch (const boost::bad_lexical_cast&) {
    return false;
  }
}

std::u16string LowerExtension(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u'/');
  const std::size_t dot = path.find_last_of(u'.');
  // A dot before the last slash belongs to a folder name. npos is the largest value, so without
  // the check for it every path without a slash would seem to have such a dot.
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
  std::u16string ext = path.substr(dot);
  for (char16_t& c : ext) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return ext;
}

}  // namespace

std::string StripControlChars(std::string_view word) {
  std::string out;
  for (char c : word) {
    if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  }
  return out;
}

std::string KeepDigits(std::string_view word) {
  std::string out;
  for (char c : word) {
    if (c >= '0' && c <= '9') out.push_back(c);
  }
  return out;
}

bool ParseMqoModel(std::string_view text, CVertices3D& vertices, CMesh3D& faces) {
  const std::string whole(text);
  return GuardedParse([&] { return ParseMqoLines(whole, vertices, faces); });
}

bool ParseObjModel(std::string_view text, CVertices3D& vertices, CMesh3D& faces) {
  const std::string whole(text);
  return GuardedParse([&] { return ParseObjLines(whole, vertices, faces); });
}

bool LoadMqoModel(const std::u16string& path, CVertices3D& vertices, CMesh3D& faces) {
  std::string text;
  return LoadText(path, text) && ParseMqoModel(text, vertices, faces);
}

bool LoadObjModel(const std::u16string& path, CVertices3D& vertices, CMesh3D& faces) {
  std::string text;
  return LoadText(path, text) && ParseObjModel(text, vertices, faces);
}

CObject3D* AddModelFromFile(CObjects3DList& list, const std::u16string& path, std::uint32_t color) {
  const std::u16string ext = LowerExtension(path);
  CVertices3D vertices;
  CMesh3D faces;
  bool read = false;
  if (ext == u".obj") read = LoadObjModel(path, vertices, faces);
  if (ext == u".mqo") read = LoadMqoModel(path, vertices, faces);
  if (!read) return nullptr;
  faces.DropFacesOutside(vertices.GetCount());
  if (faces.GetCount() == 0) return nullptr;

  CObject3D* object = list.Append();
  if (object == nullptr) return nullptr;
  // The size is provisional: this call records the extents from which the real size is worked out
  // below.
  object->SetModel(vertices, faces, 10, 30, 10);
  object->SetColor(color);
  const TModelParams3D& m = object->GetModelParams();
  const double ex = m.maxX - m.minX, ey = m.maxY - m.minY, ez = m.maxZ - m.minZ;
  // The height becomes 30 and the other sides keep their ratio: extents 2, 4, 1 give 15, 30, 7.5.
  // The test also keeps a flat model from dividing by zero.
  if (ey > 0) {
    object->SetModelSize(30 * ex / ey, 30, 30 * ez / ey);
  } else {
    object->SetModelSize(ex, ey, ez);
  }
  // Needs the final scale, so it comes after the sizing.
  object->PlaceOnGround(0);
  const std::size_t slash = path.find_last_of(u'/');
  object->name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  return object;
}

}  // namespace zenk
