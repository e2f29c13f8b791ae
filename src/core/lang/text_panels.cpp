// The catalogues of the tool panels and of the object and brush windows.
#include "core/lang/text_areas.h"
#include "core/lang/text_catalogue.h"

namespace zenk {
namespace {

// A row holds an id and then the Japanese, English and Chinese text. Here %0 marks the place for a
// name, and it stands inside the text because the word order differs: Japanese opens with it,
// English has it after the verb. Rows 2 and 7 have no %0. The ids follow no bit depth: 1bpp is 0,
// 8bpp is 1, but 32bpp is 3, since 2 is the opacity question. An id must therefore be picked by
// its text and not computed.
constexpr TTextRow kLayer[] = {
    {0, u"%0 を 1bppレイヤーに変換しますか？", u"Convert %0 to 1bpp layer?",
     u"确定要将 %0 转换为 1bpp 图层吗?"},
    {1, u"%0 を 8bppレイヤーに変換しますか？", u"Convert %0 to 8bpp layer?",
     u"确定要将 %0 转换为 8bpp 图层吗?"},
    {2, u"レイヤーカラーを透明度に適用しますか？", u"Apply the layer color to the opacity level?",
     u"确定要将透明度应用到图层颜色吗?"},
    {3, u"%0 を 32bppレイヤーに変換しますか？", u"Convert %0 to 32bpp layer?",
     u"确定要将 %0 转换为 32bpp 图层吗?"},
    {4, u"%0 の透過部分を不透明化しますか？", u"Opacify the transparent area of %0?",
     u"确定要将 %0 的透明区域不透明化吗?"},
    {5, u"%0 を前景色で主線に変換 (輝度->透明度化) しますか？",
     u"Convert %0 into the foreground color as a main line (brightness->opacity)?",
     u"确定要用前景色将 %0 转换为墨线(亮度->透明度)吗?"},
    {6, u"%0 のハーフトーンを定着させますか？", u"Stabilize the halftone of %0?",
     u"确定要将网点应用到 %0 吗?"},
    {7, u"レイヤーを削除しますが、よろしいですか？", u"Proceed to delete the layer?",
     u"确定要删除下列图层吗?"},
};

// The rows come in sets that belong to different choices: 0 and 1 for what a stamp paints, 2 to 4
// for edges, 5 and 6 for the image sampled, 7 to 9 for gradient shapes, 10 to 12 for what happens
// past a gradient's or pattern's end, 13 and 14 for colours, 20 to 26 for drawn shapes. Ids 15 to
// 19 have no row, so a loop over 0 to 26 would ask for texts that do not exist.
constexpr TTextRow kControl[] = {
    {0, u"コピー", u"Copy", u"仿制图章"},
    {1, u"パターン", u"Pattern", u"图案图章"},
    {2, u"ソリッド", u"Solid", u"硬边"},
    {3, u"なめらか", u"Soft", u"柔和"},
    {4, u"ディザ合成", u"Dither", u"仿色"},
    {5, u"統合画像", u"Merged", u"拼合图像"},
    {6, u"アクティブレイヤー", u"Active Layer", u"当前图层"},
    {7, u"線形", u"Linear", u"线性"},
    {8, u"円形", u"Circle", u"径向"},
    {9, u"円形２", u"Circle2", u"径向 2"},
    {10, u"クランプ", u"Clamp", u"固定"},
    {11, u"繰り返し", u"Repeat", u"重复"},
    {12, u"ミラー", u"Mirror", u"镜像"},
    {13, u"前景～背景", u"Fore/BG Color", u"前景色～背景色"},
    {14, u"前景色のみ", u"Fore Color", u"仅前景色"},
    {20, u"フリーハンド", u"Freehand", u"手绘"},
    {21, u"直線", u"Line", u"直线"},
    {22, u"折れ線", u"Polyline", u"折线"},
    {23, u"多角形", u"Polygon", u"多边形"},
    {24, u"矩形", u"Rectangle", u"矩形"},
    {25, u"楕円", u"Ellipse", u"椭圆"},
    {26, u"曲線", u"Curve", u"曲线"},
};

// Ids run from 0 to 25 without a gap. They count for this table alone: the eraser is 1 here and in
// kBrushDesign but 8 in kBrush, where 1 is the pen with fade in and out.
constexpr TTextRow kToolbar[] = {
    {0, u"ブラシ", u"Brush", u"画笔"},
    {1, u"消しゴム", u"Eraser", u"橡皮擦"},
    {2, u"ドットブラシ", u"Dot", u"点线"},
    {3, u"スタンプ", u"Stamp", u"图章"},
    {4, u"矩形描画", u"Fill Rect", u"矩形填充"},
    {5, u"楕円描画", u"Fill Ellipse", u"椭圆填充"},
    {6, u"多角形描画", u"Fill Polygon", u"多边形填充"},
    {7, u"ライン描画", u"Fill Line", u"折线"},
    {8, u"フレーム描画", u"Fill Frame", u"格子"},
    {9, u"矩形フレーム描画", u"Fill Frame Rect", u"矩形格子"},
    {10, u"オブジェクト操作", u"Object", u"对象操作"},
    {11, u"フレーム分割", u"Divide Frame", u"分割格子"},
    {12, u"塗りつぶし", u"Bucket", u"填充"},
    {13, u"グラデーション", u"Gradient", u"渐变"},
    {14, u"テキスト", u"Text", u"文本"},
    {15, u"移動", u"Move", u"移动"},
    {16, u"矩形選択", u"Select Rect", u"矩形选框"},
    {17, u"楕円選択", u"Select Ellipse", u"椭圆选框"},
    {18, u"多角形選択", u"Select Polygon", u"多边形选框"},
    {19, u"投げなわ選択", u"Lasso", u"套索"},
    {20, u"自動選択", u"Select Auto", u"魔棒"},
    {21, u"選択ペン", u"Select Pen", u"选择笔"},
    {22, u"スポイト", u"Eyedropper", u"吸管"},
    {23, u"定規", u"Ruler", u"标尺"},
    {24, u"手のひら", u"Hand", u"抓手"},
    {25, u"手のひら (回転)", u"Hand (Rotation)", u"抓手(旋转)"},
};

constexpr TTextRow kPalette[] = {
    {0, u"パレット", u"Palette", u"调色板"},
};

// This label ends in a bare colon, while the value labels in kObject3D carry a space after it, so
// text joined to this one needs its own space.
constexpr TTextRow kAlign[] = {
    {0, u"スナップ:", u"Snap:", u"对齐:"},
};

// Rows 1 and 2 are the bitmap and vector forms of the title in row 0, and row 4 is the
// fixed-position form of row 3.
constexpr TTextRow kObject[] = {
    {0, u"レイヤー情報", u"Layer Information", u"图层信息"},
    {1, u"レイヤー情報 (Bitmap)", u"Layer Information (Bitmap)", u"图层信息(位图)"},
    {2, u"レイヤー情報 (Vector)", u"Layer Information (Vector)", u"图层信息(矢量)"},
    {3, u"拡大縮小", u"Stretch", u"缩放"},
    {4, u"拡大縮小 (位置固定)", u"Stretch (Fixed Pos)", u"缩放(固定位置)"},
    {5, u"ファイルの読み込みに失敗しました", u"Failed to open file", u"未能读取文件"},
};

// Rows 4, 5, 6, 10 and 11 end in a colon and a space in all three languages, so a value can be
// joined on directly, as in "Distance: 12"; trimming them would run the two together. Rows 12 to
// 17 read the same in each language. Ids 18 and 19 have no row.
constexpr TTextRow kObject3D[] = {
    {0, u"[オブジェクト選択] クリックで操作対象を選択", u"[Select Object] Select to click an object",
     u"[选择对象] 单击以选择操作的对象"},
    {1, u"[オブジェクトの移動] アクティブなオブジェクトを操作", u"[Move Object] Move an active object",
     u"[移动对象] 移动当前的对象"},
    {2, u"[オブジェクトの回転] 画面内バーをドラッグで回転角を指定 (右クリックで0度に)",
     u"[Rotate Object] Specify a rotation degree by drag a bar in the screen (Right-click to make 0 degree)",
     u"[旋转对象] 拖动屏幕内的栏以指定旋转角度(右键单击为 0 度)"},
    {3, u"非対応のフォーマットです", u"Unsupported file format.", u"不支持的格式"},
    {4, u"回転: ", u"Rotate: ", u"旋转: "},
    {5, u"前後傾き: ", u"Back/Forth Tilt: ", u"前后倾斜: "},
    {6, u"左右傾き: ", u"Left/Right Tilt: ", u"左右倾斜: "},
    {7, u"(右クリックでリセット)", u"(Right-click to reset)", u"(右键单击重置)"},
    {8, u"移動・回転させられません", u"Cannot to move/rotate.", u"无法移动/旋转"},
    {9, u"ステージは移動・回転させられません", u"Cannot move/rotate the stage", u"无法移动/旋转舞台"},
    {10, u"距離: ", u"Distance: ", u"距离: "},
    {11, u"回転角: ", u"Rotate Angle: ", u"旋转角度: "},
    {12, u"Stage", u"Stage", u"Stage"},
    {13, u"Box", u"Box", u"Box"},
    {14, u"Plane", u"Plane", u"Plane"},
    {15, u"Camera", u"Camera", u"Camera"},
    {16, u"Roof", u"Roof", u"Roof"},
    {17, u"Stairway", u"Stairway", u"Stairway"},
    {20, u"カメラ操作: Space+ドラッグで回転, Space+右ドラッグで移動, Space+Ctrl+上下ドラッグで前後",
     u"Camera Op: Space+Drag to Rotate, Space+RightDrag to Move, Space+Ctrl+Up/Down Drag to Zoom",
     u"摄影机操作: 空格+拖动以旋转，空格+右键拖动以移动，空格+Ctrl+上下拖动以缩放"},
    {21, u"オブジェクト操作: ドラッグで水平に移動, 右ドラッグで上下に移動",
     u"Object Op: Drag to move horizontal, RightDrag to move vertical",
     u"对象操作: 拖动以水平移动，右键拖动以上下移动"},
    {22, u"編集を適用せずに終了しますか？", u"Do you want to exit without applying the editing?",
     u"确定要放弃编辑内容并退出吗?"},
};

// The two-page forms lie exactly two ids above the single-page ones: 0 + 2 gives the spread of row
// 0, and 1 + 2 that of row 1. A new row placed between them would break that distance.
constexpr TTextRow kObjectComic[] = {
    {0, u"投稿用", u"Pro Manga", u"投稿漫画"},
    {1, u"同人誌用", u"Doujin Manga", u"同人志漫画"},
    {2, u"投稿用 (見開き)", u"Pro Manga (2-Page Spread)", u"投稿漫画(跨页)"},
    {3, u"同人誌用 (見開き)", u"Doujin Manga (2-Page Spread)", u"同人志漫画(跨页)"},
};

// Rows 0 to 8 name brush kinds, 9 to 24 hold messages, file filters and captions, and 30 to 40
// name individual brushes; 25 to 29 have no row. Row 13 ends in two line breaks, so that text
// joined to it, such as a file name, starts below a blank line. In rows 15 and 16 the part before
// "|" is the wording and the part after it the patterns, so a translation may change only the
// first part.
constexpr TTextRow kBrush[] = {
    {0, u"ペン", u"Pen", u"钢笔"},
    {1, u"入り抜きペン", u"Pen (FadeIn/Out)", u"钢笔(出入锋)"},
    {2, u"鉛筆", u"Pencil", u"铅笔"},
    {3, u"エアブラシ", u"Airbrush", u"喷枪"},
    {4, u"水彩", u"Watercolor", u"水彩"},
    {5, u"ふちペン", u"EdgePen", u"描边笔"},
    {6, u"ぼかし", u"Blur", u"模糊"},
    {7, u"指先", u"Smudge", u"涂抹"},
    {8, u"消しゴム", u"Eraser", u"橡皮擦"},
    {9, u"広範囲に貼り付けますが、よろしいですか？", u"Proceed to paste in a large range?",
     u"确定要粘贴到这么大的范围吗?"},
    {10, u"ブラシを削除しますか？", u"Proceed to delete the brush?", u"确定要删除下列画笔吗?"},
    {11, u"移動先に同名のファイルが存在しています", u"The same file name exists.",
     u"移动目标位置已经存在同名文件"},
    {12, u"正しく動作しないスクリプトです", u"The script does not perform properly.", u"不能正常执行的脚本"},
    {13, u"上書きしますか？\n\n", u"Overwrite the file?\n\n", u"要替换它吗?\n\n"},
    {14, u"ファイル名が重複しています", u"The file name exists.", u"存在重名文件"},
    {15, u"ブラシスクリプト (*.bs)|*.bs", u"Brush Scrpt (*.bs)|*.bs", u"画笔脚本(*.bs)|*.bs"},
    {16, u"ブラシ画像 (*.bmp;*.png;*.jpg;*.frp)|*.bmp;*.png;*.jpg;*.jpeg;*.frp",
     u"Brush Image (*.bmp;*.png;*.jpg;*.frp)|*.bmp;*.png;*.jpg;*.jpeg;*.frp",
     u"画笔图像(*.bmp;*.png;*.jpg;*.frp)|*.bmp;*.png;*.jpg;*.jpeg;*.frp"},
    {17, u"ブラシ", u"Brush", u"画笔"},
    {18, u"パターン", u"Pattern", u"图案"},
    {19, u"ファイル名が重複しているため、追加できません",
     u"Because the file name is duplicated, it can not be added", u"无法添加，因为有重名文件"},
    {20, u"非対応のファイル形式です", u"Unsupported file format.", u"不支持的文件格式"},
    {21, u"パターンを削除しますか？", u"Delete the pattern?", u"确定要删除下列图案吗?"},
    {22, u"パターン形式", u"Pattern Format", u"图案格式"},
    {23, u"グループ", u"Group", u"组"},
    {24, u"画像サイズが大きすぎます", u"Image size is too large", u"Image size is too large"},
    {30, u"備中鍬", u"Bichu", u"钉耙"},
    {31, u"もこもこ", u"Fluffy", u"蓬松"},
    {32, u"カケアミ", u"Kakeami", u"手排线"},
    {33, u"マーカー", u"Marker", u"记号笔"},
    {34, u"Osage", u"Osage", u"双马尾"},
    {35, u"水玉", u"Polka dot", u"水珠"},
    {36, u"海藻", u"Seaweed", u"海藻"},
    {37, u"回転対称", u"Symmetry Rot", u"旋转对称"},
    {38, u"回転対称2", u"Symmetry Rot 2", u"旋转对称 2"},
    {39, u"左右対称", u"Symmetry", u"左右对称"},
    {40, u"とげ", u"Thorn", u"刺"},
};

constexpr TTextRow kBrushControl[] = {
    {0, u"サイズをリセットしました", u"Size has been reset", u"已经重设大小"},
    {1, u"クリックでサイズのリセット", u"Click to reset size", u"单击以重置大小"},
    {2, u"直径", u"Diameter", u"直径"},
    {3, u"最小径", u"Min Width", u"最小直径"},
    {4, u"不透明度", u"Opacity", u"不透明度"},
    {5, u"クリックでサイズ一覧の表示", u"Click to show size list", u"单击以显示大小列表"},
};

// Some names also stand in kBrush under other ids: Watercolor is 2 here and 4 there, Airbrush 3 in
// both. An id valid for one table may thus seem to work with the other and still show the wrong
// name.
constexpr TTextRow kBrushDesign[] = {
    {0, u"ペン", u"Pen", u"钢笔"},
    {1, u"消しゴム", u"Eraser", u"橡皮擦"},
    {2, u"水彩", u"Watercolor", u"水彩"},
    {3, u"エアブラシ", u"Airbrush", u"喷枪"},
    {4, u"ふちペン", u"Edge Pen", u"描边笔"},
    {5, u"ぼかし", u"Blur", u"模糊"},
    {6, u"指先", u"Smudge", u"涂抹"},
    {7, u"ブラシスクリプト", u"Brush Script", u"画笔脚本"},
    {8, u"ビットマップ", u"Bitmap", u"位图"},
    {9, u"散布", u"Scatter", u"散布"},
    {10, u"散布水彩", u"Scatter Watercolor", u"散布水彩"},
    {11, u"ファイルが存在しません", u"File not found", u"文件不存在"},
    {12, u"ビットマップ水彩", u"Bitmap Watercolor", u"位图水彩"},
    {13, u"パターン", u"Pattern", u"图案"},
    {14, u"ファイルをコピーできませんでした", u"The file could not be copied.", u"无法复制文件"},
};

// Rows 0 and 1 share their English and Chinese texts but differ in Japanese, so merging them would
// change what a Japanese user reads.
constexpr TTextRow kProject[] = {
    {0, u"ファイルを上書きしてしまいますが、よろしいですか？", u"Proceed to overwrite the file?",
     u"确定要覆盖文件吗?"},
    {1, u"ファイルを上書きしますが、よろしいですか？", u"Proceed to overwrite the file?",
     u"确定要覆盖文件吗?"},
    {2, u"プリンタが取得できませんでした", u"The printer could not be obtained.", u"无法获取打印机"},
    {3, u"プロジェクト設定", u"Project Settings", u"项目设置"},
    {4, u"プロジェクトから外しますが、宜しいですか？", u"Proceed to remove from the project?",
     u"确定要从项目中移除吗?"},
};

// Pairs each table with the name of the function that reads it. The name is a plain string, so the
// compiler does not notice a misspelt or forgotten entry: the function would go on working while
// the table stayed out of this list. A new table therefore needs three things, its rows, its
// function and its entry here, and a renamed function needs its string changed too.
constexpr TTextArea kAreas[] = {
    {"UiTextLayer", kLayer},
    {"UiTextControl", kControl},
    {"UiTextToolbar", kToolbar},
    {"UiTextPalette", kPalette},
    {"UiTextAlign", kAlign},
    {"UiTextObject", kObject},
    {"UiTextObject3D", kObject3D},
    {"UiTextObjectComic", kObjectComic},
    {"UiTextBrush", kBrush},
    {"UiTextBrushControl", kBrushControl},
    {"UiTextBrushDesign", kBrushDesign},
    {"UiTextProject", kProject},
};

}  // namespace

// The result is returned by value, so the caller owns its string and may change it, for instance
// to put a name in place of %0. Only the table and the id are handed on, so no such name can be
// filled in here.
std::u16string UiTextLayer(std::int32_t id) {
  return LookupText(kLayer, id);
}
std::u16string UiTextControl(std::int32_t id) {
  return LookupText(kControl, id);
}
std::u16string UiTextToolbar(std::int32_t id) {
  return LookupText(kToolbar, id);
}
std::u16string UiTextPalette(std::int32_t id) {
  return LookupText(kPalette, id);
}
std::u16string UiTextAlign(std::int32_t id) {
  return LookupText(kAlign, id);
}
std::u16string UiTextObject(std::int32_t id) {
  return LookupText(kObject, id);
}
// Ids 18 and 19 fall into the table's gap, so what they give is decided by LookupText, as for any
// id without a row.
std::u16string UiTextObject3D(std::int32_t id) {
  return LookupText(kObject3D, id);
}
std::u16string UiTextObjectComic(std::int32_t id) {
  return LookupText(kObjectComic, id);
}
// Takes ids of kBrush only; those of the brush design texts belong to UiTextBrushDesign, although
// both tables name pens, erasers and blur.
std::u16string UiTextBrush(std::int32_t id) {
  return LookupText(kBrush, id);
}
std::u16string UiTextBrushControl(std::int32_t id) {
  return LookupText(kBrushControl, id);
}
std::u16string UiTextBrushDesign(std::int32_t id) {
  return LookupText(kBrushDesign, id);
}
std::u16string UiTextProject(std::int32_t id) {
  return LookupText(kProject, id);
}

namespace detail {
// The tables sit in an unnamed namespace, so other source files reach the whole list through this
// function. The span copies nothing and stays valid for the whole run, because it views an array
// with static storage.
std::span<const TTextArea> PanelTextAreas() {
  return kAreas;
}
}  // namespace detail

}  // namespace zenk
