// The captions of the settings dialogs and of the two shortcut windows.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// Component names are unique only within a form: CheckBoxNavi here switches the high-quality
// navigator display, while in kFormTab it stands for the navigator window itself. Rows that wrap
// onto a second line still have five fields, with the order Japanese, English, Chinese.
// LabelFolder and LabelFolderBackup share their texts but belong to different settings, the
// thumbnail folder and the backup folder, so both rows are needed.
constexpr TCaptionRow kFormEnv[] = {
    {kWindowTitle, Caption, u"環境設定", u"Environment Settings", u"首选项"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"TabSheetSave", Caption, u"保存", u"Save", u"保存"},
    {"TabSheetGroup", Caption, u"グループ名", u"Group Name", u"组名称"},
    {"TabSheetLayer", Caption, u"レイヤー", u"Layer", u"图层"},
    {"TabSheetOther", Caption, u"その他", u"Other", u"其他"},
    {"TabSheetOther2", Caption, u"その他 2", u"Other 2", u"其他 2"},
    {"GroupBoxThumb", Caption, u"自動サムネイル生成 (frp/frl 形式保存時)",
     u"Auto Save Thumbnail (when save frp/frl)", u"自动生成缩略图(以 frp/frl 格式保存时)"},
    {"CheckBoxThumb", Caption, u"サムネイルを自動生成する", u"Save Thumbnail Auto", u"自动生成缩略图"},
    {"CheckBoxThumbFolder", Caption, u"フォルダを作成し保存", u"Create Folder", u"保存到新建文件夹"},
    {"LabelFolder", Caption, u"フォルダ名", u"Folder Name", u"文件夹名称"},
    {"LabelLong", Caption, u"縦横の最大", u"Max Width/Height", u"最大宽高"},
    {"GroupBoxText", Caption, u"テキストの自動保存 (frp/frl形式保存時)",
     u"Auto Save Text (when save frp/frl)", u"自动保存文本( 以frp/frl 格式保存时)"},
    {"CheckBoxText", Caption, u"テキストオブジェクトの文字列をファイル保存", u"Save Text Auto",
     u"将文字对象保存为文本文件"},
    {"GroupBoxBackup", Caption, u"自動バックアップ (frp/frl 形式保存時)", u"Auto Backup (when save frp/frl)",
     u"自动备份( 以frp/frl 格式保存时)"},
    {"CheckBoxBackup", Caption, u"上書き前にバックアップを作る", u"Create Backup File at Save",
     u"保存时创建备份"},
    {"LabelFolderBackup", Caption, u"フォルダ名", u"Folder Name", u"文件夹名称"},
    {"GroupBoxAutoSave", Caption, u"オートセーブ", u"Auto Save", u"自动保存"},
    {"CheckBoxAutoSave", Caption, u"オートセーブ機能を有効にする", u"Enable Auto Save Function",
     u"启用自动保存功能"},
    {"LabelPalette", Caption, u"パレット", u"Palette", u"调色板"},
    {"ButtonLabelInit", Caption, u"初期化", u"Initialize", u"初始化"},
    {"GroupBoxLayer", Caption, u"レイヤー名の候補", u"Layer Name Suggestion", u"候选图层名称"},
    {"LabelFrame", Caption, u"枠線オブジェクトの間隔 (フレーム分割)",
     u"Interval of Frame Rect Object (Divide Tool)", u"框线对象的间距(分割格子)"},
    {"LabelLeftRight", Caption, u"左右", u"Left/Right", u"左右"},
    {"LabelUpDown", Caption, u"上下", u"Up/Down", u"上下"},
    {"LabelUnit", Caption, u"単位", u"Unit", u"单位"},
    {"CheckBoxSkipGrid", Caption, u"ブラシスナップ中はグリッドを表示しない",
     u"Hide Grid while using  Brush Snap", u"画笔对齐时隐藏网格"},
    {"CheckBoxNavi", Caption, u"ナビゲータを常に高品質表示 (高負荷)", u"High quality navigator (High load)",
     u"高品质显示导航器(高负荷)"},
    {"CheckBoxFullPath", Caption, u"フルパスを表示する (キャンバスウィンドウ)",
     u"Display Full Path (Canvas Window)", u"显示完整路径 (画布窗口)"},
    {"CheckBoxLock", Caption, u"ファイルのロック機構を有効にする", u"Enable file lock system",
     u"启用文件锁定功能"},
    {"LabelLockUser", Caption, u"ロックユーザー名", u"Lock user name", u"锁定用户名"},
    {"LabelTail", Caption, u"テールスイッチ", u"Tail Switch", u"尾部开关"},
    {"LabelRotDeg", Caption, u"表示の回転角度", u"Rotation Angle (View)", u"视图旋转角度增量"},
    {"LabelDeg", Caption, u"度", u"deg", u"度"},
    {"LabelDragZoom", Caption, u"ドラッグズーム", u"Drag Zoom", u"拖动缩放"},
    {"CheckBoxRightSpoit", Caption, u"右ボタンでのスポイト", u"Right Button Eyedropper", u"按右键切换到吸管"},
};

