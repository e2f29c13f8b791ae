/*
 * Holds the message catalogue and turns an id into finished text. A look-up picks the row, chooses
 * the interface language with Japanese as the fallback, copies the text and then fills the
 * placeholders from three shared argument strings. The arguments are set separately and outlive
 * the look-up, so a caller stores them before asking for a text that needs them. The raw
 * per-language getters skip both the fallback and the filling.
 */
#include "core/lang/message_text.h"

#include <array>
#include <utility>

#include "core/lang/ui_language.h"

namespace zenk {
namespace {

// By id. Japanese is the base language; the English and Chinese texts stand in for it one by one.
// Trailing spaces and the double spaces between English sentences belong to the texts.
constexpr std::array<TMessageRow, kMessageCount> kMessages = {{
    {u"不透明度を維持しますか？", u"Keep the opacity?", u"确定要保持不透明度吗?"},  // 0
    {u"ウィンドウの位置を初期化しますか？", u"Initialize the window position?",
     u"确定要初始化窗口位置吗?"},                                        // 1
    {u"編集中...", u"Editing...", u"正在编辑..."},                       // 2
    {u"キーが押されています", u"key is being pressed.", u"键已被按下"},  // 3
    {u"%0のコピー", u"Copy of %0", u"%0 副本"},                          // 4
    {u"のコピー", u"Copy of", u"副本"},                                  // 5
    {u"画像サイズの変更", u"Change Canvas Size", u"更改画布尺寸"},       // 6
    {u"画像解像度の変更", u"Change Image Size", u"更改图像尺寸"},        // 7
    {u"レイヤーの拡大縮小", u"Scale Layer Size", u"缩放图层"},           // 8
    {u"塗りつぶし", u"Fill", u"填充"},                                   // 9
    {u"選択", u"Select", u"选择"},                                       // 10
    {u"矩形", u"Rect", u"矩形"},                                         // 11
    {u"矩形 (角丸)", u"Rect (Round)", u"圆角矩形"},                      // 12
    {u"楕円", u"Ellipse", u"椭圆"},                                      // 13
    {u"多角形", u"Polygon", u"多边形"},                                  // 14
    {u"ライン", u"Line", u"折线"},                                       // 15
    {u"バケツ", u"Bucket", u"油漆桶"},                                   // 16
    {u"ストローク", u"Stroke", u"笔画"},                                 // 17
    {u"画像", u"Image", u"图像"},                                        // 18
    {u"フレーム", u"Frame", u"格子"},                                    // 19
    {u"矩形フレーム", u"Frame Rect", u"矩形格子"},                       // 20
    {u"漫画補助線", u"Comic Guide", u"漫画辅助线"},                      // 21
    {u"3Dパース", u"3D Perspective", u"3D 透视"},                        // 22
    {u"位置", u"Position", u"位置"},                                     // 23
    {u"貼り付け", u"Paste", u"粘贴"},                                    // 24
    {u"範囲", u"Range", u"范围"},                                        // 25
    {u"サイズ", u"Size", u"大小"},                                       // 26
    {u"度", u"deg", u"度"},                                              // 27
    {u"レイヤー", u"Layer", u"图层"},                                    // 28
    {u"フォルダー", u"Folder", u"文件夹"},                               // 29
    {u"存在しないフォントのため、編集するとスタイルが崩れる可能性がありますが、宜しいですか？",
     u"The font used in the document does not exist in the program.  If you edit it, the font style may "
     u"corrupt. Do you want to proceed?",
     u"文档中使用了本地不存在的字体。继续编辑有可能会损坏样式，您确定要继续吗?"},        // 30
    {u"選択領域の拡張", u"Expand Selection", u"扩展选区"},                               // 31
    {u"選択領域の収縮", u"Contract Selection", u"收缩选区"},                             // 32
    {u"選択範囲をガウスぼかし", u"Gaussian Blur to Selection", u"将选区高斯模糊"},       // 33
    {u"選択境界を描画", u"Draw Selection Outline ", u"描边选区 "},                       // 34
    {u"画像領域の拡張", u"Expand Image Area", u"扩展图像区域"},                          // 35
    {u"画像領域の収縮", u"Contract Image Area", u"收缩图像区域"},                        // 36
    {u"拡大処理をしますが宜しいですか？", u"Proceed to expand?", u"确定要扩展画布吗?"},  // 37
    {u"幅", u"Width", u"宽度"},                                                          // 38
    {u"頂点", u"Vertex", u"顶点"},                                                       // 39
    {u"テキスト", u"Text", u"文本"},                                                     // 40
    {u"テキスト (AA)", u"Text (AA)", u"文本(AA)"},                                       // 41
    {u"二値化設定", u"Binarization Setting", u"二值化设置"},                             // 42
    {u"移動量", u"Move Distance", u"移动量"},                                            // 43
    {u"範囲", u"Range", u"范围"},                                                        // 44
    {u"距離", u"Distance", u"距离"},                                                     // 45
    {u"角度", u"Angle", u"角度"},                                                        // 46
    {u"度", u"deg", u"度"},                                                              // 47
    {u"統合色RGB", u"Merged RGB Color", u"图像颜色 RGB"},                                // 48
    {u"32bppレイヤー RGB/A", u"32bpp Layer RGB/A", u"32bpp 图层 RGB/A"},                 // 49
    {u"8bppレイヤー 濃度", u"8bpp Layer Density", u"8bpp 图层 浓度"},                    // 50
    {u"1bppレイヤー 濃度", u"1bpp Layer Density", u"1bpp 图层 浓度"},                    // 51
    {u"画素をクリックでレイヤー選択", u"Select a layer by clicking on a visible pixel",
     u"点击像素可选择图层"},  // 52
    {u"+Shiftで追加、+Ctrlで削除", u"Add with holding down Shift, Delete with holding down Ctrl",
     u"按住 Shift 添加，按住 Ctrl 删除"},  // 53
    {u"[回転表示中] 無変換キー、または回転操作時のダブルクリックで回転表示の解除",
     u"[While Displaying the Rotation] Release the rotation display by double-click. ",
     u"[现已旋转视图] 用旋转工具双击可取消旋转 "},  // 54
    {u"ドラッグしないでボタン離すとブラシサイズをリセット",
     u"Reset the brush size by releasing a button without dragging",
     u"未进行拖动就松开按键可重置画笔大小"},  // 55
    {u"+Shiftで移動方向制限。選択範囲内なら部分移動、+Ctrlでコピー。",
     u"Restrict the move direction by holding down the Shift key.  Partial move within the selected area, "
     u"Copy with the Ctrl key.",
     u"按住 Shift 限制移动方向。在选区内开始移动可只移动选区内容，按住 Ctrl 可复制"},  // 56
    {u"Shift＋クリックで直線描画、Ctrl＋Alt＋ドラッグでブラシサイズ変更",
     u"Draw a straight line by holding down Shift, Change a brush size by holding down Ctrl, Alt, and drag",
     u"Shift＋单击可绘制直线，Ctrl＋Alt＋拖动可更改画笔大小"},  // 57
    {u"Alt＋クリックで参照元取得", u"Obtain the reference source by Alt+Click",
     u"Alt＋单击可获得取样源"},  // 58
    {u"レイヤーがロックされているので編集できません", u"Cannot edit because the layer is locked",
     u"无法编辑，图层已被锁定"},  // 59
    {u"テキストはベクターレイヤーに追加できます", u"Text can be added to a vector layer.",
     u"只能在矢量图层中添加文本"},  // 60
    {u"分割ツールはベクターレイヤーに使用します", u"Split tool is available for a vector layer.",
     u"分割工具只可用于矢量图层"},  // 61
    {u"4点クリックで消失点を指定", u"Determine a vanishing point with 4-point click",
     u"单击四个点来指定消失点"},  // 62
    {u"Ctrl＋ドラッグで楕円スナップ作成", u"Create ellipse snap by Ctrl + drag",
     u"Ctrl＋拖动可创建椭圆尺子"},  // 63
    {u"Ctrl キーを押しながらで、15度刻みの回転", u"Rotate every 15 degrees by holding down the Ctrl key.",
     u"按住 Ctrl 可按 15 度的增量旋转"},  // 64
    {u"Ctrl＋ドラッグでスナップ頂点の移動、右クリックからスナップ設定", u"Move snap vertex by Ctrl + drag",
     u"Ctrl＋拖动可移动尺子的顶点，右键单击可设置尺子"},  // 65
    {u"[ふちペン] Ctrlキーを押しながらでエッジを保持して描画",
     u"[Edge Pen] Draw with an edge by holding down the Ctrl key.",
     u"[描边笔] 按住 Ctrl 可保持边线地进行绘画"},  // 66
    {u"[ふちペン] 不透明ブラシの場合、エッジを保持して描画できます",
     u"[Edge Pen] Opaque brush enables you to draw with an edge.",
     u"[描边笔] 使用不透明画笔时，可保持边线地进行绘画"},                                 // 67
    {u"Ctrl+クリックで基点指定", u"Ctrl+Click to set base point", u"Ctrl+单击设置基点"},  // 68
    {u"+Shiftで縦横に移動方向制限", u"Restrict the move direction with the Shift key",
     u"按住 Shift 将移动限制为纵横方向"},  // 69
    {u"[保護] 黒い部分の塗りつぶしは保護されています (Ctrlキーで一時的に無効)",
     u"[Protection] An area filled with black is protected. (Temporarily invalid with the Ctrl key)",
     u"[保护] 禁止对黑色区域进行填充(按住 Ctrl 可暂时禁用)"},  // 70
    {u"+Shiftで水平・垂直に操作", u"Move Horizontally/Perpendicularly by holding down Shift",
     u"按住 Shift 可在水平/垂直上移动"},  // 71
    {u"+Shiftで頂点追加、+Ctrlで頂点削除、Ctrl+Alt+左右ドラッグで太さ調整",
     u"Add a vertex with the Shift key, Delete a vertex with the Ctrl key, Adjust a thickness with "
     u"Ctrl+Alt+drag right/left",
     u"按住 Shift 添加顶点，按住 Ctrl 删除顶点，Ctrl+Alt+左右拖动可调整粗细"},  // 72
    {u"頂点間をクリックで頂点追加", u"Click between vertexes to add a vertex",
     u"在顶点之间单击可添加顶点"},                                                      // 73
    {u"頂点をクリックで頂点削除", u"Click a vertex to delete", u"单击顶点可删除顶点"},  // 74
    {u"ドラッグで線の変形", u"Drag to transform a line", u"拖动可变形线条"},            // 75
    {u"頂点を左右ドラッグで太さの調整", u"Drag a vertex to adjust a thickness ",
     u"向左右拖动顶点可调整粗细 "},  // 76
    {u"回転表示中はオブジェクト操作できません", u"Cannot to control an object while displaying the rotation.",
     u"无法在旋转视图时操作对象"},  // 77
    {u"ドラッグで分割、+Ctrlでマージンなしで分割、+Shiftで自由な角度",
     u"Drag to split, Split without margin with the Ctrl key, Free angle with the Shift key",
     u"拖动可分割，按住 Ctrl 可无边距分割，按住 Shift 可任意角度分割"},                       // 78
    {u"クリックで拡大、", u"Click to ZoomIn, ", u"单击放大, "},                               // 79
    {u"クリックで縮小、", u"Click to ZoomOut, ", u"单击缩小, "},                              // 80
    {u"上下ドラッグで拡大/縮小", u"Upper/Lower drag to ZoomIn/Out", u"上下拖动可放大/缩小"},  // 81
    {u"左右ドラッグで拡大/縮小", u"Left/Right drag to ZoomIn/Out", u"左右拖动可放大/缩小"},   // 82
    {u"平行線", u"Parallel", u"平行线"},                                                      // 83
    {u"縦横", u"Crisscross", u"纵横"},                                                        // 84
    {u"3Dパース", u"3D Perspective", u"3D 透视"},                                             // 85
    {u"放射状", u"Radial", u"放射线"},                                                        // 86
    {u"同心円", u"Circle", u"同心圆"},                                                        // 87
    {u"曲線", u"Curve", u"曲线"},                                                             // 88
    {u"消失点", u"Vanishing Point", u"消失点"},                                               // 89
    {u"グリッド", u"Grid", u"网格"},                                                          // 90
    {u"ルーラー(cm)", u"Ruler (cm)", u"标尺(cm)"},                                            // 91
    {u"ルーラー(mm)", u"Ruler (mm)", u"标尺(mm)"},                                            // 92
    {u"テキストオブジェクトの編集", u"Edit Text Object", u"编辑文字对象"},                    // 93
    {u"テキストオブジェクトの追加", u"Add Text Object", u"添加文本对象"},                     // 94
    {u"テキストオブジェクトの編集 (複数設定)", u"Edit Text Objects", u"编辑多个文字对象"},    // 95
    {u"残り %0 秒", u"Remaining %0 seconds", u"剩余 %0 秒"},                                  // 96
    {u"%0 秒経過", u"%0 seconds elapsed", u"经过 %0 秒"},                                     // 97
    {u"通過", u"Through", u"穿透"},                                                           // 98
    {u"通常", u"Normal", u"正常"},                                                            // 99
    {u"乗算", u"Multiply", u"正片叠底"},                                                      // 100
    {u"加算・発光", u"Add/Emission", u"线性减淡/发光"},                                       // 101
    {u"反転", u"Invert", u"反相"},                                                            // 102
    {u"オーバーレイ", u"Overlay", u"叠加"},                                                   // 103
    {u"スクリーン", u"Screen", u"滤色"},                                                      // 104
    {u"比較 (明)", u"Lighten", u"变亮"},                                                      // 105
    {u"比較 (暗)", u"Darken", u"变暗"},                                                       // 106
    {u"差の絶対値", u"Difference", u"差值"},                                                  // 107
    {u"覆い焼き", u"Dodge", u"减淡"},                                                         // 108
    {u"焼き込み", u"Burn", u"加深"},                                                          // 109
    {u"マスク", u"Mask", u"蒙版"},                                                            // 110
    {u"逆マスク", u"Mask (Invert)", u"反向蒙版"},                                             // 111
}};

// Process-wide and used from the user-interface thread only.
std::array<std::u16string, 3>& MessageArgs() {
  // Created at the first call as three empty strings, so a placeholder whose argument was never
  // set is replaced by nothing: "Copy of %0" becomes "Copy of ".
  static std::array<std::u16string, 3> args;
  // Returned by reference because SetMessageArg writes through it and ApplyMessageArgs reads the
  // same strings.
  return args;
}

// The id is the position in kMessages, so a row inserted or removed in the middle would shift the
// meaning of each later id. The result points into the constant table and is never owned by the
// caller.
const TMessageRow* FindMessage(std::int32_t id) {
  // Valid ids are 0 to 111. The test for negative values has to come before the cast below, which
  // would turn -1 into a huge index.
  if (id < 0 || id >= kMessageCount) return nullptr;
  return &kMessages[static_cast<std::size_t>(id)];
}

// Changes `text` in place and at most once. The inserted value is not searched again, so a value
// that itself contains the placeholder cannot cause a loop.
void ReplaceFirst(std::u16string& text, std::u16string_view placeholder, const std::u16string& value) {
  // In "Remaining %0 seconds" the placeholder starts at position 10; its two characters are
  // replaced, and the value "12" gives "Remaining 12 seconds".
  const auto at = text.find(placeholder);
  // A text without the placeholder is the usual case and stays as it is: in the catalogue only ids
  // 4, 96 and 97 contain "%0", and no row contains "%1" or "%2".
  if (at != std::u16string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

// The view refers to a string literal and stays valid for the whole run. Placeholders are still in
// it: id 4 gives "%0のコピー".
std::u16string_view GetMessageTextJA(std::int32_t id) {
  const auto* row = FindMessage(id);
  return row != nullptr ? row->ja : std::u16string_view{};
}

// No fallback happens here: an empty English entry would come back empty, and the caller could not
// tell it from an unknown id.
std::u16string_view GetMessageTextEN(std::int32_t id) {
  const auto* row = FindMessage(id);
  return row != nullptr ? row->en : std::u16string_view{};
}

// Like the English getter, this returns the table entry untouched, so it does not depend on the
// current interface language.
std::u16string_view GetMessageTextZH(std::int32_t id) {
  const auto* row = FindMessage(id);
  return row != nullptr ? row->zh : std::u16string_view{};
}

// Takes a row rather than an id, so it also serves rows that are not in kMessages. The result
// refers to the characters the row's views refer to, not to the row itself, so the row may be a
// temporary as long as its texts live on.
std::u16string_view MessageTextIn(const TMessageRow& row, std::int32_t language) {
  // Starts empty, and an empty value is what selects Japanese at the end, so the default case has
  // nothing to assign.
  std::u16string_view translated;
  switch (static_cast<UiLanguage>(language)) {
    case UiLanguage::English:
      translated = row.en;
      break;
    case UiLanguage::Chinese:
      translated = row.zh;
      break;
    // Japanese and any unknown language number arrive here and leave `translated` empty.
    default:
      break;
  }
  // One test covers both a language without a translation column and a row whose translation is
  // missing. With English and id 9 the result is "Fill"; were that entry empty, it would be
  // "塗りつぶし".
  return translated.empty() ? row.ja : translated;
}

// Returns a string of its own, so the result is unaffected by later changes to the arguments or
// the language.
std::u16string GetMessageText(std::int32_t id) {
  // The fields are filled by position, so the order has to match TMessageRow: Japanese, English,
  // Chinese. For an unknown id all three are empty, the fallback is empty as well, and the
  // function returns "" without a special case.
  const TMessageRow texts{GetMessageTextJA(id), GetMessageTextEN(id), GetMessageTextZH(id)};
  // The characters are copied because the catalogue is constant and the next step edits the text.
  std::u16string text(MessageTextIn(texts, GetUiLanguage()));
  // Runs for every message, even one without placeholders, and uses whatever arguments were stored
  // last. A caller that shows "%0 seconds elapsed" therefore has to set argument 0 anew each time
  // the number changes.
  ApplyMessageArgs(text);
  return text;
}

// Takes the string by value and moves it into place, so the caller's buffer need not outlive the
// call.
void SetMessageArg(std::int32_t index, std::u16string text) {
  // The bounds match the three elements of the array; a fourth argument would need a larger array,
  // a new limit here and another step in ApplyMessageArgs.
  if (index < 0 || index > 2) return;
  MessageArgs()[static_cast<std::size_t>(index)] = std::move(text);
}

// Works on any text, not only on catalogue entries, so "%1" and "%2" have a use although no row
// contains them.
void ApplyMessageArgs(std::u16string& text) {
  // A reference, not a copy: the strings are only read here and stay stored for the next look-up.
  const auto& args = MessageArgs();
  // The order of the three steps shows when an argument itself contains a placeholder. If argument
  // 0 is "%1" and argument 1 is "x", the text "%0" becomes "%1" and then "x". The other way round,
  // a "%0" brought in by argument 1 stays, because its step is already over.
  ReplaceFirst(text, u"%0", args[0]);
  ReplaceFirst(text, u"%1", args[1]);
  ReplaceFirst(text, u"%2", args[2]);
}

}  // namespace zenk
