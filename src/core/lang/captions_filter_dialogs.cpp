// The captions of the filter dialogs. The burst lines' centre bar keeps its Japanese hint.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// The shortest of the filter tables: title, Cancel and Reset. Any other text on the form isn't
// covered by it.
constexpr TCaptionRow kFormFilterARGB[] = {
    {kWindowTitle, Caption, u"ARGB変換", u"ARGB Transform", u"ARGB 转换"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"ButtonReset", Caption, u"リセット", u"Reset", u"重置"},
};

// The six colour labels are opposites in pairs: cyan and red, magenta and green, yellow and blue.
// Keep the words of a pair in step when changing them, since each label is a separate row.
constexpr TCaptionRow kFormFilterBalance[] = {
    {kWindowTitle, Caption, u"カラーバランス", u"Color Balance", u"色彩平衡"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"ButtonReset", Caption, u"リセット", u"Reset", u"重置"},
    {"LabelCyan", Caption, u"シアン", u"Cyan", u"青色"},
    {"LabelMazenda", Caption, u"マゼンダ", u"Mazenda", u"洋红"},
    {"LabelYellow", Caption, u"イエロー", u"Yellow", u"黄色"},
    {"LabelRed", Caption, u"レッド", u"Red", u"红色"},
    {"LabelGreen", Caption, u"グリーン", u"Green", u"绿色"},
    {"LabelBlue", Caption, u"ブルー", u"Blue", u"蓝色"},
    {"CheckBox", Caption, u"多チャンネル操作", u"Multi Channel Op", u"多通道操作"},
};

// Each channel has its own reset button with the same text, hence three rows that differ only in
// the component name.
constexpr TCaptionRow kFormFilterChannel[] = {
    {kWindowTitle, Caption, u"チャンネル増幅", u"Channel Amplifier", u"通道混合器"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"ButtonR", Caption, u"リセット", u"Reset", u"重置"},
    {"ButtonG", Caption, u"リセット", u"Reset", u"重置"},
    {"ButtonB", Caption, u"リセット", u"Reset", u"重置"},
};

