#pragma once
// Readers of the two model formats that the scene editor imports as reference objects: the vertex and
// face chunks of ".mqo" scene text and the "v" and "f" lines of ".obj". Both append to the lists they are
// given and return false for a file that cannot be read or holds a bad number or face; the caller then
// discards the lists.
#include <string>
#include <string_view>

#include "core/vector/scene3d/objects3d_list.h"

namespace zenk {

bool LoadMqoModel(const std::u16string& path, CVertices3D& vertices, CMesh3D& faces);
bool LoadObjModel(const std::u16string& path, CVertices3D& vertices, CMesh3D& faces);
bool ParseMqoModel(std::string_view text, CVertices3D& vertices, CMesh3D& faces);
bool ParseObjModel(std::string_view text, CVertices3D& vertices, CMesh3D& faces);

/// The word without tab, line-feed and carriage-return characters.
std::string StripControlChars(std::string_view word);
/// Only the digits of the word, in order.
std::string KeepDigits(std::string_view word);

/// Reads a ".obj" or ".mqo" file (by its extension, any case) and appends it to the list as a model 30 cm
/// high with the file's proportions, standing on the ground, named after the file. A model flat in y keeps
/// the file's size. Null, with the list unchanged, for another extension, a file that cannot be read,
/// a model without faces or a full list: the caller reports an unsupported format.
CObject3D* AddModelFromFile(CObjects3DList& list, const std::u16string& path, std::uint32_t color);

}  // namespace zenk
