// The brush window over the panel test host: the list it loads and stores, the painting brush it
// hands the tool state, the pages that follow the tool, and the list and group commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"
#include "core/brush/library/brush_xml.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "core/host/host.h"
#include "core/lang/ui_language.h"
#include "core/raster/pixel/image32.h"
#include "platform/dialog.h"
#include "platform/image_panel.h"
#include "support/panel_host.h"
#include "ui/brushui/brush_list_view.h"
#include "ui/brushui/brush_win.h"
#include "ui/brushui/name_win.h"

namespace zenk {
namespace {

namespace fs = std::filesystem;

// Answers the window's questions in order and keeps their texts.
class CAnswers final : public CHostMessages {
 public:
  // Takes the replies in the order in which the questions will come, and becomes the host's
  // message handler until it is destroyed.
  explicit CAnswers(std::deque<MsgResult> answers) : answers_(std::move(answers)) {
    InstallHost(nullptr, nullptr, nullptr, this, nullptr);
  }
  ~CAnswers() override { InstallHost(nullptr, nullptr, nullptr, nullptr, nullptr); }
  MsgResult ShowMessage(std::u16string_view text, MsgIcon, MsgButtons) override {
    texts.emplace_back(text);
    // A question beyond the prepared replies is cancelled, so an unexpected one can't confirm a
    // deletion. Its text is still kept and can be counted.
    if (answers_.empty()) return MsgResult::Cancel;
    const MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::vector<std::u16string> texts;

 private:
  std::deque<MsgResult> answers_;
};

// Makes a brush with default settings; a group of -1 leaves it ungrouped.
CBrushInfo Named(const char16_t* name, int group = -1) {
  CBrushInfo b;
  b.name = name;
  b.group = group;
  return b;
}

// Each test writes a brush.xml or leaves it out, makes the window, and then checks three things
// against each other: the window's brush vector, the list view's selection and the painting brush
// held by the control. That last one is a pointer into the vector, so a command that reorders or
// resizes the list has to set it anew.
class BrushWindow : public ::testing::Test {
 protected:
  // The language is global, and the copy test switches it.
  ~BrushWindow() override { SetUiLanguage(0); }

  std::u16string BrushXml() const { return host.SettingsPath(u"brush.xml"); }
  /// Writes "brush.xml" with `brushes`, `groups` and `active`, then makes the window.
  void StartWith(const std::vector<CBrushInfo>& brushes, const std::vector<CBrushListGroup>& groups = {},
                 int active = 0) {
    ASSERT_TRUE(WriteBrushXml(BrushXml(), brushes, groups, active));
    Make();
  }
  void Make() {
    window = new TFormBrush(host);
    host.windows.Add(window);
    window->SetDefaultPlacement();
    // A fixed place and size make the list and preview heights the same in each test; the events
    // run afterwards let the layout take effect.
    window->Dock().resize(212, 300);
    QApplication::processEvents();
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const CBrushInfo& b : window->Brushes()) names.push_back(b.name);
    return names;
  }
  std::vector<int> Groups() const {
    std::vector<int> groups;
    for (const CBrushInfo& b : window->Brushes()) groups.push_back(b.group);
    return groups;
  }
  CMangaControl& Control() { return host.GetControl(); }
  TMangaToolState& Tool() { return host.ToolState(); }
  // Writes the tool state directly and then notifies the window, which reads the state in
  // ToolChanged.
  void ChooseTool(int kind, int paint = 0, int select = 0) {
    Tool().kind = kind;
    Tool().paint = paint;
    Tool().select = select;
    window->ToolChanged();
  }
  /// Answers the name dialog with `text` (or cancels it) while `action` runs.
  void AnsweringName(const QString* text, const std::function<void()>& action) {
    // Runs inside the dialog's event loop while `action` waits for it. Capturing by reference
    // works because the timer has fired by the time this function returns.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFormName*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // Read before the text is replaced, so a test can check which name the dialog offered.
      shownName = dialog->EditName->text();
      if (text) {
        dialog->EditName->setText(*text);
        dialog->CloseWith(ModalResult::Ok);
      } else {
        dialog->CloseWith(ModalResult::Cancel);
      }
    });
    action();
    // Runs a timer that no dialog has run, while the captured locals are still alive.
    QApplication::processEvents();
  }
  /// The group popup as a right-button release at list row `row` prepares it.
  void RightClickRow(int row) {
    // Five pixels below the row's upper edge, for a list that is not scrolled.
    const int y = row * CMangaBrushListView::GetRowHeight() + 5;
    CMangaBrushListView& view = window->ListView();
    // The move comes first so that the view knows the row under the pointer; the popup is prepared
    // from the row the view has hit.
    view.MouseMove(5, y, 2);
    view.MouseDown(5, y, 2);
    view.MouseUp(5, y, 2);
    window->PrepareGroupPopup();
  }