// The group caption reads "Hide Window", so each check box names a window to be hidden, not one to
// be shown; a caption reworded to "Show ..." would turn its meaning round. The Japanese title
// names the Tab key, whereas the English and Chinese titles describe the effect.
constexpr TCaptionRow kFormTab[] = {
    {kWindowTitle, Caption, u"Tabキー設定", u"Hide Window Settings", u"设置隐藏面板"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"GroupBox", Caption, u"隠すウィンドウ", u"Hide Window", u"隐藏面板"},
    {"CheckBoxNavi", Caption, u"ナビゲータ", u"Navigator", u"导航器"},
    {"CheckBoxColor", Caption, u"カラー", u"Color", u"颜色"},
    {"CheckBoxLayer", Caption, u"レイヤー", u"Layer", u"图层"},
    {"CheckBoxPalette", Caption, u"パレット", u"Palette", u"调色板"},
    {"CheckBoxObject", Caption, u"オブジェクト/レイヤー情報", u"Layer Info", u"对象/图层信息"},
    {"CheckBoxToolbar", Caption, u"ツール", u"Toolbar", u"工具"},
    {"CheckBoxBrush", Caption, u"ブラシ", u"Brush/Pattern", u"画笔"},
    {"CheckBoxControl", Caption, u"ツールオプション", u"Tool Option", u"工具选项"},
    {"CheckBoxBrushControl", Caption, u"ブラシコントロール", u"Brush Control", u"画笔控制"},
    {"CheckBoxAlign", Caption, u"スナップ", u"Snap", u"对齐"},
    {"CheckBoxProject", Caption, u"プロジェクト", u"Project", u"项目"},
    {"CheckBoxUndo", Caption, u"取り消し・やり直し", u"Undo/Redo", u"撤销/重做"},
};

// The two ListView rows have the same component and the same property, Columns, and nothing but
// their order tells them apart: "Action" comes first and "Shortcut" second. Sorting the rows, or
// dropping one as a duplicate, would lose or swap a column heading.
constexpr TCaptionRow kFormShortcut[] = {
    {kWindowTitle, Caption, u"ショートカット設定", u"Shortcut Settings", u"快捷键设置"},
    {"ButtonEdit", Caption, u"編集", u"Edit", u"编辑"},
    {"ButtonClear", Caption, u"クリア", u"Clear", u"清除"},
    {"ButtonInit", Caption, u"初期化", u"Initialize", u"初始化"},
    {"ListView", Columns, u"アクション", u"Action", u"动作"},
    {"ListView", Columns, u"ショートカット", u"Shortcut", u"快捷键"},
};

// The Japanese and English titles differ from those of kFormShortcut by the word for "key", while
// the Chinese title is the same in both, so the Chinese title does not tell the two windows apart.
constexpr TCaptionRow kFormShortcutInput[] = {
    {kWindowTitle, Caption, u"ショートカットキー設定", u"Shortcut Key Settings", u"快捷键设置"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelInput", Caption, u"ショートカットキーを入力してください", u"Input Shortcut Key", u"请输入快捷键"},
    {"ButtonOver", Caption, u"上書き", u"Overwrite", u"覆盖"},
};

// The key is the form name, and the rows behind it hold for that form alone. The name kTables can
// be used again in another caption file because the unnamed namespace keeps it local to this one.
constexpr TCaptionTable kTables[] = {
    {"TFormEnv", kFormEnv},
    {"TFormTab", kFormTab},
    {"TFormShortcut", kFormShortcut},
    {"TFormShortcutInput", kFormShortcutInput},
};

}  // namespace

// Gives callers outside this file their access to the four tables, which have internal linkage.
std::span<const TCaptionTable> SettingsDialogCaptionTables() {
  // The array converts to a span over static data: the caller owns nothing, may keep the view for
  // as long as the program runs, and cannot change the rows through it.
  return kTables;
}

}  // namespace zenk::detail
