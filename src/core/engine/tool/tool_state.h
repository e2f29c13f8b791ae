/*
 * Tells which tool is active by testing the kind together with that kind's own sub-field, so a
 * value left in another kind's field never matches. The setters write the kind and, for most
 * tools, one sub-field; the predicates read them back, and broader ones group tools by how they
 * are used. Two of those also take CMangaControl, because the shape mode decides how a paint tool
 * receives its input.
 */
#pragma once
// The tool record: which tool is selected, as a kind and one sub-kind per kind. Changing the kind keeps
// the other kinds' sub-kinds, so returning to a kind restores its last tool.
#include <cstdint>

namespace zenk {

class CMangaControl;

// These codes are the raw integers that kind holds and the predicates compare, so a number changed
// here has to change there too. Code 2 is unassigned.
enum class ToolKind : std::int32_t {
  Paint = 0,
  Fill = 1,
  Object = 3,
  DivideFrame = 4,
  Select = 5,
  Move = 6,
  View = 7,
  Text = 8,
  Gradient = 9,
  PickedObject = 10,
};

struct TMangaToolState {
  /// While set, the stroke planes stay filled from one edge stroke to the next.
  bool accumulate = false;
  // With paint also 0, a new record starts on the brush.
  std::int32_t kind = 0;
  std::int32_t paint = 0;
  std::int32_t fill = 0;
  std::int32_t select = 0;
  std::int32_t object = 0;
  std::int32_t move = 0;
  std::int32_t view = 0;
  // Compared by address and never dereferenced here; the record does not own the object. The
  // setters below leave it in place, and it counts only while kind is 10.
  const void* pickedObject = nullptr;

  bool GetEdgeContinue() const { return accumulate; }
  void SetEdgeContinue(bool on) { accumulate = on; }

  /// Everything but the accumulate flag.
  void CopyFrom(const TMangaToolState& other);
  /// The sub-kind of the current kind (paint, fill, object, select, move, view); other kinds ignore it.
  void SetSubKind(std::int32_t value);

  bool IsPaintTool() const { return kind == 0; }
  bool IsFillTool() const { return kind == 1; }
  bool IsObjectTool() const { return kind == 3; }
  bool IsDivideFrameTool() const { return kind == 4; }
  bool IsSelectTool() const { return kind == 5; }
  bool IsMoveTool() const { return kind == 6; }
  bool IsViewTool() const { return kind == 7; }
  bool IsTextTool() const { return kind == 8; }
  bool IsGradientTool() const { return kind == 9; }
  // With kind 10 and no object stored, a null argument matches.
  bool IsPickedObject(const void* object) const { return kind == 10 && pickedObject == object; }

  // Each sub-kind number is shared with the matching setter below and with the values given to
  // SetSubKind, so they have to change together.
  bool IsBrush() const { return kind == 0 && paint == 0; }
  bool IsDot() const { return kind == 0 && paint == 1; }
  bool IsStamp() const { return kind == 0 && paint == 2; }
  bool IsEraser() const { return kind == 0 && paint == 3; }
  bool IsFillRect() const { return kind == 1 && fill == 0; }
  bool IsFillEllipse() const { return kind == 1 && fill == 1; }
  bool IsFillPolygon() const { return kind == 1 && fill == 2; }
  bool IsFillLine() const { return kind == 1 && fill == 3; }
  bool IsBucket() const { return kind == 1 && fill == 4; }
  bool IsFillFrame() const { return kind == 1 && fill == 5; }
  bool IsFillFrameRect() const { return kind == 1 && fill == 6; }
  bool IsObjectMode0() const { return kind == 3 && object == 0; }
  bool IsObjectMode1() const { return kind == 3 && object == 1; }
  bool IsObjectMode2() const { return kind == 3 && object == 2; }
  bool IsObjectMode3() const { return kind == 3 && object == 3; }
  bool IsSelectRect() const { return kind == 5 && select == 0; }
  bool IsSelectEllipse() const { return kind == 5 && select == 1; }
  bool IsSelectPolygon() const { return kind == 5 && select == 2; }
  bool IsLasso() const { return kind == 5 && select == 3; }
  bool IsSelectAuto() const { return kind == 5 && select == 4; }
  bool IsSelectPen() const { return kind == 5 && select == 5; }
  bool IsMoveMode0() const { return kind == 6 && move == 0; }
  bool IsMoveMode1() const { return kind == 6 && move == 1; }
  bool IsHand() const { return kind == 7 && view == 0; }
  bool IsHandRotation() const { return kind == 7 && view == 1; }
  bool IsEyedropper() const { return kind == 7 && view == 2; }
  bool IsViewMode3() const { return kind == 7 && view == 3; }
  bool IsViewMode4() const { return kind == 7 && view == 4; }
  bool IsRuler() const { return kind == 7 && view == 5; }

