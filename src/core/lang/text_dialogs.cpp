// The catalogues of the dialogs.
#include "core/lang/message_text.h"
#include "core/lang/text_areas.h"
#include "core/lang/text_catalogue.h"

namespace zenk {
namespace {

// Rows are found by their id field, not by their position, so they may be reordered freely, but
// changing an id changes which text the callers of UiTextEnv receive.
constexpr TTextRow kEnv[] = {
    {0, u"フォルダ名が不適切です", u"The folder name is inappropriate.", u"不当的文件夹名称"},
    {1, u"フォルダを作成し、そこに保存します", u"Create a folder to save a file.", u"将保存于新建的文件夹内"},
    {2, u"ファイル名_t.png として保存します", u"Save a file as filename_t.png.", u"以文件名_t.png 保存"},
    {3, u"現在のブラシ設定のまま消しゴムモード", u"Eraser (Use current brush setting)",
     u"用当前的画笔设置切换到橡皮擦模式"},
    {4, u"一時的に消しゴムツールに切り替える", u"Switch to the Eraser Tool", u"暂时切换到橡皮擦工具"},
    {5, u"固定ズーム", u"Constant Zoom", u"固定缩放"},
    {6, u"スムーズズーム", u"Smooth Zoom", u"平滑缩放"},
    {7, u"上下にドラッグ", u"Up/Down Drag", u"上下拖动"},
    {8, u"左右にドラッグ", u"Left/Right Drag", u"左右拖动"},
};

constexpr TTextRow kFilterBalance[] = {
    {0, u"合成", u"Mix", u"混合"},
    {1, u"加算", u"Add", u"添加"},
    {2, u"減算", u"Sub", u"减去"},
};

constexpr TTextRow kFilterLevel[] = {
    {0, u"標準", u"Default", u"标准"},
    {1, u"RGB", u"RGB", u"RGB"},
    {2, u"ガンマ", u"Gamma", u"伽玛"},
};

constexpr TTextRow kFilterMosaic[] = {
    {0, u"選択範囲を優先", u"Prioritize Selected Area", u"选区优先"},
    {1, u"正方形をキープ", u"Keep the Square", u"保持正方形"},
};

constexpr TTextRow kPrintOut[] = {
    {0, u"プリンタが取得できませんでした", u"Cannot get printer", u"无法获取打印机"},
    {1, u"左上", u"Upper Left", u"左上"},
    {2, u"中央", u"Center", u"中心"},
};

// The ids fall into groups: 0 to 3 colour modes, 4 and 5 a transparent or coloured ground, 6 the
// template hint, and 10 to 14 paper presets. Ids 7 to 9 have no row and give "". The Japanese and
// Chinese presets for single pages carry their size in the text; the English ones do not.
constexpr TTextRow kNew[] = {
    {0, u"1bpp (モノクロ)", u"1bpp (Monochrome)", u"1bpp (黑白)"},
    {1, u"8bpp (グレースケール)", u"8bpp (Grayscale)", u"8bpp (灰度)"},
    {2, u"32bpp (カラー)", u"32bpp (Color)", u"32bpp (彩色)"},
    {3, u"Vector", u"Vector", u"矢量"},
    {4, u"透明", u"Transparent", u"透明"},
    {5, u"カラー指定", u"Color", u"指定色"},
    {6, u"テンプレートフォルダに置いたfrp形式のファイルを元に、新規作成します",
     u"Create new from the .frp file in the template folder",
     u"以放置于模板文件夹的 frp 格式文件为原本，新建图像"},
    {10, u"投稿漫画 ( 25.8 x 36.4 cm )", u"Pro Manga", u"投稿漫画 ( 25.8 x 36.4 cm )"},
    {11, u"同人漫画 ( 21.0 x 29.8 cm )", u"Doujin Manga", u"同人漫画 ( 21.0 x 29.8 cm )"},
    {12, u"投稿漫画 (見開き)", u"Pro Manga (2-Page Spread)", u"投稿漫画 (跨页)"},
    {13, u"同人漫画 (見開き)", u"Doujin Manga (2-Page Spread)", u"同人漫画 (跨页)"},
    {14, u"はがき ( 10.0 x 14.8 cm )", u"Japanese Letter", u"明信片 ( 10.0 x 14.8 cm )"},
};

// Ids 4 to 7 hold the same texts as ids 0 to 3 of kNew, so an id cannot be carried from one lookup
// to the other: 8bpp is 5 here and 1 there.
constexpr TTextRow kNewProject[] = {
    {0, u"右とじ (日本の漫画)", u"Right Side (Bind)", u"右侧装订(日本漫画)"},
    {1, u"左とじ (海外漫画)", u"Left Side (Bind)", u"左侧装订(中美漫画)"},
    {2, u"投稿漫画 ( 25.8 x 36.4 cm )", u"Pro ( 25.8 x 36.4 cm )", u"投稿漫画 ( 25.8 x 36.4 cm )"},
    {3, u"同人漫画 ( 21.0 x 29.8 cm )", u"Doujin ( 21.0 x 29.8 cm )", u"同人漫画 ( 21.0 x 29.8 cm )"},
    {4, u"1bpp (モノクロ)", u"1bpp (Monochrome)", u"1bpp (黑白)"},
    {5, u"8bpp (グレースケール)", u"8bpp (Grayscale)", u"8bpp (灰度)"},
    {6, u"32bpp (カラー)", u"32bpp (Color)", u"32bpp (彩色)"},
    {7, u"Vector", u"Vector", u"矢量"},
};

constexpr TTextRow kObjectText[] = {
    {0, u"左揃え", u"Left", u"左对齐"},
    {1, u"中央揃え", u"Center", u"居中对齐"},
    {2, u"右揃え", u"Right", u"右对齐"},
};

constexpr TTextRow kDither[] = {
    {0, u"ハーフトーン", u"Halftone", u"网点"},
    {1, u"50% を基準に", u"50% Criteria", u"以 50% 为基准"},
    {2, u"順列 (4x4 ディザ)", u"Order (4x4 Dither)", u"顺序 (4x4 仿色)"},
    {3, u"横ライン (4x4 ディザ)", u"Horizontal Line (4x4 Dither)", u"横线 (4x4 仿色)"},
    {4, u"縦ライン (4x4 ディザ)", u"Vertical Line (4x4 Dither)", u"竖线 (4x4 仿色)"},
};

constexpr TTextRow kLayerHalftone[] = {
    {0, u"網点", u"Dot", u"网点"},
    {1, u"横ライン", u"Row Line", u"横线"},
    {2, u"縦ライン", u"Column Line", u"竖线"},
};

// Starts at 3 because UiTextLayerProperty takes ids 0 to 2 from kLayerHalftone. A row added here
// with one of those ids would never be reached through that lookup.
constexpr TTextRow kLayerProperty[] = {
    {3, u"なし", u"Disabled", u"禁用"},
    {4, u"水彩境界", u"WaterColor Edge", u"水彩边界"},
    {5, u"水彩境界 (濁り)", u"WaterColor Edge (Dull)", u"水彩边界 (浑浊)"},
};

// Colour comes first here, unlike in kNew, where 0 is monochrome and 32bpp is 2. The tables for
// web export and PSD options hold the same two rows but are separate, so a changed wording has to
// be made in each.
constexpr TTextRow kRasterizeOption[] = {
    {0, u"32bpp (カラー)", u"32bpp (Color)", u"32bpp (彩色)"},
    {1, u"8bpp (グレースケール)", u"8bpp (Grayscale)", u"8bpp (灰度)"},
};

// Ids 0 and 1 need their placeholders in all three languages, since the numbers are filled in
// after the language has been chosen. With 3 and 8 as arguments, English id 1 reads "Delete Pages
// (From p.3 to p.8)".
constexpr TTextRow kProjectDelete[] = {
    {0, u"削除対象 (%0p のみ)", u"Delete Page (Only p.%0)", u"删除页 (仅 %0p)"},
    {1, u"削除対象 (%0p から %1p まで)", u"Delete Pages (From p.%0 to p.%1)", u"删除页 (从 %0p 到 %1p)"},
    {2, u"未作成", u"Uncreated", u"未创建"},
};

// Outside is 1 and inside is 2 here, whereas kSelectBorder has inside as 0 and outside as 1; the
// ids of the two tables do not correspond.
constexpr TTextRow kProjectExport[] = {
    {0, u"中央", u"Center", u"中心"},
    {1, u"外側", u"Outside", u"外侧"},
    {2, u"内側", u"Inside", u"内侧"},
    {3, u"隠しノンブル", u"Hidden", u"隐蔽页码"},
};

constexpr TTextRow kProjectWeb[] = {
    {0, u"32bpp (カラー)", u"32bpp (Color)", u"32bpp (彩色)"},
    {1, u"8bpp (グレースケール)", u"8bpp (Grayscale)", u"8bpp (灰度)"},
};

constexpr TTextRow kPSDOption[] = {
    {0, u"32bpp (カラー)", u"32bpp (Color)", u"32bpp (彩色)"},
    {1, u"8bpp (グレースケール)", u"8bpp (Grayscale)", u"8bpp (灰度)"},
};

constexpr TTextRow kSelectBorder[] = {
    {0, u"内側", u"Inside", u"内侧"},
    {1, u"外側", u"Outside", u"外侧"},
    {2, u"境界線上", u"Boundary Line", u"边界线上"},
};

constexpr TTextRow kShortcut[] = {
    {0, u"本当に初期化しますか", u"Are you sure you want to initialize?", u"您确定要初始化吗?"},
};

// The ids are the numbers that ShortcutCategoryOf returns, so they follow the order of its
// prefixes. An id beginning with "Layer" gives 8 and so the text "Layer" in English.
constexpr TTextRow kShortcutCategory[] = {
    {0, u"ファイル", u"File", u"文件"},   {1, u"編集", u"Edit", u"编辑"},
    {2, u"選択範囲", u"Select", u"选择"}, {3, u"フィルタ", u"Filter", u"滤镜"},
    {4, u"表示", u"View", u"视图"},       {5, u"スナップ", u"Snap", u"对齐"},
    {6, u"カラー", u"Color", u"颜色"},    {7, u"ツール", u"Tool", u"工具"},
    {8, u"レイヤー", u"Layer", u"图层"},  {9, u"ブラシ", u"Brush", u"画笔"},
};

constexpr TTextRow kShortcutInput[] = {
    {0, u"キーが重複しています", u"Key is duplicated.", u"按键有重复"},
};

constexpr TTextRow kTextureName[] = {
    {0, u"不正なファイル名です", u"Invalid file name", u"无效的文件名"},
    {1, u"ファイル名が重複しています", u"The file name exists", u"存在重名文件"},
};

// The names are plain strings that nothing ties to the functions at compile time, and areas are
// searched by them, as the toolbar's is for tool names. A new table needs an entry here to appear
// in AllTextAreas. The UiTextLayerProperty entry lists only ids 3 to 5, so anyone walking the
// areas meets the shared halftone rows once, under UiTextLayerHalftone.
constexpr TTextArea kAreas[] = {
    {"UiTextEnv", kEnv},
    {"UiTextFilterBalance", kFilterBalance},
    {"UiTextFilterLevel", kFilterLevel},
    {"UiTextFilterMosaic", kFilterMosaic},
    {"UiTextPrintOut", kPrintOut},
    {"UiTextNew", kNew},
    {"UiTextNewProject", kNewProject},
    {"UiTextObjectText", kObjectText},
    {"UiTextDither", kDither},
    {"UiTextLayerHalftone", kLayerHalftone},
    {"UiTextLayerProperty", kLayerProperty},
    {"UiTextRasterizeOption", kRasterizeOption},
    {"UiTextProjectDelete", kProjectDelete},
    {"UiTextProjectExport", kProjectExport},
    {"UiTextProjectWeb", kProjectWeb},
    {"UiTextPSDOption", kPSDOption},
    {"UiTextSelectBorder", kSelectBorder},
    {"UiTextShortcut", kShortcut},
    {"UiTextShortcutCategory", kShortcutCategory},
    {"UiTextShortcutInput", kShortcutInput},
    {"UiTextTextureName", kTextureName},
};

}  // namespace

// Like the other plain lookups below, it reads the interface language at each call and returns a
// string of its own, so a text fetched earlier does not follow a later language change.
std::u16string UiTextEnv(std::int32_t id) {
  return LookupText(kEnv, id);
}
std::u16string UiTextFilterBalance(std::int32_t id) {
  return LookupText(kFilterBalance, id);
}
std::u16string UiTextFilterLevel(std::int32_t id) {
  return LookupText(kFilterLevel, id);
}
std::u16string UiTextFilterMosaic(std::int32_t id) {
  return LookupText(kFilterMosaic, id);
}
std::u16string UiTextPrintOut(std::int32_t id) {
  return LookupText(kPrintOut, id);
}
std::u16string UiTextNew(std::int32_t id) {
  return LookupText(kNew, id);
}
std::u16string UiTextNewProject(std::int32_t id) {
  return LookupText(kNewProject, id);
}
std::u16string UiTextObjectText(std::int32_t id) {
  return LookupText(kObjectText, id);
}
std::u16string UiTextDither(std::int32_t id) {
  return LookupText(kDither, id);
}
std::u16string UiTextLayerHalftone(std::int32_t id) {
  return LookupText(kLayerHalftone, id);
}
// In English, id 1 gives "Row Line" from the halftone table and id 4 gives "WaterColor Edge" from
// this dialog's own; -1 and 6 are in neither and give "".
std::u16string UiTextLayerProperty(std::int32_t id) {
  // The halftone kinds are shared with the halftone dialog; only the effects are the dialog's own.
  if (id >= 0 && id <= 2) return UiTextLayerHalftone(id);
  return LookupText(kLayerProperty, id);
}
std::u16string UiTextRasterizeOption(std::int32_t id) {
  return LookupText(kRasterizeOption, id);
}
std::u16string UiTextProjectDelete(std::int32_t id) {
  std::u16string text = LookupText(kProjectDelete, id);
  // Works on the copy in text, so the row keeps its placeholders for the next call. The page
  // numbers must have been stored before this point. Code that reads the rows through AllTextAreas
  // sees "%0" and "%1" unfilled.
  ApplyMessageArgs(text);
  return text;
}
std::u16string UiTextProjectExport(std::int32_t id) {
  return LookupText(kProjectExport, id);
}
std::u16string UiTextProjectWeb(std::int32_t id) {
  return LookupText(kProjectWeb, id);
}
std::u16string UiTextPSDOption(std::int32_t id) {
  return LookupText(kPSDOption, id);
}
std::u16string UiTextSelectBorder(std::int32_t id) {
  return LookupText(kSelectBorder, id);
}
std::u16string UiTextShortcut(std::int32_t id) {
  return LookupText(kShortcut, id);
}
// Accepts the -1 that ShortcutCategoryOf returns for an unmatched id: no row has it, so the result
// is "".
std::u16string UiTextShortcutCategory(std::int32_t id) {
  return LookupText(kShortcutCategory, id);
}
std::u16string UiTextShortcutInput(std::int32_t id) {
  return LookupText(kShortcutInput, id);
}
std::u16string UiTextTextureName(std::int32_t id) {
  return LookupText(kTextureName, id);
}

namespace detail {
// The span covers a constant array that lives as long as the program, so it may be kept. The order
// of kAreas is the order in which these areas appear in AllTextAreas, after those of the main
// window and the panels.
std::span<const TTextArea> DialogTextAreas() {
  return kAreas;
}
}  // namespace detail

}  // namespace zenk
