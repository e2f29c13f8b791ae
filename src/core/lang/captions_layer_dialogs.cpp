// The captions of the layer, panel division and selection dialogs.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// `ComboBoxAA` has three `Items` rows, one per entry: "Each", "On", "Off". The Japanese and
// Chinese say that the last two are forced, which the short English leaves out. `CheckBoxHalftone`
// reads just "Apply" and depends on `LabelHalftone` to say what is applied.
constexpr TCaptionRow kFormLayerProperty[] = {
    {kWindowTitle, Caption, u"レイヤー属性", u"Layer Property", u"图层属性"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
    {"LabelTrans", Caption, u"不透明度", u"Opacity", u"不透明度"},
    {"LabelOp", Caption, u"ブレンド", u"Blend", u"混合模式"},
    {"LabelColor", Caption, u"カラー", u"Color", u"颜色"},
    {"LabelLine", Caption, u"線", u"Lines", u"线"},
    {"LabelHalftone", Caption, u"ハーフトーン処理", u"Halftone", u"网点处理"},
    {"CheckBoxHalftone", Caption, u"適用する", u"Apply", u"应用"},
    {"CheckBoxDraft", Caption, u"下書き (参照・ラスタライズしない)", u"Draft (Do not Reference/Rasterize)",
     u"草稿(不能取样和栅格化)"},
    {"LabelEffect", Caption, u"効果", u"Effect", u"效果"},
    {"LabelAA", Caption, u"アンチエイリアシング", kAntiAliasingEn, kAntiAliasingZh},
    {"ComboBoxAA", Items, u"個別設定", u"Each", u"分别设置"},
    {"ComboBoxAA", Items, u"強制オン", u"On", u"强制打开"},
    {"ComboBoxAA", Items, u"強制オフ", u"Off", u"强制关闭"},
};

// `LabelHalftone` has the same Japanese as in `kFormLayerProperty` but reads "Halftoning" in
// English there being "Halftone", so the two rows aren't interchangeable.
constexpr TCaptionRow kFormLayerHalftone[] = {
    {kWindowTitle, Caption, u"ハーフトーン設定", u"Halftone Settings", u"网点设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelHalftone", Caption, u"ハーフトーン処理", u"Halftoning", u"网点处理"},
    {"CheckBoxHalftone", Caption, u"適用する", u"Apply", u"应用"},
    {"LabelLine", Caption, u"線", u"Lines", u"线"},
};

// The text of `LabelUpdate` asks for the place to save to, which its component name doesn't show.
constexpr TCaptionRow kFormCustomLayer[] = {
    {kWindowTitle, Caption, u"カスタム設定", u"Custom Layer Settings", u"自定设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelUpdate", Caption, u"保存先の指定", u"Save To", u"保存到"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
};

// The bracketed part of the title tells the user that zero is left out, so keep it in every
// language.
constexpr TCaptionRow kFormHomo[] = {
    {kWindowTitle, Caption, u"領域の均一化 (0以外)", u"Homogenization (exclude 0)", u"区域均化(0 以外)"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelOpacity", Caption, u"不透明度", u"Opacity", u"不透明度"},
};

// Two groups, the number of divisions and the interval between them, each with a horizontal and a
// vertical label. 横 goes with "Row" and 縦 with "Column"; swapping them would exchange the two
// directions for the user.
constexpr TCaptionRow kFormKomaDiv[] = {
    {kWindowTitle, Caption, u"コマ分割", u"Divide Frame", u"分割格子"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"GroupBoxDiv", Caption, u"分割数", u"Divide Num", u"分割数"},
    {"LabelRow", Caption, u"横", u"Row", u"横"},
    {"LabelColumn", Caption, u"縦", u"Column", u"竖"},
    {"GroupBoxInterval", Caption, u"間隔", u"Interval", u"间距"},
    {"LabelLeftRight", Caption, u"左右", u"Left/Right", u"左右"},
    {"LabelUpDown", Caption, u"上下", u"Up/Down", u"上下"},
    {"LabelUnit", Caption, u"単位", u"Unit", u"单位"},
    {"ButtonInit", Caption, u"初期化", u"Initialize", u"初始化"},
};

// Just the Cancel button is covered; with no title row, this table leaves the window title alone.
// The same holds for `kFormSelectExtend`.
constexpr TCaptionRow kFormSelectBorder[] = {
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

constexpr TCaptionRow kFormSelectExtend[] = {
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

// Opacity and colour occur twice: once for the emphasis outside the selection and once for the
// quick mask. The `Quick` in the component name is all that separates the rows, since their texts
// are equal.
constexpr TCaptionRow kFormSelectMode[] = {
    {kWindowTitle, Caption, u"選択範囲カラー設定", u"Selected Color Settings", u"选区颜色设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelEmphasis", Caption, u"選択範囲外の強調", u"Emphasis Color (Unselected)", u"强调选区外部"},
    {"LabelTrans", Caption, u"不透明度", u"Opacity", u"不透明度"},
    {"LabelColor", Caption, u"カラー", u"Color", u"颜色"},
    {"LabelQuickMask", Caption, u"クイックマスク (選択ペン)", u"Quick Mask Color (Select Pen)",
     u"快速蒙版(选择笔)"},
    {"LabelQuickTrans", Caption, u"不透明度", u"Opacity", u"不透明度"},
    {"LabelQuickColor", Caption, u"カラー", u"Color", u"颜色"},
};

// Holds 8 forms, including the two that have a single row.
constexpr TCaptionTable kTables[] = {
    {"TFormLayerProperty", kFormLayerProperty},
    {"TFormLayerHalftone", kFormLayerHalftone},
    {"TFormCustomLayer", kFormCustomLayer},
    {"TFormHomo", kFormHomo},
    {"TFormKomaDiv", kFormKomaDiv},
    {"TFormSelectBorder", kFormSelectBorder},
    {"TFormSelectExtend", kFormSelectExtend},
    {"TFormSelectMode", kFormSelectMode},
};

}  // namespace

// The array converts to a span with its length, so adding an entry above is enough.
std::span<const TCaptionTable> LayerDialogCaptionTables() {
  return kTables;
}

}  // namespace zenk::detail