  CTestPanelHost host;
  TFormBrush* window = nullptr;
  QString shownName;
};

TEST_F(BrushWindow, AStartWithoutAUsableListBuildsTheFactorySetAndKeepsADamagedFileAside) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged);
    // The text breaks off inside an attribute, so it can't be read as XML. The other pass has no
    // file at all.
    if (damaged) std::ofstream(fs::path(WideToUtf8(BrushXml()))) << "<Root><Brush type=";
    Make();
    EXPECT_EQ(window->Brushes().size(), 19u);
    EXPECT_EQ(window->ListView().GetSelected(), 0);
    window->SelectCurrentBrush();
    EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[0]);
    window->SaveBrushList();
    int listFiles = 0;
    // Counts by prefix, since the damaged file is kept under a longer name that also starts with
    // brush.xml.
    for (const auto& entry : fs::directory_iterator(host.settings.Path()))
      if (entry.path().filename().string().rfind("brush.xml", 0) == 0) ++listFiles;
    EXPECT_EQ(listFiles, damaged ? 2 : 1) << "the damaged file stays beside the new one";
    delete window;
    // Removes the list just saved, so that the second pass starts with its own damaged file.
    fs::remove(fs::path(WideToUtf8(BrushXml())));
    QApplication::processEvents();
  }
}

TEST_F(BrushWindow, BrushesWhoseNumbersAllFailStayWithTheirGroupsAheadOfTheFactorySet) {
  // Each brush has an attribute that is no number, "big" as a size and "x" as a group. They are
  // kept even so, and the factory brushes go behind them, which leaves their own indexes and the
  // group's as they were.
  std::ofstream(fs::path(WideToUtf8(BrushXml())))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Root><Brushes>"
         "<Brush type=\"pen\" name=\"Mine\" group=\"0\" R=\"big\" />"
         "<Brush type=\"air\" name=\"Spray\" group=\"x\" R=\"12\" />"
         "</Brushes><Groups><Group name=\"Inks\" expand=\"true\" /></Groups>"
         "<Active index=\"1\" /><Version ver=\"1\" /></Root>";
  Make();
  ASSERT_EQ(window->Brushes().size(), 2u + 19u) << "the two read, then the factory set";
  EXPECT_EQ(window->Brushes()[0].name, u"Mine");
  EXPECT_EQ(window->Brushes()[0].group, 0);
  EXPECT_EQ(window->Brushes()[1].name, u"Spray");
  ASSERT_EQ(window->ListView().GetGroups().size(), 1u);
  EXPECT_EQ(window->ListView().GetGroups()[0].name, u"Inks");
  // What is written at the end still holds them.
  window->SaveBrushList();
  std::vector<CBrushInfo> stored;
  std::vector<CBrushListGroup> groups;
  std::int32_t active = 0;
  // Reads the file into fresh containers, so the check sees what was stored and not what the
  // window holds.
  ASSERT_TRUE(ReadBrushXml(BrushXml(), stored, groups, active));
  ASSERT_EQ(stored.size(), 21u);
  EXPECT_EQ(stored[0].name, u"Mine");
  EXPECT_EQ(stored[1].name, u"Spray");
  EXPECT_EQ(groups.size(), 1u);
}

TEST_F(BrushWindow, TheStoredActiveIndexIsClampedIntoTheList) {
  std::vector<CBrushInfo> brushes;
  for (int i = 0; i < 19; ++i) brushes.push_back(Named(u"b"));
  // With 19 brushes the last index is 18: 25 comes down to 18, -5 goes up to 0, and 7 stays.
  for (const auto& [active, selected] : {std::pair{25, 18}, std::pair{-5, 0}, std::pair{7, 7}}) {
    SCOPED_TRACE(active);
    StartWith(brushes, {}, active);
    EXPECT_EQ(window->ListView().GetSelected(), selected);
    QApplication::processEvents();
    delete window;
  }
}

