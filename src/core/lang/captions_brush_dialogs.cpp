// The captions of the brush, pattern and palette dialogs.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// A row holds the component name, the property to set, then the Japanese, English and Chinese
// texts. The texts are positional, so two literals swapped by mistake still compile.
// `kWindowTitle` stands in the name column for the caption of the form itself.
constexpr TCaptionRow kFormBrushDesign[] = {
    {kWindowTitle, Caption, u"ブラシのデザイン", u"Brush Design", u"定制画笔"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
    {"LabelStyle", Caption, u"スタイル", u"Style", u"样式"},
    {"LabelSize", Caption, u"サイズ", u"Size", u"大小"},
    {"LabelMin", Caption, u"最小幅", u"Min", u"最小范围"},
    {"LabelAlpha", Caption, u"不透明度", u"Opacity", u"不透明度"},
    {"LabelPressure", Caption, u"筆圧調整", u"Pressure Control", u"笔压调整"},
    {"CheckBoxPressSize", Caption, u"筆圧サイズ", u"Size by Pressure", u"笔压大小"},
    {"CheckBoxPressTrans", Caption, u"筆圧透明度", u"Opacity by Pressure", u"笔压透明度"},
    {"CheckBoxIrinuki", Caption, u"入り抜き", u"Fade In/Out", u"出入锋"},
    {"CheckBoxSoft", Caption, u"ソフトエッジ", u"Soft Edge", u"柔化边缘"},
};

// Only the title and the Cancel button have rows; the candidate sizes get no text from this table.
constexpr TCaptionRow kFormBrushSizeList[] = {
    {kWindowTitle, Caption, u"ブラシサイズ候補", u"Brush Size Candidate", u"画笔大小列表"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

constexpr TCaptionRow kFormMoveItem[] = {
    {kWindowTitle, Caption, u"アイテムの移動", u"Move Item", u"移动项目"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelDest", Caption, u"移動先", u"Destination", u"移动到"},
};

constexpr TCaptionRow kFormName[] = {
    {kWindowTitle, Caption, u"名前の指定", u"Specify Name", u"指定名称"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

// Has the same shape as `kFormName` but its own title. Tables are kept per form class, so the two
// forms can't share one array.
constexpr TCaptionRow kFormTextureName[] = {
    {kWindowTitle, Caption, u"パターン名の変更", u"Edit Pattern Name", u"重命名图案"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

// The confirm button has a row here because it reads "Paste"; no other table in this file names
// `BitBtnOk`. The two reset buttons differ in scope: the Japanese and Chinese of `ButtonReset` say
// that it resets everything, while the English is just "Reset".
constexpr TCaptionRow kFormTextureProperty[] = {
    {kWindowTitle, Caption, u"パターン貼り付け", u"Paste Pattern", u"粘贴图案"},
    {"BitBtnOk", Caption, u"貼り付け", u"Paste", u"粘贴"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"GroupBox", Caption, u"設定", u"Settings", u"设置"},
    {"LabelZoom", Caption, u"倍率", u"Mag", u"倍率"},
    {"LabelAngle", Caption, u"角度", u"Angle", u"角度"},
    {"LabelDeg", Caption, u"度", u"deg", u"度"},
    {"ButtonResetRad", Caption, u"角度のリセット", u"Reset Angle", u"重置角度"},
    {"LabelDensity", Caption, u"濃度", u"Density", u"浓度"},
    {"LabelHue", Caption, u"色相", u"Hue", u"色相"},
    {"ButtonReset", Caption, u"全てリセット", u"Reset", u"全部重置"},
    {"CheckBoxSelect", Caption, u"選択範囲を適用してプレビュー", u"Use selection (Preview)", u"预览选区"},
};

constexpr TCaptionRow kFormPaletteProp[] = {
    {kWindowTitle, Caption, u"パレット情報", u"Palette Property", u"调色板信息"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
};

// Ties each form class name to its rows. The names are plain strings, so the compiler can't catch
// a misspelt one, and an array left out of this list isn't reachable from outside the file.
constexpr TCaptionTable kTables[] = {
    {"TFormBrushDesign", kFormBrushDesign}, {"TFormBrushSizeList", kFormBrushSizeList},
    {"TFormMoveItem", kFormMoveItem},       {"TFormName", kFormName},
    {"TFormTextureName", kFormTextureName}, {"TFormTextureProperty", kFormTextureProperty},
    {"TFormPaletteProp", kFormPaletteProp},
};

}  // namespace

// The span takes its length from the array, 7 entries now, so a new table needs no count changed
// here. It copies nothing and stays valid for the whole run, as `kTables` has static storage.
std::span<const TCaptionTable> BrushDialogCaptionTables() {
  return kTables;
}

}  // namespace zenk::detail
