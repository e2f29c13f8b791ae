// The captions of the vector object dialogs and of the 3D scene editor. The editor's page tabs are English in
// the design and have no row.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// `CheckBoxAA` spells out the same English and Chinese that the shared anti-aliasing constants
// hold, so a change to those constants doesn't reach this row. `LabelColor` says fill colour in
// Japanese and Chinese, but just "Color" in English.
constexpr TCaptionRow kFormObjectProperty[] = {
    {kWindowTitle, Caption, u"オブジェクト プロパティ", u"Object Property", u"对象属性"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
    {"LabelOpaque", Caption, u"不透明度", u"Opacity", u"不透明度"},
    {"LabelColor", Caption, u"塗りの色", u"Color", u"填充颜色"},
    {"CheckBoxAA", Caption, u"アンチエイリアシング", u"Anti-aliasing", u"消除锯齿"},
    {"GroupBox", Caption, u"形状", u"Shape", u"形状"},
    {"LabelLineWidth", Caption, u"線幅", u"Width", u"线宽"},
    {"CheckBoxRound", Caption, u"丸める", u"Round", u"圆角"},
    {"LabelFillRoundRate", Caption, u"曲率", u"Ratio", u"曲率"},
};

// The page tab is named by a `Caption` row like any label. The position list has three `Items`
// rows, "Designation", "View Center" and "Canvas Center", all under `ComboBoxPos`, so a reader of
// this table has to collect every matching row and not just the first.
constexpr TCaptionRow kFormObjectAdd[] = {
    {kWindowTitle, Caption, u"オブジェクトの追加", u"Add Object", u"添加对象"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"TabSheet", Caption, u"矩形", u"Rect", u"矩形"},
    {"LabelPos", Caption, u"位置", u"Position", u"位置"},
    {"LabelSize", Caption, u"サイズ", u"Size", u"大小"},
    {"LabelW", Caption, u"幅", u"Width", u"宽度"},
    {"LabelH", Caption, u"高さ", u"Height", u"高度"},
    {"ComboBoxPos", Items, u"位置指定", u"Designation", u"指定位置"},
    {"ComboBoxPos", Items, u"表示中心", u"View Center", u"视图中心"},
    {"ComboBoxPos", Items, u"キャンバス中心", u"Canvas Center", u"画布中心"},
};

// The title names the polygon, while the one tab with a row is the gear. `LabelVertex` is the
// number of corners in Japanese and Chinese; the English is the bare word "Vertex".
constexpr TCaptionRow kFormObjectAddPolygon[] = {
    {kWindowTitle, Caption, u"多角形", u"Polygon", u"多边形"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"TabSheetGear", Caption, u"歯車", u"Gear", u"齿轮"},
    {"LabelDia", Caption, u"直径", u"Diameter", u"直径"},
    {"LabelRound", Caption, u"丸み", u"Round", u"圆角"},
    {"LabelVertex", Caption, u"角数", u"Vertex", u"角数"},
};

// The inner and outer frames each have a width and a height label with equal texts, so the rows
// differ only by `Inner` and `Outer` in the name. The frame labels carry print terms: the safe
// line inside, the finish line where the page is cut, and the bleed beyond it.
constexpr TCaptionRow kFormObjectComic[] = {
    {kWindowTitle, Caption, u"漫画補助線のプロパティ", u"Comic Guide Property", u"漫画辅助线属性"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
    {"LabelTemplate", Caption, u"自動設定", u"Template", u"自动设置"},
    {"LabelInner", Caption, u"基本枠", u"Safe Line", u"安全框"},
    {"LabelOuter", Caption, u"仕上がり枠", u"Finish Line", u"成品框"},
    {"LabelBleed", Caption, u"塗り足し幅", u"Bleed", u"出血位"},
    {"LabelInnerWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelInnerHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelOuterWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelOuterHeight", Caption, u"高さ", u"Height", u"高度"},
    {"CheckBoxOpen", Caption, u"見開き", u"2-Page Spread", u"跨页"},
    {"LabelOpenOffset", Caption, u"見開きオフセット", u"Spread Offset", u"跨页偏移"},
};

// `LabelReso` and `LabelMul` are separate settings, resolution and scale, so their texts must stay
// distinct in each language.
constexpr TCaptionRow kFormObjectImg[] = {
    {kWindowTitle, Caption, u"画像オブジェクトのプロパティ", u"Image Object Property", u"图像对象属性"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
    {"LabelOpacity", Caption, u"不透明度", u"Opacity", u"不透明度"},
    {"LabelReso", Caption, u"解像度", u"Resolution", u"分辨率"},
    {"LabelMul", Caption, u"拡大率", u"Magnification", u"缩放倍率"},
    {"LabelRepeat", Caption, u"繰り返し", u"Repeat", u"重复"},
};

// `CheckBoxColumn` stands for vertical writing, which Japanese and Chinese say outright; "Column"
// here has nothing to do with table columns. The edge rows form a group: the check box for the
// outline, then its colour and its width, with `LabelColor` being the colour of the letters
// themselves. "Rot" and "deg" are short forms in English only.
constexpr TCaptionRow kFormObjectText[] = {
    {kWindowTitle, Caption, u"", u"Text Object", u"文本对象"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelFont", Caption, u"フォント名", u"Font", u"字体"},
    {"LabelSize", Caption, u"サイズ", u"Size", u"大小"},
    {"LabelUnit", Caption, u"単位", u"Unit", u"单位"},
    {"CheckBoxBold", Caption, u"太字", u"Bold", u"粗体"},
    {"CheckBoxItalic", Caption, u"イタリック", u"Italic", u"斜体"},
    {"CheckBoxUnder", Caption, u"下線", u"Underline", u"下划线"},
    {"CheckBoxStrike", Caption, u"打ち消し", u"Strike Out", u"删除线"},
    {"CheckBoxColumn", Caption, u"縦書き", u"Column", u"直排"},
    {"CheckBoxEdge", Caption, u"ふち取り", u"Bordering", u"描边"},
    {"LabelColor", Caption, u"文字色", u"Color", u"文字色"},
    {"LabelCharMargin", Caption, u"字間", u"Kerning", u"字距"},
    {"LabelLineMargin", Caption, u"行間", u"Leading", u"行距"},
    {"LabelRot", Caption, u"回転", u"Rot", u"旋转"},
    {"LabelEdgeColor", Caption, u"ふち色", u"Border Color", u"描边色"},
    {"LabelEdgeWidth", Caption, u"ふち幅", u"Border Width", u"描边粗细"},
    {"CheckBoxPreview", Caption, u"プレビュー", u"Preview", u"预览"},
    {"LabelAlign", Caption, u"文字揃え", u"Align", u"文字对齐"},
    {"LabelDeg", Caption, u"度", u"deg", u"度"},
};

// Covers the menus and side panels of the editor, with no title or Cancel row. In menu texts `&`
// marks the access key. Japanese and Chinese put it in brackets after the words, as in "削除(&D)",
// since the words hold no Latin letter; the English has none. A key should be unique within its
// menu: the `ObjectAdd` items use B, P, R, S and F, and the `ObjectConvert` items may use B, P and
// R again. The dots of an item that asks for more input follow the bracket, as in "(&F)...".
constexpr TCaptionRow kFormObject3D[] = {
    {"ObjectItem", Caption, u"オブジェクト(&O)", u"Object", u"对象(&O)"},
    {"CameraItem", Caption, u"カメラ(&C)", u"Camera", u"摄像机(&C)"},
    {"SceneItem", Caption, u"シーン(&S)", u"Scene", u"场景(&S)"},
    {"ObjectAddBoxItem", Caption, u"ボックスの追加(&B)", u"Add Box", u"添加立方体(&B)"},
    {"ObjectAddPlaneItem", Caption, u"平面の追加(&P)", u"Add Plane", u"添加平面(&P)"},
    {"ObjectAddRoofItem", Caption, u"屋根の追加(&R)", u"Add Roof", u"添加屋顶(&R)"},
    {"ObjectAddStairwayItem", Caption, u"階段の追加(&S)", u"Add Stairway", u"添加楼梯(&S)"},
    {"ObjectAddFileItem", Caption, u"ファイルから追加(&F)...", u"Add From File...", u"从文件添加(&F)..."},
    {"ObjectGroundItem", Caption, u"接地させる(&G)", u"Ground", u"贴紧地面(&G)"},
    {"ObjectBillboardItem", Caption, u"常に手前に向ける(&M)", u"Always Front", u"总是向前(&M)"},
    {"ObjectDupItem", Caption, u"複製(&C)", u"Duplicate", u"复制(&C)"},
    {"ObjectConvertItem", Caption, u"変換/変形(&T)", u"Convert/Transform", u"转换/变换(&T)"},
    {"ObjectConvertBoxItem", Caption, u"ボックスに変換(&B)", u"Convert to Box", u"转换为立方体(&B)"},
    {"ObjectConvertPlaneItem", Caption, u"平面に変換(&P)", u"Convert to Plane", u"转换为平面(&P)"},
    {"ObjectConvertRoofItem", Caption, u"屋根に変換(&R)", u"Convert to Roof", u"转换为屋顶(&R)"},
    {"ObjectConvertNormalItem", Caption, u"法線を反転(&N)", u"Invert Normal", u"反转法线(&N)"},
    {"ObjectConvertXItem", Caption, u"X軸で反転(&X)", u"Invert by X Axis", u"反转 X 轴(&X)"},
    {"ObjectConvertYItem", Caption, u"Y軸で反転(&Y)", u"Invert by Y Axis", u"反转 Y 轴(&Y)"},
    {"ObjectConvertZItem", Caption, u"Z軸で反転(&Z)", u"Invert by Z Axis", u"反转 Z 轴(&Z)"},
    {"ObjectRotXItem", Caption, u"X軸を中心に90度回転(&1)", u"Rotate 90 deg around X Axis",
     u"以 X 轴为中心旋转 90 度(&1)"},
    {"ObjectRotYItem", Caption, u"Y軸を中心に90度回転(&2)", u"Rotate 90 deg around Y Axis",
     u"以 Y 轴为中心旋转 90 度(&2)"},
    {"ObjectRotZItem", Caption, u"Z軸を中心に90度回転(&3)", u"Rotate 90 deg around Z Axis",
     u"以 Z 轴为中心旋转 90 度(&3)"},
    {"ObjectDeleteItem", Caption, u"削除(&D)", u"Delete", u"删除(&D)"},
    {"ObjectPropItem", Caption, u"プロパティ(&O)...", u"Property...", u"属性(&O)..."},
    {"CameraAddItem", Caption, u"現在の視点を保存(&A)", u"Save Current Camera", u"保存当前视点(&A)"},
    {"CameraDefaultItem", Caption, u"標準カメラを設定(&C)", u"Set Default Camera", u"设置标准摄影机(&C)"},
    {"CameraActiveItem", Caption, u"オブジェクトに注目(&O)", u"Attention to Object", u"聚焦到对象(&O)"},
    {"CameraInitItem", Caption, u"カメラの初期化(&I)", u"Initialize", u"初始化摄像机(&I)"},
    {"SceneCullingItem", Caption, u"裏面を表示しない(&C)", u"Hide the Back", u"隐藏背面(&C)"},
    {"SceneShadowingItem", Caption, u"影を落とす(&S)", u"Drop Shadow", u"投影(&S)"},
    {"SceneOverlayItem", Caption, u"キャンバスを重ねて表示(&O)", u"Overlay Canvas", u"叠加显示画布(&O)"},
    {"LabelBoxLong", Caption, u"長辺の分割", u"Div (Long)", u"长边分割数"},
    {"LabelBoxShort", Caption, u"短辺の分割", u"Div (Short)", u"短边分割数"},
    {"LabelPlaneLong", Caption, u"長辺の分割", u"Div (Long)", u"长边分割数"},
    {"LabelPlaneShort", Caption, u"短辺の分割", u"Div (Short)", u"短边分割数"},
    {"LabelPlaneTemplate", Caption, u"定型", u"Template", u"规格"},
    {"LabelCameraAngle", Caption, u"画角", u"AOV", u"视角"},
    {"LabelCameraRot", Caption, u"回転", u"Rot", u"旋转"},
    {"CheckBoxDefaultCamera", Caption, u"標準カメラ", u"Default Camera", u"标准摄影机"},
    {"ButtonCameraUpdate", Caption, u"更新", u"Update", u"更新"},
    {"LabelRoofLong", Caption, u"長辺の分割", u"Div (Long)", u"长边分割数"},
    {"LabelRoofShort", Caption, u"短辺の分割", u"Div (Short)", u"短边分割数"},
    {"LabelRoofCenter", Caption, u"中央", u"Center", u"中心"},
    {"LabelStairwayLong", Caption, u"長辺の分割", u"Div (Long)", u"长边分割数"},
    {"LabelStairwayShort", Caption, u"短辺の分割", u"Div (Short)", u"短边分割数"},
    {"LabelStairwayStep", Caption, u"段数", u"Steps", u"阶数"},
    {"CheckBoxObjAspect", Caption, u"比率を固定する", u"Constrain Proportions", u"约束比例"},
};

// The English title equals that of `kFormObjectProperty`, so a title can't identify a form; the
// class name in `kTables` does. "XYZ" in the position label gives the order of the axes and is the
// same in all languages.
constexpr TCaptionRow kFormObject3DProperty[] = {
    {kWindowTitle, Caption, u"オブジェクトのプロパティ", u"Object Property", u"对象属性"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"名前", u"Name", u"名称"},
    {"LabelPos", Caption, u"位置/XYZ", u"Pos/XYZ", u"位置/XYZ"},
    {"LabelColor", Caption, u"カラー", u"Color", u"颜色"},
};

// Some class names begin with another entry's whole name: `TFormObject3DProperty` starts with
// `TFormObject3D`, and `TFormObjectAddPolygon` with `TFormObjectAdd`. A lookup has to compare full
// names, as a prefix test could pick the wrong rows.
constexpr TCaptionTable kTables[] = {
    {"TFormObjectProperty", kFormObjectProperty},
    {"TFormObjectAdd", kFormObjectAdd},
    {"TFormObjectAddPolygon", kFormObjectAddPolygon},
    {"TFormObjectComic", kFormObjectComic},
    {"TFormObjectImg", kFormObjectImg},
    {"TFormObjectText", kFormObjectText},
    {"TFormObject3D", kFormObject3D},
    {"TFormObject3DProperty", kFormObject3DProperty},
};

}  // namespace

// Gives access to the 8 tables above without copying them. The elements are const and live as long
// as the program, so the span can be kept and read at any time.
std::span<const TCaptionTable> ObjectDialogCaptionTables() {
  return kTables;
}

}  // namespace zenk::detail