TEST_F(BrushWindow, TheSelectedBrushIsThePaintingBrushAndAnEmptyListFallsBackToTheBuiltIn) {
  StartWith({Named(u"a"), Named(u"b"), Named(u"c")}, {}, 1);
  // Hands the brush selected in the list to the tool state; the active index 1 stored in the file
  // picks b.
  window->SelectCurrentBrush();
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[1]);
  EXPECT_EQ(window->GetSelectedBrush(), &window->Brushes()[1]);
  // The brush file holds no tip set, so the window has to attach its own to the brushes it reads.
  EXPECT_EQ(window->Brushes()[1].GetMaterial(), &window->StrokeMaterial());

  window->SelectNextBrush();
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[2]);
  window->SelectNextBrush();
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[2]) << "the last brush has no next";
  window->SelectPreviousBrush();
  // Two steps back from index 2 reach index 0.
  window->SelectPreviousBrush();
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[0]);

  window->ListView().Select(-1);
  window->SelectCurrentBrush();
  EXPECT_EQ(window->GetSelectedBrush(), nullptr);
  // Without a selection the control paints with the brush it holds itself, so it keeps no pointer
  // into the list.
  EXPECT_EQ(Control().GetBrushInfo(), &Control().GetBrush());
}

TEST_F(BrushWindow, AListEditedAndStoredComesBackInOrderWithItsGroupsAndSelection) {
  StartWith({Named(u"Pen"), Named(u"Ink"), Named(u"Air")});
  const QString group = QStringLiteral("Inks");
  // The name dialog blocks AddGroup, so the answer is set up around the call.
  AnsweringName(&group, [&] { window->AddGroup(); });
  EXPECT_EQ(shownName, QStringLiteral("グループ")) << "the name dialog offers the default name";
  // The new group is the only one and so has index 0.
  window->Brushes()[1].group = 0;
  window->ListView().Select(2);
  window->SaveBrushList();
  // The window is destroyed and made again, so what is checked below can only come from the file.
  delete window;
  QApplication::processEvents();

  Make();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Pen", u"Ink", u"Air"}));
  EXPECT_EQ(Groups(), (std::vector<int>{-1, 0, -1}));
  ASSERT_EQ(window->ListView().GetGroups().size(), 1u);
  EXPECT_EQ(window->ListView().GetGroups()[0].name, u"Inks");
  EXPECT_EQ(window->ListView().GetSelected(), 2);
}

TEST_F(BrushWindow, DeletingEveryBrushRemovesTheListFile) {
  StartWith({Named(u"only")});
  // Deleting asks first; without a prepared reply the question would be cancelled and the brush
  // would stay.
  CAnswers answers({MsgResult::Ok});
  window->DeleteCurrentBrush();
  EXPECT_TRUE(window->Brushes().empty());
  EXPECT_EQ(Control().GetBrushInfo(), &Control().GetBrush());
  window->SaveBrushList();
  // No empty list is written. With the file gone, the next start builds the factory set again.
  EXPECT_FALSE(fs::exists(fs::path(WideToUtf8(BrushXml()))));
}

