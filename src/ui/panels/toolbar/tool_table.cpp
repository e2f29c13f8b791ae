/*
 * Maps between toolbar indices and the engine's tool record in both directions. A row's member
 * pointer turns an index into a record, while ToolIndexOf and ToolLabelIndexOf read the record
 * back, the first by asking its predicates and the second by switching on its kind. The two
 * answers can differ: a view sub-kind of 3 gives index 0 but label -1, so the toolbar frames the
 * Brush while no name is shown.
 */
#include "ui/panels/toolbar/tool_table.h"

#include <algorithm>

namespace zenk {
namespace {

using T = TMangaToolState;

// The order is shared with kIndexTests, the label tables and kToolSelectPen, so a tool moved here
// must move there too. A row left out would still compile and leave an empty last row with a null
// select.
constexpr std::array<TToolRow, kToolCount> kTools = {{
    {"brush", "ActionToolBrush", "PanelBrush", &T::SelectBrush},
    {"eraser", "ActionToolEraser", "PanelErase", &T::SelectEraser},
    {"dot", "ActionToolDot", "PanelDot", &T::SelectDot},
    {"stamp", "ActionToolStamp", "PanelStamp", &T::SelectStamp},
    {"fill_rect", "ActionToolFillRect", "PanelFill", &T::SelectFillRect},
    {"fill_ellipse", "ActionToolFillEllipse", "PanelFill", &T::SelectFillEllipse},
    {"fill_polygon", "ActionToolFillPolygon", "PanelFill", &T::SelectFillPolygon},
    {"fill_line", "ActionToolLine", "PanelFill", &T::SelectFillLine},
    {"fill_frame", "ActionToolFrame", "PanelFill", &T::SelectFillFrame},
    {"fill_frame_rect", "ActionToolFrameRect", "PanelFill", &T::SelectFillFrameRect},
    {"object", "ActionToolObject", "PanelPath", &T::SelectObject},
    {"divide_frame", "ActionToolDivide", "PanelDiv", &T::SelectDivideFrame},
    {"bucket", "ActionToolBucket", "PanelBucket", &T::SelectBucket},
    {"gradient", "ActionToolGrad", "PanelGrad", &T::SelectGradient},
    {"text", "ActionToolText", "PanelText", &T::SelectText},
    {"move", "ActionToolMove", "PanelMove", &T::SelectMove},
    {"select_rect", "ActionToolSelectRect", "PanelSelect", &T::SelectSelectRect},
    {"select_ellipse", "ActionToolSelectEllipse", "PanelSelect", &T::SelectSelectEllipse},
    {"select_polygon", "ActionToolSelectPolygon", "PanelSelect", &T::SelectSelectPolygon},
    {"lasso", "ActionToolSelectLasso", "PanelSelect", &T::SelectLasso},
    {"select_auto", "ActionToolSelectMagic", "PanelWand", &T::SelectSelectAuto},
    {"select_pen", "ActionToolSelectPen", "PanelSelectPen", &T::SelectSelectPen},
    {"eyedropper", "ActionToolSpoit", "PanelSpoit", &T::SelectEyedropper},
    {"ruler", "ActionToolRuler", "PanelNone", &T::SelectRuler},
    {"hand", "ActionToolHandMove", "PanelNone", &T::SelectHand},
    {"hand_rotation", "ActionToolHandRot", "PanelNone", &T::SelectHandRotation},
}};

// Tested from the last tool down, so that the Brush is what is left.
constexpr bool (T::*kIndexTests[kToolCount])() const = {
    nullptr,          &T::IsEraser,        &T::IsDot,           &T::IsStamp,
    &T::IsFillRect,   &T::IsFillEllipse,   &T::IsFillPolygon,   &T::IsFillLine,
    &T::IsFillFrame,  &T::IsFillFrameRect, &T::IsObjectTool,    &T::IsDivideFrameTool,
    &T::IsBucket,     &T::IsGradientTool,  &T::IsTextTool,      &T::IsMoveTool,
    &T::IsSelectRect, &T::IsSelectEllipse, &T::IsSelectPolygon, &T::IsLasso,
    &T::IsSelectAuto, &T::IsSelectPen,     &T::IsEyedropper,    &T::IsRuler,
    &T::IsHand,       &T::IsHandRotation,
};

// The label's index by the record's sub-kind, for the kinds that have one; -1 names no tool.
constexpr std::int32_t kPaintLabels[] = {0, 2, 3, 1};
// Sub-kinds do not run in toolbar order: 4 gives 12, the bucket, and 5 gives 8, the frame.
constexpr std::int32_t kFillLabels[] = {4, 5, 6, 7, 12, 8, 9};
constexpr std::int32_t kViewLabels[] = {24, 25, 22, -1, -1, 23};

template <std::size_t N>
std::int32_t LabelOf(const std::int32_t (&labels)[N], std::int32_t sub) {
  // N comes from the table passed in, so the bound follows its length, and a sub-kind outside it
  // gives -1 instead of reading past the end.
  return sub >= 0 && sub < static_cast<std::int32_t>(N) ? labels[sub] : -1;
}

}  // namespace

const std::array<TToolRow, kToolCount>& ToolRows() {
  return kTools;
}

std::int32_t ToolIndexOf(const TMangaToolState& tool) {
  // Index 0 is left out because its entry in kIndexTests is null and must not be called.
  for (std::int32_t index = kToolCount - 1; index > 0; --index) {
    // Taken out of the table first: GCC's bounds check misreads a call through an indexed
    // member-function pointer.
    const auto test = kIndexTests[index];
    if ((tool.*test)()) return index;
  }
  return 0;
}

std::int32_t ToolLabelIndexOf(const TMangaToolState& tool) {
  switch (static_cast<ToolKind>(tool.kind)) {
    case ToolKind::Paint:
      return LabelOf(kPaintLabels, tool.paint);
    case ToolKind::Fill:
      return LabelOf(kFillLabels, tool.fill);
    case ToolKind::Object:
      return 10;
    case ToolKind::DivideFrame:
      return 11;
    case ToolKind::Gradient:
      return 13;
    case ToolKind::Text:
      return 14;
    case ToolKind::Move:
      return 15;
    case ToolKind::Select:
      // The six selection tools stand together from index 16 on, so sub-kind 3 gives 19, the
      // lasso, without a table.
      return tool.select >= 0 && tool.select <= 5 ? 16 + tool.select : -1;
    case ToolKind::View:
      return LabelOf(kViewLabels, tool.view);
    default:
      return -1;
  }
}

}  // namespace zenk
