// The catalogues of the main window and of the document window.
#include "core/lang/text_areas.h"
#include "core/lang/text_catalogue.h"

namespace zenk {
namespace {

// Ids 14 to 17 name the paper presets (as the comic guide's catalogue does); 40 and 41 describe
// file-dialog filters, to which the main window appends "|" and the patterns.
constexpr TTextRow kMain[] = {
    {4, u"ウィンドウを一時的に隠す", u"Hide Windows Temporary", u"暂时隐藏面板"},
    {5, u"隠したウィンドウを元に戻す", u"Restore Hidden Windows", u"恢复隐藏的面板"},
    {6, u"ファイルは他のユーザーにロックされています。\n作業を続けますか？",
     u"The file is locked by other user. \n Continue?", u"文件被其他用户锁定了。\n您确定要继续吗?"},
    {12, u"見つからないページがありますが、続行しますか？",
     u"There is a page that cannot be found. Proceed anyway?", u"找不到一些页面，您确定要继续吗?"},
    {13, u"続行するとページのリンクが外されます", u"A link will be removed if you continue.",
     u"继续将移除这些页面的链接"},
    {14, u"投稿用", u"Pro Manga", u"投稿漫画"},
    {15, u"同人誌用", u"Doujin Manga", u"同人志漫画"},
    {16, u"投稿用 (見開き)", u"Pro Manga (2-Page Spread)", u"投稿漫画(跨页)"},
    {17, u"同人誌用 (見開き)", u"Doujin Manga (2-Page Spread)", u"同人志漫画(跨页)"},
    {18, u"クリップボードから", u"From Clipboard", u"来自剪贴板"},
    {19, u"対応していないカラーモードです", u"Unsupported color mode", u"不支持的颜色模式"},
    {20, u"対応していない拡張子です", u"Unsupported filename extension", u"不支持的文件扩展名"},
    {21, u"色情報を無視しますか？ (省メモリ化)\n\n白が透明として扱われます",
     u"Ignore the color information? (memory saving mode)\n\n White will be treated as transparent.",
     u"确定要忽略颜色信息吗?(节省内存模式)\n\n白色将被当初透明"},
    {22, u"ペンタブレットを初期化しました", u"Pen Tablet have been initialized", u"数位板已初始化"},
    {23, u"ペンタブレットが接続されていません (Wintab)", u"Pen Tablet is not connected (Wintab)",
     u"未连接数位板 (Wintab)"},
    {24, u"ペンタブレットの情報", u"Pen Tablet Information", u"数位板信息"},
    {25, u"ペンが認識されていません", u"Pen is not recognized", u"无法识别数位笔"},
    {26, u"変形(&T)", u"&Transform", u"变换(&T)"},
    {27, u"変形の適用", u"Apply Transform", u"应用变换"},
    {28, u"変形を適用しますか？", u"Apply Transform?", u"确定要应用变换吗?"},
    {29, u"ウィンドウの位置を初期化しますか？", u"Are you sure you want to initialize the window position?",
     u"确定要初始化窗口位置吗?"},
    {30, u"次のフォントは存在しません", u"The following font does not exist", u"下列字体不存在"},
    {31, u"背景", u"Background", u"背景"},
    {32, u"ファイルが存在しません", u"File does not exist", u"文件不存在"},
    {33, u"既に開かれています。続行しますか？", u"It is alreay opened. Proceed?",
     u"该文件已经打开。确定要继续吗?"},
    {34, u"ファイルの読み込みに失敗しました", u"Failed to read the file", u"未能读取文件"},
    {35, u"プロジェクトの新規作成", u"New Project", u"新建项目"},
    {36, u"既存のプロジェクトがあるフォルダには作成できません",
     u"Cannot be created in a folder that contains an existed project.", u"无法创建在现已存在项目的文件夹"},
    {37, u"Ctrl+レイヤー", u"Ctrl+Layer", u"Ctrl+图层"},
    {38, u"Ctrl+Shift+レイヤー", u"Ctrl+Shift+Layer", u"Ctrl+Shift+图层"},
    {39, u"設定なし", u"No Settings", u"无设置"},
    {40, u"プロジェクト", u"Project", u"项目"},
    {41, u"画像ファイル", u"Image File", u"图像文件"},
    {42, u"XML部分が見つかりません", u"XML part not found", u"找不到 XML 部分"},
    {43, u"バイナリ部分が見つかりません", u"BINARY part not found", u"找不到二进制部分"},
    {44, u"広範囲に処理しますが、よろしいですか？", u"Proceed to apply in a large range?",
     u"确定要应用到这么大的范围吗?"},
    {45, u"ファイルは既に存在します", u"File is already exists", u"文件已经存在"},
    {46, u"ファイルの保存に失敗しました\n\n(別名で保存できる可能性があります)", u"Failed to save the file",
     u"未能保存文件\n\n(可尝试用另存为)"},
    {47,
     u"言語を切り替えるため、アプリケーションを一旦終了します。終了後、アプリケーションを立ち上げ直してくださ"
     u"い。",
     u"In order to update the language setting, the program will be closed.  Please restart the program "
     u"after closing.",
     u"为了转换语言，需先关闭应用软件。结束后，请重新启动应用软件"},
    {48, u"メッシュ変形(&H)", u"Mes&h Transform", u"网格变换(&H)"},
    {50, u"自動保存中...", u"Auto Saving...", u"正在自动保存..."},
    {51, u"自動保存しました", u"Auto Save Done", u"自动保存完成"},
    {52, u"自動保存を無効にしました (メモリ不足)\n\nアプリケーションの安定性が著しく低下しています",
     u"Auto Save Disabled (Insufficient Memory)\n\nThe stability of the application is significantly reduced",
     u"已禁用自动保存(内存不足)\n\n应用程序的稳定性会显著下降"},
    {53, u"自動保存された画像を復元しますか？", u"Recover Auto Saved Image?", u"要恢复自动保存的图像吗?"},
    {54, u"ブラシスクリプトは制限時間を超えたため止められました",
     u"The brush script was stopped: it ran past its time limit", u"画笔脚本超过了时间限制，已被停止"},
    {55, u"ブラシスクリプトはメモリの上限を超えたため止められました",
     u"The brush script was stopped: it used more memory than its limit",
     u"画笔脚本超过了内存上限，已被停止"},
    {56, u"ディスクの空き容量が足りません", u"There is not enough space on the disk.", u"磁盘空间不足。"},
    {57, u"この場所に書き込む権限がありません", u"You have no permission to write there.",
     u"您没有写入该位置的权限。"},
    {58, u"書き込みできないディスクです", u"The disk is read-only.", u"该磁盘为只读。"},
    {59, u"別の場所に保存してください", u"Please save it in another place.", u"请保存到其他位置。"},
    {60, u"自動保存に失敗しました", u"Auto Save Failed", u"自动保存失败"},
    {61, u"次のファイルを書き込めませんでした", u"The following file could not be written",
     u"无法写入下列文件"},
    {62, u"二重起動を検出できません。同じファイルを二つのアプリケーションで開かないでください",
     u"A second start of the program cannot be detected. Do not open one file in two programs at once.",
     u"无法检测重复启动。请不要在两个应用程序中同时打开同一文件"},
    {63, u"復元", u"Recovered", u"已恢复"},
    {64, u"ファイルが途中で切れています (読めた部分だけを開きました)",
     u"The file is incomplete (only the part that could be read was opened)",
     u"文件不完整 (仅打开了可读取的部分)"},
    {65, u"対応していない圧縮形式です", u"Unsupported compression", u"不支持的压缩格式"},
    {66, u"対応していないビット深度です", u"Unsupported bit depth", u"不支持的位深度"},
    {67, u"次の内容は読み込めないため取り除かれました。上書き保存すると失われます",
     u"The following could not be imported and were left out. Saving over the file loses them.",
     u"以下内容无法导入，已被省略。覆盖保存将丢失这些内容"},
    {68, u"描画モード", u"Blend modes", u"混合模式"},
    {69, u"調整レイヤー・塗りつぶしレイヤー", u"Adjustment and fill layers", u"调整图层和填充图层"},
    {70, u"レイヤーマスク", u"Layer masks", u"图层蒙版"},
    {71, u"レイヤー効果", u"Layer effects", u"图层效果"},
    {72, u"塗りの不透明度", u"Fill opacity", u"填充不透明度"},
    {73, u"フォルダを選択してください", u"Select a folder", u"请选择文件夹"},
    {230, u"透明部分", u"Transparency", u"透明度"},
    {530, u"ファイルが途中で切れているため開けません", u"The file is incomplete and could not be opened",
     u"文件不完整，无法打开"},
    {531, u"JPEG 画像を収めた BMP ファイルには対応していません",
     u"BMP files holding a JPEG picture are not supported", u"不支持包含 JPEG 图像的 BMP 文件"},
    {532, u"PNG 画像を収めた BMP ファイルには対応していません",
     u"BMP files holding a PNG picture are not supported", u"不支持包含 PNG 图像的 BMP 文件"},
    {533, u"64 ビットの BMP ファイルには対応していません", u"64-bit BMP files are not supported",
     u"不支持 64 位 BMP 文件"},
    {534, u"ラージドキュメント形式 (PSB) のファイルには対応していません",
     u"Large document (PSB) files are not supported", u"不支持大型文档格式 (PSB) 文件"},
};

// Ids 7 to 9 and 41 to 209 have no row. Ids 10 and 20 carry the same text because each opens its
// own run of snap choices, 10 to 17 and 20 to 23; a changed wording has to be made in both. The
// leading space of id 6 is part of the text in every language, so it can follow another text
// without running into it. In ids 3 and 4 the neighbouring literals are joined into one string, so
// a piece that ends in "- " needs that space before the next piece begins.
constexpr TTextRow kCanvas[] = {
    {0, u"ラスタライズ用のメモリが足りません", u"Insufficient memory to rasterize.", u"内存不足以处理栅格化"},
    {1, u"このファイル形式は上書き保存できません", u"This file format cannot be overwritten.",
     u"无法覆盖保存该文件格式"},
    {2, u"レイヤー統合状態で保存されますがよろしいですか？",
     u"Proceed to save a file with merged layers condition?", u"确定要在保存之前合并图层吗?"},
    {3,
     u"バックアップに失敗しました\n\n- ディスク容量が不足している\n- "
     u"ディスクが書き込み禁止になっている\n\n可能性があります",
     u"Failed to backup.\n\nDisk capacity may be insufficient, or a disk may be write-protected.",
     u"未能备份，可能是\n\n- 磁盘空间不足\n- 磁盘禁止写入"},
    {4,
     u"保存に失敗しました\n\n- ディスク容量が不足している\n- ディスクが書き込み禁止になっている\n- "
     u"ファイル名が不正である\n\n可能性があります",
     u"Failed to save.\n\nDisk capacity may be insufficient, a disk may be write-protected, or a file name "
     u"may be improper.",
     u"未能保存，可能是\n\n- 磁盘空间不足\n- 磁盘禁止写入\n- 文件名错误"},
    {5, u"閉じる前に保存しますか？", u"Save before closing?", u"要在关闭之前保存吗?"},
    {6, u" (反転)", u" (Invert)", u" (翻转)"},
    {10, u"スナップしない", u"Snap Off", u"关闭对齐"},
    {11, u"平行にスナップ", u"Parallel Snap", u"对齐到平行"},
    {12, u"縦横にスナップ", u"Crisscross Snap", u"对齐到纵横"},
    {13, u"消失点スナップ", u"Vanishing Point Snap", u"对齐到消失点"},
    {14, u"放射状にスナップ", u"Radial Snap", u"对齐到放射线"},
    {15, u"同心円にスナップ", u"Circle Snap", u"对齐到同心圆"},
    {16, u"曲線にスナップ", u"Curve Snap", u"对齐到曲线"},
    {17, u"3Dパースにスナップ", u"3D Snap", u"对齐到 3D 透视"},
    {18, u"スナップの方向を指定", u"Snap Direction", u"指定对齐方向"},
    {19, u"スナップの中心をここに設定", u"Set Snap Center", u"设置对齐的中心点"},
    {20, u"スナップしない", u"Snap Off", u"关闭对齐"},
    {21, u"グリッドでスナップ", u"Grid Snap", u"对齐到网格"},
    {22, u"ルーラーでスナップ (cm)", u"Ruler Snap (cm)", u"对齐到标尺(cm)"},
    {23, u"ルーラーでスナップ (mm)", u"Ruler Snap (mm)", u"对齐到标尺(mm)"},
    {24, u"曲線スナップの回転中心をここに設定", u"Set Center of Curve Snap", u"将曲线尺的旋转中心设置于此"},
    {25, u"曲線スナップの回転中心を解除", u"Clear Center of Curve Snap", u"解除曲线尺的旋转中心"},
    {26, u"曲線スナップの全長を固定", u"Fix Length of Curve Snap", u"固定曲线尺的长度"},
    {27, u"コマを横に分割", u"Divide Frame Row", u"横向分割格子"},
    {28, u"コマを縦に分割", u"Divide Frame Column", u"纵向分割格子"},
    {29, u"コマを分割...", u"Divide Frame...", u"分割格子..."},
    {30, u"選択領域の回転・拡縮・移動 (頂点をCtrl ドラッグで自由変形)",
     u"Transform Image (Apply Free Transform by moving a vertex while holding down the Ctrl key.)",
     u"旋转、缩放和移动选区图像(按住 Ctrl 并拖动顶点可自由变换)"},
    {31, u"パース補正", u"Perspective", u"修正透视"},
    {32, u"フィルタリング", u"Filtering", u"筛选"},
    {33, u"適用", u"Apply", u"应用"},
    {34, u"キャンセル", u"Cancel", u"取消"},
    {35, u"ニアレストネイバー", u"Nearest neighbor", u"最邻近"},
    {36, u"バイリニア (滑らか)", u"Bilinear (Smooth)", u"两次线性 (平滑)"},
    {37, u"バイキュービック (シャープ)", u"Bicubic (Sharp)", u"两次立方 (锐利)"},
    {38, u"縦分割", u"Column", u"纵分割"},
    {39, u"横分割", u"Row", u"横分割"},
    {40, u"移動と回転のロック", u"Locking Movement and Rotation", u"锁定移动和旋转"},
    {210, u"テキストファイルの保存に失敗しました\n\n文書は保存されています",
     u"Failed to save the text file.\n\nThe document itself was saved.",
     u"未能保存文本文件\n\n文档本身已保存"},
};

// Each entry pairs the name of a lookup with the table that the lookup searches, and the two must
// be kept in step by hand: an entry with the wrong table would compile, and code walking the areas
// would then see other texts than the callers of the function. The row count comes from the array
// itself, so rows can be added above without a change here. The dialogs' source has a kAreas too;
// both are in unnamed namespaces and do not clash.
constexpr TTextArea kAreas[] = {
    {"UiTextMain", kMain},
    {"UiTextCanvas", kCanvas},
};

}  // namespace

// Searches by id from the top, so gaps such as 7 to 11, 49 and 74 to 229 are harmless and give "".
// Ids have to be unique: of two rows with the same id, the lower one would never be found. The
// text comes back exactly as stored, with its line breaks and with the "&" in ids 26 and 48, which
// stands at a different place in each language. With English set, id 40 gives "Project"; a
// language value that is neither English nor Chinese gives the Japanese text.
std::u16string UiTextMain(std::int32_t id) {
  return LookupText(kMain, id);
}
// Ids have a meaning only within their own area, so an id meant for UiTextMain yields an unrelated
// text here instead of an empty one. In English, id 5 is "Save before closing?" here and "Restore
// Hidden Windows" there, and id 30 is the transform hint here and the missing font message there.
// No arguments are filled in; what the row holds is what the caller gets.
std::u16string UiTextCanvas(std::int32_t id) {
  return LookupText(kCanvas, id);
}

namespace detail {
// The tables are private to this source, so this function is how AllTextAreas reaches them. It is
// asked first among the three families, which puts UiTextMain at index 0 and UiTextCanvas at index
// 1 of the joined list. That list copies the entries when it is first built and keeps pointing at
// the rows, which is sound because the arrays are constants that last for the whole run. A further
// area for these windows needs only its table, its lookup and an entry in kAreas; nothing changes
// here.
std::span<const TTextArea> MainWindowTextAreas() {
  return kAreas;
}
}  // namespace detail

}  // namespace zenk