TEST_F(BrushWindow, DeletingAsksAndSelectsTheBrushThatTakesThePlace) {
  struct Case {
    int selected;
    MsgResult answer;
    std::vector<std::u16string> left;
    int newSelection;
  };
  // Deleting the last brush, 4, moves the selection to the new last one, 3. Deleting 2 keeps the
  // index, where brush "3" now stands. Cancelling changes nothing.
  const Case cases[] = {
      {4, MsgResult::Ok, {u"0", u"1", u"2", u"3"}, 3},
      {2, MsgResult::Ok, {u"0", u"1", u"3", u"4"}, 2},
      {2, MsgResult::Cancel, {u"0", u"1", u"2", u"3", u"4"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    StartWith({Named(u"0"), Named(u"1"), Named(u"2"), Named(u"3"), Named(u"4")}, {}, c.selected);
    window->SelectCurrentBrush();
    CAnswers answers({c.answer});
    window->DeleteCurrentBrush();
    ASSERT_EQ(answers.texts.size(), 1u);
    // The question ends with the brush's name, here one digit made from the index: '0' + 4 is "4".
    EXPECT_EQ(answers.texts[0], u"ブラシを削除しますか？\n\n" + std::u16string(1, u'0' + c.selected));
    EXPECT_EQ(Names(), c.left);
    EXPECT_EQ(window->ListView().GetSelected(), c.newSelection);
    // Deleting shifts the elements behind the gap, so the painting brush must point at the element
    // now at the selected index.
    EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[static_cast<std::size_t>(c.newSelection)]);
    delete window;
    QApplication::processEvents();
  }
}

TEST_F(BrushWindow, ACopyIsNamedOnceAndBecomesThePaintingBrush) {
  struct Case {
    int language;
    const char16_t* name;
    const char16_t* copy;
  };
  // In the second case the name already ends in the copy suffix, and it is not added again.
  for (const Case& c : {Case{0, u"ペン", u"ペンのコピー"}, Case{0, u"ペンのコピー", u"ペンのコピー"},
                        Case{1, u"Pen", u"Copy of Pen"}}) {
    SCOPED_TRACE(WideToUtf8(c.name));
    SetUiLanguage(c.language);
    CBrushInfo source = Named(c.name, 0);
    // Both sizes are set to a value of the test's own, so a copy made from defaults would not
    // match.
    source.size = source.baseSize = 33.0;
    StartWith({source}, {{true, u"G"}});
    window->CopyCurrentBrush();
    ASSERT_EQ(window->Brushes().size(), 2u);
    EXPECT_EQ(window->Brushes()[1].name, c.copy);
    EXPECT_EQ(window->Brushes()[1].size, 33.0);
    EXPECT_EQ(window->Brushes()[1].group, 0);
    EXPECT_EQ(window->ListView().GetSelected(), 1);
    // Growing the vector may move its elements, so the painting brush has to be set after the copy
    // is in place.
    EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[1]);
    delete window;
    QApplication::processEvents();
  }
}

TEST_F(BrushWindow, AddingThroughTheDesignDialogAppendsAnUngroupedBrushAndCancelAddsNothing) {
  StartWith({Named(u"a", 0), Named(u"b")}, {{true, u"G"}}, 0);
  window->SelectCurrentBrush();
  // The cancelled pass comes first; the count of 3 at the end, two brushes and one added, shows
  // that it added nothing.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    QString shown;
    QTimer::singleShot(0, [&] {
      // The cast is to the base dialog class, and the object name checked below tells which dialog
      // it was.
      auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = dialog->objectName();
      dialog->CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
    });
    // Given group 0 on purpose, so the -1 found later must have been set while adding.
    CBrushInfo designed = Named(u"designed", 0);
    EXPECT_EQ(window->AddBrushWithDialog(designed), ok);
    QApplication::processEvents();
    EXPECT_EQ(shown, QStringLiteral("TFormBrushDesign"));
  }
  ASSERT_EQ(window->Brushes().size(), 3u);
  EXPECT_EQ(window->Brushes()[2].group, -1) << "a new brush belongs to no group";
  EXPECT_EQ(window->ListView().GetSelected(), 2);
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[2]);
  EXPECT_EQ(window->Brushes()[2].GetMaterial(), &window->StrokeMaterial());
}

