// The captions of the new document, project and page dialogs. Their drop-down lists are filled from the
// catalogues and have no rows here.
#include "core/lang/caption_tables.h"

namespace zenk::detail {
namespace {

using enum CaptionProperty;

// Each row gives a component of the form, the property to set, then the Japanese, English and
// Chinese text in that order. TabSheetTemplate, LabelType and LabelTemplateFile all read
// "Template" in English while their Japanese and Chinese differ, so a row is identified by its
// component name and not by its text. LabelPreview and LabelPreview2 are two components and need a
// row each although their texts agree.
constexpr TCaptionRow kFormNew[] = {
    {kWindowTitle, Caption, u"画像の新規作成", u"New Document", u"新建图像"},
    {"TabSheetSize", Caption, u"サイズ指定", u"Size", u"尺寸"},
    {"TabSheetTemplate", Caption, u"テンプレートから", u"Template", u"模板"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelType", Caption, u"定型", u"Template", u"规格"},
    {"LabelReso", Caption, u"解像度", u"Resolution", u"分辨率"},
    {"LabelLayer", Caption, u"レイヤー", u"Layer", u"图层"},
    {"LabelBG", Caption, u"背景色", u"BG", u"背景颜色"},
    {"LabelPreview", Caption, u"プレビュー", u"Preview", u"预览"},
    {"LabelStyle", Caption, u"最近使ったスタイル", u"Recent Styles", u"最近使用的样式"},
    {"ButtonDelete", Caption, u"スタイルの削除", u"Delete Style", u"删除样式"},
    {"LabelPreview2", Caption, u"プレビュー", u"Preview", u"预览"},
    {"LabelTemplateFile", Caption, u"テンプレートファイル", u"Template", u"模板文件"},
    {"ButtonTemplate", Caption, u"テンプレートフォルダを開く", u"Open Template Folder", u"打开模板文件夹"},
};

// LabelWidth, LabelHeight, LabelType, LabelReso and LabelLayer carry the same texts here as in
// kFormNew and kFormPageAdd. The arrays are independent, so a wording changed in one has to be
// changed in the others by hand if the dialogs are to stay alike.
constexpr TCaptionRow kFormNewProject[] = {
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"GroupBoxProject", Caption, u"プロジェクト設定", u"Project Settings", u"项目设置"},
    {"LabelPageNum", Caption, u"ページ数", u"Page Num", u"页数"},
    {"LabelPageBegin", Caption, u"開始ページ", u"Begin Page", u"开始页"},
    {"CheckBoxNombre", Caption, u"ノンブル出力", u"Show Nombre", u"输出页码"},
    {"GroupBoxPage", Caption, u"用紙設定", u"Page Settings", u"纸张设置"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelType", Caption, u"定型", u"Template", u"规格"},
    {"LabelReso", Caption, u"解像度", u"Resolution", u"分辨率"},
    {"LabelLayer", Caption, u"レイヤー", u"Layer", u"图层"},
};

// The three TabSheet rows name the ways to make a page: blank, from a template or from a file. In
// LabelFrp the "*.frp" is part of the visible caption; nothing in this table uses it as a file
// filter.
constexpr TCaptionRow kFormPageAdd[] = {
    {kWindowTitle, Caption, u"ページの作成", u"Add Page", u"新建页面"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"TabSheetNew", Caption, u"新規作成", u"New", u"新建"},
    {"TabSheetTemplate", Caption, u"テンプレートから新規作成", u"New (from template)", u"从模板新建"},
    {"TabSheetFile", Caption, u"ファイルから作成", u"New (from file)", u"从文件新建"},
    {"CheckBoxProject", Caption, u"プロジェクト設定を使用", u"Use Project Settings", u"使用项目设置"},
    {"GroupBoxPage", Caption, u"用紙設定", u"Page Settings", u"纸张设置"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelType", Caption, u"定型", u"Template", u"规格"},
    {"LabelReso", Caption, u"解像度", u"Resolution", u"分辨率"},
    {"LabelLayer", Caption, u"レイヤー", u"Layer", u"图层"},
    {"LabelFilename", Caption, u"ファイル名", u"Filename", u"文件名"},
    {"LabelTemplate", Caption, u"テンプレート一覧", u"Template", u"模板列表"},
    {"LabelFrp", Caption, u"*.frp形式ファイル一覧", u"*.frp files", u"*.frp 格式文件列表"},
};

// Width and height occur twice, once for the paper and once for the margin, and only the component
// names tell the pairs apart. LabelReso says paper resolution in Japanese and Chinese, unlike the
// LabelReso of kFormNew, so texts cannot be shared between forms by component name alone.
constexpr TCaptionRow kFormPrintOut[] = {
    {kWindowTitle, Caption, u"印刷オプション", u"Print Option", u"打印选项"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelName", Caption, u"プリンタ名", u"Printer Name", u"打印机名称"},
    {"LabelReso", Caption, u"用紙解像度", u"Resolution", u"纸张分辨率"},
    {"LabelSize", Caption, u"用紙サイズ", u"Paper Size", u"纸张大小"},
    {"LabelPaperWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelPaperHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelMargin", Caption, u"マージン", u"Margin", u"页边距"},
    {"LabelMarginWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelMarginHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelNum", Caption, u"印刷部数", u"Num", u"打印份数"},
    {"LabelPos", Caption, u"印刷位置", u"Position", u"打印位置"},
};

// BitBtnCancel has the same three texts in every table of this file and is still repeated, because
// each form's rows stand on their own.
constexpr TCaptionRow kFormProjectDelete[] = {
    {kWindowTitle, Caption, u"ページの削除", u"Remove Pages", u"删除页面"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelPage", Caption, u"ページ", u"Page", u"页面"},
};

// By its texts this dialog sets up the nombre, the page number drawn on a page, although the form
// name speaks of an export. LabelInside and LabelUpper start with the unit "mm" because they read
// on from a value, as in "5 mm locate inside"; a new translation has to keep the unit in front.
constexpr TCaptionRow kFormProjectExport[] = {
    {kWindowTitle, Caption, u"ノンブル設定 (プロジェクト)", u"Nombre Settings (Project)", u"页码设置(项目)"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"GroupBoxNom", Caption, u"ノンブル設定", u"Nombre Settings", u"页码设置"},
    {"LabelLocation", Caption, u"配置", u"Location", u"位置"},
    {"LabelFont", Caption, u"フォント", u"Font", u"字体"},
    {"LabelSize", Caption, u"フォントサイズ", u"Font Size", u"字体大小"},
    {"CheckBoxEdge", Caption, u"白ふち", u"Edge", u"白边"},
    {"LabelEdge", Caption, u"ふち幅", u"Width", u"粗细"},
    {"LabelInside", Caption, u"mm 内側に調整して配置", u"mm locate inside", u"mm 缩进到内侧"},
    {"LabelUpper", Caption, u"mm 上側に調整して配置", u"mm locate upper", u"mm 缩进到上侧"},
};

// The component names equal those of kFormProjectDelete, but the window title differs, so the two
// forms cannot share one array.
constexpr TCaptionRow kFormProjectInsert[] = {
    {kWindowTitle, Caption, u"空ページの挿入", u"Insert Empty Page", u"插入空白页"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelPage", Caption, u"ページ", u"page", u"页面"},
};

// LabelKara is the word between the two ends of a range: Japanese "から" follows the first number
// and English "to" precedes the second, so the texts fit the same spot without being literal
// translations. LabelWidth2 and LabelHeight2 mark the sizes as upper limits in pixels, not as
// exact sizes.
constexpr TCaptionRow kFormProjectWeb[] = {
    {kWindowTitle, Caption, u"プロジェクトをウェブ出力", u"Web Export", u"输出项目为 Web 格式"},
    {"BitBtnCancel", Caption, u"キャンセル", u"Cancel", u"取消"},
    {"LabelWidth", Caption, u"幅", u"Width", u"宽度"},
    {"LabelHeight", Caption, u"高さ", u"Height", u"高度"},
    {"LabelWidth2", Caption, u"pixel 以内", u"px (Within)", u"pixel 以内"},
    {"LabelHeight2", Caption, u"pixel 以内", u"px (Within)", u"pixel 以内"},
    {"CheckBoxAspect", Caption, u"幅と高さを一致", u"Constrain Proportions", u"宽高一致"},
    {"LabelDepth", Caption, u"色深度", u"Color Depth", u"色深"},
    {"LabelFormat", Caption, u"画像形式", u"File Format", u"图像格式"},
    {"GroupBoxRange", Caption, u"出力範囲", u"Export Range", u"输出范围"},
    {"LabelKara", Caption, u"から", u"to", u"到"},
    {"CheckBoxCut", Caption, u"仕上がり枠内を出力", u"Export Within Finish Line", u"裁切到成品框"},
    {"CheckBoxNombre", Caption, u"ノンブルを出力", u"Draw Nombre", u"输出页码"},
    {"CheckBoxIgnoreHalftone", Caption, u"ハーフトーン情報を無視する", u"Ignore Halftone", u"忽略网点信息"},
    {"CheckBoxIgnoreLayercolor", Caption, u"レイヤーカラーを黒か白に強制する", u"Ignore LayerColor",
     u"强制转换图层颜色为黑白"},
};

// Pairs each form name with its rows. The form name gives the component names their scope:
// "LabelWidth" occurs in five of these tables. An array that is not listed here never leaves this
// file, so a new dialog needs both its rows and an entry.
constexpr TCaptionTable kTables[] = {
    {"TFormNew", kFormNew},
    {"TFormNewProject", kFormNewProject},
    {"TFormPageAdd", kFormPageAdd},
    {"TFormPrintOut", kFormPrintOut},
    {"TFormProjectDelete", kFormProjectDelete},
    {"TFormProjectExport", kFormProjectExport},
    {"TFormProjectInsert", kFormProjectInsert},
    {"TFormProjectWeb", kFormProjectWeb},
};

}  // namespace

// The only way out of this file for the tables, since the arrays above have internal linkage.
std::span<const TCaptionTable> ProjectDialogCaptionTables() {
  // The span views a constexpr array with static storage, so it stays valid for the whole run and
  // nothing is copied. Its length follows from the array, so a new entry needs no count to be
  // updated.
  return kTables;
}

}  // namespace zenk::detail
