// The captions of the document and canvas dialogs. A Cancel button shows the toolkit's Japanese default in
// the design, so every table names it.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// "Color" is the text of the label beside the choice, while the title says which colour is meant.
constexpr TCaptionRow kFormBgColor[] = {
    {kWindowTitle, Caption, u"背景色の指定", u"BG Color", u"指定背景颜色"},
    {"LabelColor", Caption, u"カラー", u"Color", u"颜色"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

// There is no `kWindowTitle` row, so this table gives the form no title in any language.
constexpr TCaptionRow kFormCanvasReso[] = {
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelReso", Caption, u"解像度", u"Resolution", u"分辨率"},
    {"CheckBoxAspect", Caption, u"縦横比を固定", u"Constrain Proportions", u"约束长宽比"},
};

// Like `kFormCanvasReso` this has no title row. The width, height and aspect texts are the same in
// both, but they are repeated because each form has its own table; a change of wording has to be
// made in both.
constexpr TCaptionRow kFormCanvasSize[] = {
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelDatums", Caption, u"基準", u"Position", u"定位"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"CheckBoxAspect", Caption, u"縦横比を固定", u"Constrain Proportions", u"约束长宽比"},
};

// `CheckBoxAA` reads "Filtering" here and not "Anti-aliasing", so the text of a component can't be
// inferred from its name. The same name may carry other words in another form.
constexpr TCaptionRow kFormRot[] = {
    {kWindowTitle, Caption, u"指定角回転", u"Specifying a rotation angle", u"指定旋转角度"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelRot", Caption, u"角度", u"Angle", u"角度"},
    {"LabelDeg", Caption, u"度", u"deg", u"度"},
    {"CheckBoxClock", Caption, u"時計周り", u"Clockwise", u"顺时针"},
    {"CheckBoxAA", Caption, u"高品質処理", u"Filtering", u"高质量处理"},
};

// The English of `CheckBoxAspect` equals that of the canvas dialogs, but the Japanese and Chinese
// speak of matching the ratio instead of fixing it. Copying the row from `kFormCanvasSize` would
// lose that difference.
constexpr TCaptionRow kFormZoom[] = {
    {kWindowTitle, Caption, u"拡大縮小", u"Stretch", u"缩放"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"CheckBoxAspect", Caption, u"縦横比を合わせる", u"Constrain Proportions", u"匹配长宽比"},
};

constexpr TCaptionRow kFormMove[] = {
    {kWindowTitle, Caption, u"移動量", u"Amount of Movement", u"移动量"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
};

// Width, height and reset each occur twice, under separate component names such as `LabelWidth`
// and `LabelWidth2`. Each component needs its own row even where the texts are equal, because a
// row names just one component.
constexpr TCaptionRow kFormGridSet[] = {
    {kWindowTitle, Caption, u"グリッド設定", u"Grid Settings", u"网格设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"ButtonResetPixel", Caption, u"リセット", u"Reset", u"重置"},
    {"LabelWidth2", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight2", Caption, u"高さ", u"Height", u"高度"},
    {"ButtonResetCm", Caption, u"リセット", u"Reset", u"重置"},
    {"LabelZoom", Caption, u"拡大時の強調単位", u"Emphasis Unit", u"放大时的强调单位"},
};

// The status bar text goes into `SimpleText`, since a status bar shows its single-panel text
// through that property and not through a caption. The other rows here use `Caption`.
constexpr TCaptionRow kFormDither[] = {
    {kWindowTitle, Caption, u"二値化設定", u"Binarization Settings", u"二值化设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelStyle", Caption, u"スタイル", u"Style", u"样式"},
    {"LabelLine", Caption, u"線", u"Lines", u"线"},
    {"StatusBar", SimpleText, u"グラデーション、パターンに適用", u"Apply to Gradient,Pattern",
     u"应用到渐变和图案"},
};

// The format names in brackets are part of the visible text and stay the same in all three
// languages.
constexpr TCaptionRow kFormExport[] = {
    {kWindowTitle, Caption, u"エクスポート設定", u"Export Settings", u"导出设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"CheckBoxAlpha", Caption, u"透過情報の保存 (PNG/TGA形式)", u"Save Transparency (PNG/TGA)",
     u"保存透明信息(PNG/TGA 格式)"},
    {"LabelJpeg", Caption, u"JPEG品質", u"Jpeg Quality", u"JPEG 质量"},
};

// `LabelKara` is worded by position and not word for word: the Japanese means "from" and follows
// the first number, while English and Chinese say "to". Read between 1 and 5 they give "1から5", "1
// to 5" and "1到5".
constexpr TCaptionRow kFormPSDOption[] = {
    {kWindowTitle, Caption, u"PSD保存オプション", u"PSD Option", u"PSD 保存选项"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"CheckBoxCompress", Caption, u"圧縮 (PackBits)", u"Compression (PackBits)", u"压缩(PackBits)"},
    {"CheckBoxCombine", Caption, u"レイヤーを統合した状態で保存", u"Merge All Layers", u"拼合图像后保存"},
    {"LabelDepth", Caption, u"色深度", u"Color Depth", u"色深"},
    {"CheckBoxColor", Caption, u"レイヤーカラーを黒か白に強制する", u"Force Black/White (LayerColor)",
     u"强制转换图层颜色为黑白"},
    {"CheckBoxHalftone", Caption, u"ハーフトーン情報を無視する", u"Ignore Halftone", u"忽略网点信息"},
    {"CheckBoxIgnoreText", Caption, u"テキストオブジェクトを無視する", u"Ignore Text Object",
     u"忽略文本对象"},
    {"GroupBoxRange", Caption, u"出力範囲", u"Export Range", u"输出范围"},
    {"LabelKara", Caption, u"から", u"to", u"到"},
};

// Some Japanese texts are the same as in `kFormPSDOption` while their English differs: "Ignore
// Halftone Info" here, "Ignore Halftone" there. A Japanese text therefore doesn't determine its
// English, and the form has to be known to pick the right one.
constexpr TCaptionRow kFormRasterizeOption[] = {
    {kWindowTitle, Caption, u"ラスタライズオプション", u"Rasterize Option", u"栅格化选项"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelDepth", Caption, u"色深度", u"Color Depth", u"色深"},
    {"CheckBoxColor", Caption, u"レイヤーカラーを黒か白に強制する", u"Black or White (Layer Color)",
     u"强制转换图层颜色为黑白"},
    {"CheckBoxHalftone", Caption, u"ハーフトーン情報を無視する", u"Ignore Halftone Info", u"忽略网点信息"},
    {"CheckBoxResize", Caption, u"ラスタライズ後にリサイズする", u"Resize after Rasterizing",
     u"栅格化后调整大小"},
    {"GroupBox", Caption, u"このサイズに収める", u"Fit in This Size", u"调整到此大小"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
};

// The button interrupts running work, so Japanese and Chinese use the word for breaking off,
// unlike the other Cancel rows in this file. The English stays "Cancel".
constexpr TCaptionRow kFormProgress[] = {
    {kWindowTitle, Caption, u"処理中です...", u"Processing...", u"正在处理..."},
    {"BitBtnCancel", Caption, u"中断", u"Cancel", u"中断"},
};

// Holds 12 forms. An array defined above takes effect only through its entry here, under the exact
// class name of the form.
constexpr TCaptionTable kTables[] = {
    {"TFormBgColor", kFormBgColor},
    {"TFormCanvasReso", kFormCanvasReso},
    {"TFormCanvasSize", kFormCanvasSize},
    {"TFormRot", kFormRot},
    {"TFormZoom", kFormZoom},
    {"TFormMove", kFormMove},
    {"TFormGridSet", kFormGridSet},
    {"TFormDither", kFormDither},
    {"TFormExport", kFormExport},
    {"TFormPSDOption", kFormPSDOption},
    {"TFormRasterizeOption", kFormRasterizeOption},
    {"TFormProgress", kFormProgress},
};

}  // namespace

// Returns a view of the static array, so callers neither own nor free anything and may keep the
// span.
std::span<const TCaptionTable> DocumentDialogCaptionTables() {
  return kTables;
}

}  // namespace zenk::detail