TEST_F(BrushWindow, MovingAGroupTakesItsBrushesAlong) {
  // Groups A, B, C; brushes in A, B, B, C and none.
  StartWith({Named(u"a", 0), Named(u"b1", 1), Named(u"b2", 1), Named(u"c", 2), Named(u"n")},
            {{true, u"A"}, {true, u"B"}, {true, u"C"}});
  // Rows: A, a, B, b1, b2, C, c, n; B's header is row 2.
  RightClickRow(2);
  EXPECT_EQ(window->GetPopupGroup(), 1);
  EXPECT_TRUE(window->UpperGroupItem->isEnabled());
  EXPECT_TRUE(window->LowerGroupItem->isEnabled());
  EXPECT_FALSE(window->DeleteGroupItem->isEnabled()) << "B holds brushes";
  // The two groups change places and the brushes' group numbers follow: 0 becomes 1, 1 becomes 0,
  // while 2 and -1 stay.
  window->UpperGroupItem->trigger();
  const std::vector<CBrushListGroup>& groups = window->ListView().GetGroups();
  EXPECT_EQ(groups[0].name, u"B");
  EXPECT_EQ(groups[1].name, u"A");
  EXPECT_EQ(groups[2].name, u"C");
  EXPECT_EQ(Groups(), (std::vector<int>{1, 0, 0, 2, -1}));
  // It stays as an index: 1 now means A, no longer B.
  EXPECT_EQ(window->GetPopupGroup(), 1) << "the popup group stays";

  // Down from the last group does nothing.
  RightClickRow(7);  // rows now: B, b1, b2, A, a, C, c, n: row 5 is C; row 7 is a brush.
  // A brush row gives no popup group, and the group commands are then disabled.
  EXPECT_EQ(window->GetPopupGroup(), -1);
  for (QAction* item :
       {window->RenameGroupItem, window->DeleteGroupItem, window->UpperGroupItem, window->LowerGroupItem})
    EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
  RightClickRow(5);
  EXPECT_EQ(window->GetPopupGroup(), 2);
  EXPECT_FALSE(window->LowerGroupItem->isEnabled());
  window->MoveGroup(3, -1, +1);
  EXPECT_EQ(Groups(), (std::vector<int>{1, 0, 0, 2, -1}));
}

TEST_F(BrushWindow, DeletingAnEmptyGroupMovesTheLaterGroupsBrushesDown) {
  StartWith({Named(u"x", 1), Named(u"y", 2), Named(u"n")}, {{true, u"E"}, {true, u"F"}, {true, u"G"}});
  RightClickRow(0);
  // Group E has no brushes, which is what allows it to be deleted.
  ASSERT_TRUE(window->DeleteGroupItem->isEnabled());
  window->DeleteGroupItem->trigger();
  // Group numbers above the deleted 0 go down by one, 1 to 0 and 2 to 1; the ungrouped -1 must not
  // be touched.
  EXPECT_EQ(Groups(), (std::vector<int>{0, 1, -1}));
  ASSERT_EQ(window->ListView().GetGroups().size(), 2u);
  EXPECT_EQ(window->ListView().GetGroups()[0].name, u"F");
}

TEST_F(BrushWindow, RenamingAGroupTakesTheTextAsItIsAndCancelKeepsTheName) {
  StartWith({Named(u"x")}, {{true, u"Old"}});
  RightClickRow(0);
  // The spaces are part of the test: the name is stored without trimming.
  const QString name = QStringLiteral("  New ");
  AnsweringName(&name, [&] { window->RenameGroupItem->trigger(); });
  EXPECT_EQ(shownName, QStringLiteral("Old"));
  EXPECT_EQ(window->ListView().GetGroups()[0].name, u"  New ");
  // The popup group is still the one set by the right click, so the command works on the same
  // group again.
  AnsweringName(nullptr, [&] { window->RenameGroupItem->trigger(); });
  EXPECT_EQ(window->ListView().GetGroups()[0].name, u"  New ");
  AnsweringName(nullptr, [&] { window->AddGroup(); });
  EXPECT_EQ(window->ListView().GetGroups().size(), 1u) << "a cancelled add adds nothing";
}