  bool UsesClickVertices(const CMangaControl& control) const;
  bool UsesCurveInput(const CMangaControl& control) const;
  // These three tools belong to three different kinds; the ruler is a sub-kind of view, so the
  // kind alone would not identify it.
  bool IsGradientRulerOrDivide() const { return IsGradientTool() || IsRuler() || IsDivideFrameTool(); }
  bool IsDocumentEditTool() const;
  // The selection pen belongs to the select kind, so IsPaintTool is false for it and it has to be
  // named separately.
  bool IsBrushOrSelectPen() const { return IsBrush() || IsSelectPen(); }
  bool IsPaintOrSelectPen() const { return IsPaintTool() || IsSelectPen(); }
  bool IsShapeSnapTool() const;

  // The toolbar's setters, slots 0 to 25.
  void SelectBrush() { Set(0, &TMangaToolState::paint, 0); }
  void SelectEraser() { Set(0, &TMangaToolState::paint, 3); }
  void SelectDot() { Set(0, &TMangaToolState::paint, 1); }
  void SelectStamp() { Set(0, &TMangaToolState::paint, 2); }
  void SelectFillRect() { Set(1, &TMangaToolState::fill, 0); }
  void SelectFillEllipse() { Set(1, &TMangaToolState::fill, 1); }
  void SelectFillPolygon() { Set(1, &TMangaToolState::fill, 2); }
  void SelectFillLine() { Set(1, &TMangaToolState::fill, 3); }
  void SelectFillFrame() { Set(1, &TMangaToolState::fill, 5); }
  void SelectFillFrameRect() { Set(1, &TMangaToolState::fill, 6); }
  // Writes the kind alone, so the object mode last used returns: with object at 2, IsObjectMode2
  // holds right after this call.
  void SelectObject() { kind = 3; }
  void SelectDivideFrame() { kind = 4; }
  void SelectBucket() { Set(1, &TMangaToolState::fill, 4); }
  void SelectGradient() { kind = 9; }
  void SelectText() { kind = 8; }
  // Puts the move mode back to 0, unlike SelectObject, which keeps its mode. Mode 1 is reached
  // through SetSubKind or the field itself.
  void SelectMove() { Set(6, &TMangaToolState::move, 0); }
  void SelectSelectRect() { Set(5, &TMangaToolState::select, 0); }
  void SelectSelectEllipse() { Set(5, &TMangaToolState::select, 1); }
  void SelectSelectPolygon() { Set(5, &TMangaToolState::select, 2); }
  void SelectLasso() { Set(5, &TMangaToolState::select, 3); }
  void SelectSelectAuto() { Set(5, &TMangaToolState::select, 4); }
  void SelectSelectPen() { Set(5, &TMangaToolState::select, 5); }
  void SelectEyedropper() { Set(7, &TMangaToolState::view, 2); }
  void SelectRuler() { Set(7, &TMangaToolState::view, 5); }
  void SelectHand() { Set(7, &TMangaToolState::view, 0); }
  void SelectHandRotation() { Set(7, &TMangaToolState::view, 1); }

 private:
  // The pointer to member names the field to write. Setting kind 5 with select 3 makes IsLasso
  // true, while paint, fill, view and the accumulate flag keep their values.
  void Set(std::int32_t k, std::int32_t TMangaToolState::*sub, std::int32_t value) {
    kind = k;
    this->*sub = value;
  }
};

}  // namespace zenk