// The title joins the three label words, so a change to one of the labels, such as 明度 or "Value",
// belongs in the title row as well.
constexpr TCaptionRow kFormFilterHSV[] = {
    {kWindowTitle, Caption, u"色相・彩度・明度", u"Hue Saturation Value", u"色相/饱和度/明度"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelHue", Caption, u"色相", u"Hue", u"色相"},
    {"LabelSaturation", Caption, u"彩度", u"Saturation", u"饱和度"},
    {"LabelValue", Caption, u"明度", u"Value", u"明度"},
};

// The Chinese title 色阶 is also the text of the step label in `kFormFilterPoster`, where the
// English is "Steps". Equal Chinese texts don't imply equal meaning, so don't merge or replace
// them by text.
constexpr TCaptionRow kFormFilterLevel[] = {
    {kWindowTitle, Caption, u"レベル補正", u"Levels", u"色阶"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelInput", Caption, u"入力", u"Input", u"输入"},
    {"LabelOutput", Caption, u"出力", u"Output", u"输出"},
    {"LabelHistogram", Caption, u"ヒストグラム表示", u"Histogram", u"直方图"},
};

// Carries a `CheckBoxPreview` row, which several other filter tables lack. When copying a table
// for a new filter, keep just the rows whose components exist on that form.
constexpr TCaptionRow kFormFilterPoster[] = {
    {kWindowTitle, Caption, u"ポスタリゼーション", u"Posterization", u"色调分离"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelStep", Caption, u"階調", u"Steps", u"色阶"},
    {"CheckBoxPreview", Caption, u"プレビュー", u"Preview", u"预览"},
};

// The label names the channel being edited; the names of the channels themselves have no rows
// here.
constexpr TCaptionRow kFormFilterTonecurve[] = {
    {kWindowTitle, Caption, u"トーンカーブ", u"Tonecurve", u"色调曲线"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelEdit", Caption, u"操作チャンネル", u"Edit Channel", u"操作通道"},
};

// The Japanese for strength is 強度 here and 強さ in the motion and radial blur tables, while English
// and Chinese are the same in all three. The wording follows each form and isn't shared.
constexpr TCaptionRow kFormFilterGauss[] = {
    {kWindowTitle, Caption, u"ガウスぼかし", u"Gaussian Blur", u"高斯模糊"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelStrength", Caption, u"強度", u"Strength", u"强度"},
    {"CheckBoxPreview", Caption, u"プレビュー", u"Preview", u"预览"},
};

// Adds a direction label to what the Gaussian blur table has; the preview texts are the same in
// both.
constexpr TCaptionRow kFormFilterMotion[] = {
    {kWindowTitle, Caption, u"移動ぼかし", u"Motion Blur", u"动感模糊"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelDir", Caption, u"方向", u"Direction", u"方向"},
    {"LabelStrength", Caption, u"強さ", u"Strength", u"强度"},
    {"CheckBoxPreview", Caption, u"プレビュー", u"Preview", u"预览"},
};

// Has neither a preview nor a direction row, unlike the motion blur table above.
constexpr TCaptionRow kFormFilterRadial[] = {
    {kWindowTitle, Caption, u"放射状ぼかし", u"Radial Blur", u"径向模糊"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelStrength", Caption, u"強さ", u"Strength", u"强度"},
};

// `CheckBoxSync` says in Japanese and Chinese that width and height are made equal. The English
// borrows the "Constrain Proportions" of the canvas dialogs, where the other languages speak of
// the aspect ratio, so the English alone doesn't tell the two apart.
constexpr TCaptionRow kFormFilterMosaic[] = {
    {kWindowTitle, Caption, u"モザイク", u"Mosaic", u"马赛克"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"CheckBoxSync", Caption, u"幅と高さを一致", u"Constrain Proportions", u"宽高一致"},
    {"LabelShape", Caption, u"形状", u"Shape", u"形状"},
    {"CheckBoxPreview", Caption, u"プレビュー", u"Preview", u"预览"},
};

// A list takes one `Items` row per entry, so `ComboBox` occurs twice and the pair of name and
// property isn't a unique key. A search that stopped at the first match would find "RGB" and miss
// "Grayscale". "RGB" has a row although it reads the same in all three languages.
constexpr TCaptionRow kFormFilterNoise[] = {
    {kWindowTitle, Caption, u"ノイズ", u"Noise", u"杂色"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelStrength", Caption, u"強度", u"Strength", u"强度"},
    {"ComboBox", Items, u"RGB", u"RGB", u"RGB"},
    {"ComboBox", Items, u"グレースケール", u"Grayscale", u"灰度"},
};

// `LabelWidth` means the thickness of a line here, not the width of an area as in
// `kFormFilterMosaic`, so its Japanese and Chinese differ although both say "Width" in English.
// Likewise `LabelDensityRandom` speaks of spacing in Japanese and Chinese but of density in
// English.
constexpr TCaptionRow kFormFilterConcent[] = {
    {kWindowTitle, Caption, u"集中線", u"Radial Lines", u"集中线"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelLength", Caption, u"長さ", u"Length", u"长度"},
    {"LabelWidth", Caption, u"線の太さ", u"Width", u"线条粗细"},
    {"LabelDensity", Caption, u"密度", u"Density", u"密度"},
    {"LabelLengthRandom", Caption, u"長さの揺れ", u"Length Random", u"长度抖动"},
    {"LabelWidthRandom", Caption, u"太さの揺れ", u"Width Random", u"粗细抖动"},
    {"LabelDensityRandom", Caption, u"間隔の揺れ", u"Density Random", u"间距抖动"},
    {"LabelWavePower", Caption, u"波の振幅", u"Wave Power", u"波振幅"},
    {"LabelWavePhase", Caption, u"波の位相", u"Wave Phase", u"波相位"},
    {"LabelAspect", Caption, u"縦横比", u"Width : Height", u"长宽比"},
    {"ButtonReset", Caption, u"リセット", u"Reset", u"重置"},
    {"ButtonRnd", Caption, u"乱数初期化", u"Init Random", u"随机化"},
    {"LabelWaveNum", Caption, u"波の数", u"Wave Num", u"波数"},
    {"CheckBoxAADraw", Caption, u"アンチエイリアス", kAntiAliasingEn, kAntiAliasingZh},
};

// The length, width and density rows, with their random variants, repeat those of
// `kFormFilterConcent` word for word; a change of wording should reach all three line filters.
// This form has an angle in place of the wave rows. `ComboBoxType` has two `Items` rows, one per
// list entry, in the order "Default", "Line".
constexpr TCaptionRow kFormFilterRyusen[] = {
    {kWindowTitle, Caption, u"流線", u"Parallel Lines", u"流线"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelLength", Caption, u"長さ", u"Length", u"长度"},
    {"LabelWidth", Caption, u"線の太さ", u"Width", u"线条粗细"},
    {"LabelDensity", Caption, u"密度", u"Density", u"密度"},
    {"LabelLengthRandom", Caption, u"長さの揺れ", u"Length Random", u"长度抖动"},
    {"LabelWidthRandom", Caption, u"太さの揺れ", u"Width Random", u"粗细抖动"},
    {"LabelDensityRandom", Caption, u"間隔の揺れ", u"Density Random", u"间距抖动"},
    {"LabelAngle", Caption, u"角度", u"Angle", u"角度"},
    {"LabelDeg", Caption, u"度", u"deg", u"度"},
    {"CheckBoxNuki", Caption, u"抜き", u"Fade Out", u"出锋"},
    {"CheckBoxHalftone", Caption, u"ハーフトーン", u"Halftone", u"网点"},
    {"CheckBoxAADraw", Caption, u"アンチエイリアス", kAntiAliasingEn, kAntiAliasingZh},
    {"ButtonReset", Caption, u"リセット", u"Reset", u"重置"},
    {"ButtonRnd", Caption, u"乱数初期化", u"Init Random", u"随机化"},
    {"ComboBoxType", Items, u"デフォルト設定", u"Default", u"默认设置"},
    {"ComboBoxType", Items, u"万線設定", u"Line", u"网屏线设置"},
};

// Combines the common line rows with the wave rows of `kFormFilterConcent` and adds an offset
// variation. The fade has two check boxes, outside and inside, where `kFormFilterRyusen` has the
// single `CheckBoxNuki`. The anti-aliasing row takes its English and Chinese from the shared
// constants, as in the other two line filters.
constexpr TCaptionRow kFormFilterUni[] = {
    {kWindowTitle, Caption, u"ウニフラッシュ", u"Sea Urchin Lines", u"密集式闪光"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelLength", Caption, u"長さ", u"Length", u"长度"},
    {"LabelWidth", Caption, u"線の太さ", u"Width", u"线条粗细"},
    {"LabelDensity", Caption, u"密度", u"Density", u"密度"},
    {"LabelLengthRandom", Caption, u"長さの揺れ", u"Length Random", u"长度抖动"},
    {"LabelWidthRandom", Caption, u"太さの揺れ", u"Width Random", u"粗细抖动"},
    {"LabelDensityRandom", Caption, u"間隔の揺れ", u"Density Random", u"间距抖动"},
    {"LabelOffsetRandom", Caption, u"位置の揺れ", u"Offset Random", u"位置抖动"},
    {"LabelWavePower", Caption, u"波の振幅", u"Wave Power", u"波振幅"},
    {"LabelWavePhase", Caption, u"波の位相", u"Wave Phase", u"波相位"},
    {"LabelWaveNum", Caption, u"波の数", u"Wave Num", u"波数"},
    {"CheckBoxOutside", Caption, u"外抜き", u"Fade Out (Outside)", u"外出锋"},
    {"CheckBoxInside", Caption, u"内抜き", u"Fade Out (Inside)", u"内出锋"},
    {"CheckBoxAADraw", Caption, u"アンチエイリアス", kAntiAliasingEn, kAntiAliasingZh},
    {"ButtonReset", Caption, u"リセット", u"Reset", u"重置"},
    {"ButtonRnd", Caption, u"乱数初期化", u"Init Random", u"随机化"},
};

// Holds 15 forms. The class names share the prefix `TFormFilter`, so only the full name tells the
// entries apart.
constexpr TCaptionTable kTables[] = {
    {"TFormFilterARGB", kFormFilterARGB},
    {"TFormFilterBalance", kFormFilterBalance},
    {"TFormFilterChannel", kFormFilterChannel},
    {"TFormFilterHSV", kFormFilterHSV},
    {"TFormFilterLevel", kFormFilterLevel},
    {"TFormFilterPoster", kFormFilterPoster},
    {"TFormFilterTonecurve", kFormFilterTonecurve},
    {"TFormFilterGauss", kFormFilterGauss},
    {"TFormFilterMotion", kFormFilterMotion},
    {"TFormFilterRadial", kFormFilterRadial},
    {"TFormFilterMosaic", kFormFilterMosaic},
    {"TFormFilterNoise", kFormFilterNoise},
    {"TFormFilterConcent", kFormFilterConcent},
    {"TFormFilterRyusen", kFormFilterRyusen},
    {"TFormFilterUni", kFormFilterUni},
};

}  // namespace

// Exposes the file-local array. Each family file can call its array `kTables` because the unnamed
// namespace keeps the name private to that file; this function is the way in from outside.
std::span<const TCaptionTable> FilterDialogCaptionTables() {
  return kTables;
}

}  // namespace zenk::detail