TEST_F(BrushWindow, ThePageFollowsTheToolAndTheBrushPageKeepsItsScroll) {
  // Forty rows are far more than a dock 300 pixels high can show, which the scroll bar needs to be
  // enabled.
  std::vector<CBrushInfo> many(40, Named(u"b"));
  StartWith(many);
  ChooseTool(0);
  ASSERT_EQ(window->GetPage(), TFormBrush::kBrushPage);
  ASSERT_TRUE(window->ScrollBarY->isEnabled());
  window->ScrollBarY->setValue(100);

  ChooseTool(0, 2);  // the stamp
  EXPECT_EQ(window->GetPage(), TFormBrush::kPatternPage);
  EXPECT_FALSE(window->PageBrush->isVisible());
  EXPECT_FALSE(window->MainMenuBrush->isVisible()) << "the brush menus go with their page";
  EXPECT_EQ(window->windowTitle(), QStringLiteral("パターン"));

  ChooseTool(7);  // the hand keeps the page
  EXPECT_EQ(window->GetPage(), TFormBrush::kPatternPage);

  ChooseTool(0);
  EXPECT_EQ(window->GetPage(), TFormBrush::kBrushPage);
  // The offset set before the page was hidden is back, so neither hiding nor showing the page
  // resets it.
  EXPECT_EQ(window->ScrollBarY->value(), 100);
  EXPECT_TRUE(window->PanelBrush->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ブラシ"));

  // Tool kind 5 shows the pattern page unless this mode is on.
  host.System().SetSelectPenMode(true);
  ChooseTool(5);
  EXPECT_EQ(window->GetPage(), TFormBrush::kBrushPage) << "select-pen mode keeps the brush page";
  host.System().SetSelectPenMode(false);
  // Chosen again after the mode is switched off, so that the window works out its page anew.
  ChooseTool(5);
  EXPECT_EQ(window->GetPage(), TFormBrush::kPatternPage);
}

// The sample stroke is drawn again only where the preview takes a new size; a taller window leaves
// it as drawn, and a wider one draws it at its new width, never leaving it blank.
TEST_F(BrushWindow, ResizingTheWindowKeepsTheSampleStrokeAtThePreviewsSize) {
  StartWith({Named(u"a")});
  QApplication::processEvents();
  // Counts the pixels that are not white, leaving out the outermost line on each side so that the
  // edge does not count.
  const auto inked = [](const CImage32& image) {
    int count = 0;
    for (int y = 1; y + 1 < image.GetHeight(); ++y) {
      for (int x = 1; x + 1 < image.GetWidth(); ++x) count += image.GetPixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
    }
    return count;
  };
  // A reference to the view's image, so the counts below see each redraw; the old width is copied
  // out because it will change.
  const CImage32& preview = window->ListView().GetPreviewImage();
  const int drawn = inked(preview);
  ASSERT_GT(drawn, 0);
  const int previewWidth = preview.GetWidth();

  // Only the height grows, so the preview keeps its width and must show exactly as many inked
  // pixels as before.
  window->Dock().resize(window->Dock().width(), window->Dock().height() + 80);
  QApplication::processEvents();
  EXPECT_EQ(preview.GetWidth(), previewWidth);
  EXPECT_EQ(inked(preview), drawn);

  // Now the width grows, and the preview has to follow its paint box and hold a stroke again.
  window->Dock().resize(window->Dock().width() + 60, window->Dock().height());
  QApplication::processEvents();
  EXPECT_EQ(preview.GetWidth(), window->PaintBoxBrush->width());
  EXPECT_GT(preview.GetWidth(), previewWidth);
  EXPECT_GT(inked(preview), 0);
}

// A window off the screen draws its sample stroke when it is shown again, with the brush as it is then.
TEST_F(BrushWindow, AClosedWindowShowsTheChangedBrushsSampleWhenOpened) {
  StartWith({Named(u"a")});
  // The stroke's ink, apart from the checkerboard behind it.
  const auto inked = [](const CImage32& image) {
    int count = 0;
    for (int y = 1; y + 1 < image.GetHeight(); ++y) {
      for (int x = 1; x + 1 < image.GetWidth(); ++x) {
        const std::uint32_t c = image.GetPixel(x, y);
        // Counts a pixel only if red, green and blue are all below 64, so light checker squares
        // are left out and dark ink remains.
        count += ((c >> 16) & 0xFFu) < 64 && ((c >> 8) & 0xFFu) < 64 && (c & 0xFFu) < 64 ? 1 : 0;
      }
    }
    return count;
  };
  const CImage32& preview = window->ListView().GetPreviewImage();
  const int thin = inked(preview);
  ASSERT_GT(thin, 0);

  // The brush is changed and the refresh sent while the window is hidden, so the new sample can
  // only show after SetShown(true).
  window->SetShown(false);
  QApplication::processEvents();
  window->Brushes()[0].size = 3.0;
  window->UpdateFromMask(Refresh::BrushWindow);
  window->SetShown(true);
  QApplication::processEvents();
  EXPECT_TRUE(window->ListView().IsPreviewDrawn());
  const int thinner = inked(preview);
  EXPECT_GT(thinner, 0);
  // Less than half the ink must remain, which a sample left from the old size would not meet.
  EXPECT_LT(thinner * 2, thin);
}

TEST_F(BrushWindow, HidingThePreviewGivesTheListTheWholeHeight) {
  StartWith({Named(u"a")});
  const int withPreview = window->PaintBoxList->height();
  window->ViewBrushPreviewItem->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(window->BrushPreviewShown());
  EXPECT_FALSE(window->PanelBrush->isVisible());
  EXPECT_GT(window->PaintBoxList->height(), withPreview);
  // The view's own height must follow the paint box, or the added space would not belong to the
  // list.
  EXPECT_EQ(window->ListView().GetHeight(), window->PaintBoxList->height());
  EXPECT_FALSE(window->ListView().IsPreviewEnabled());

  CConfigFile config;
  window->SaveSettings(config);
  // Starts as true, so the false found below must have been read from the settings.
  bool stored = true;
  EXPECT_TRUE(config.GetBool("BrushWindow", "BrushPreview", stored));
  EXPECT_FALSE(stored);
}

TEST_F(BrushWindow, SettingsWithoutLeftTakeTheDefaultPlaceAndIgnoreTheRest) {
  StartWith({Named(u"a")});
  CConfigFile config;
  config.SetBool("BrushWindow", "BrushPreview", false);
  config.SetBool("BrushWindow", "Visible", false);
  // "Left" decides whether stored settings count: without it the two false values above are passed
  // over, and once it is set the same values apply.
  window->LoadSettings(config);
  EXPECT_TRUE(window->BrushPreviewShown());
  EXPECT_TRUE(window->RememberedVisible());

  config.SetInt("BrushWindow", "Left", 10);
  window->LoadSettings(config);
  EXPECT_FALSE(window->BrushPreviewShown());
  EXPECT_FALSE(window->RememberedVisible());
}

TEST_F(BrushWindow, TheBrushMenuEnablesWhatTheSelectionAllows) {
  StartWith({Named(u"a"), Named(u"b")}, {}, 0);
  // Sets the items' enabled states from the current selection, so it is called again after the
  // selection changes.
  window->BrushItemClick();
  EXPECT_TRUE(window->BrushDeleteItem->isEnabled());
  EXPECT_TRUE(window->BrushCopyItem->isEnabled());
  // The first brush has none before it, and stepping does not wrap round to the last.
  EXPECT_FALSE(window->BrushPrevItem->isEnabled());
  EXPECT_TRUE(window->BrushNextItem->isEnabled());
  window->ListView().Select(-1);
  window->BrushItemClick();
  EXPECT_FALSE(window->BrushDeleteItem->isEnabled());
  EXPECT_FALSE(window->BrushCopyItem->isEnabled());
  EXPECT_FALSE(window->BrushPropertyItem->isEnabled());
  EXPECT_TRUE(window->BrushNextItem->isEnabled()) << "without a selection next starts at the top";

  // The steps are the main window's commands.
  window->BrushNextItem->trigger();
  // The item passes a command name to the host and leaves the step to it; the test host records
  // the name.
  EXPECT_EQ(host.commands.back(), "ActionBrushNext");
}

TEST_F(BrushWindow, AClickInTheListSelectsAndPaintsWithTheBrush) {
  StartWith({Named(u"a"), Named(u"b"), Named(u"c")}, {}, 0);
  window->SelectCurrentBrush();
  const int y = 2 * CMangaBrushListView::GetRowHeight() + 5;
  // The panel's handlers are called directly, so no real mouse events or focus are needed.
  CImagePanel::THandlers& list = window->PaintBoxList->Handlers();
  list.mouseMove(ShiftState{}, 5, y);
  list.mouseDown(MouseButton::Left, ShiftState{}, 5, y);
  list.mouseUp(MouseButton::Left, ShiftState{}, 5, y);
  EXPECT_EQ(window->ListView().GetSelected(), 2);
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[2]);

  // A drag that reorders re-points the tool state at the brush's new place.
  list.mouseDown(MouseButton::Left, ShiftState{}, 5, y);
  // Moves from row 2 up into row 0, more than enough vertical travel to turn the press into a
  // drag.
  list.mouseMove(ShiftState{}, 5, 5);
  list.mouseUp(MouseButton::Left, ShiftState{}, 5, 5);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"c", u"a", u"b"}));
  // After the drop c is at index 0 and b at index 2, so a pointer left on the old element would
  // paint with b.
  EXPECT_EQ(Control().GetBrushInfo(), &window->Brushes()[0]);
}

}  // namespace
}  // namespace zenk
