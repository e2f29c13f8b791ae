// The text dialog and the commands around it on the offscreen platform: the deferred preview and the
// input method, the mapping into text blocks, the recent fonts, and adding and editing text objects
// and text layers with Cancel and undo giving back exactly what was there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/lang/caption_table.h"
#include "core/lang/ui_language.h"
#include "core/raster/geom/units.h"
#include "platform/caption_applier.h"
#include "platform/qt_font_host.h"
#include "support/caption_check.h"
#include "support/panel_host.h"
#include "support/text_layer.h"
#include "ui/app/modal_answers.h"
#include "ui/vector/object_commands.h"
#include "ui/vector/object_dialog_parts.h"
#include "ui/vector/text_win.h"

namespace zenk {
namespace {

// The two names differ by the leading "@", which marks the vertical form of the same face. Several
// tests look both up in the dialog's font list, so they need this font present where the tests
// run.
constexpr const char16_t* kFace = u"Noto Sans CJK JP";
constexpr const char16_t* kVerticalFace = u"@Noto Sans CJK JP";

// Each test gets its own host, one active vector layer and a clock that stands still until the
// test moves it. The dialog comes from the host's forms, so a control set through dialog() is the
// one a command under test reads.
class TextDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The glyph source goes in first because AddText and the previews render text through it.
    glyphs_ = InstallQtGlyphs();
    std::int32_t index = 0;
    engine().AddVectorLayer(&index, false);
    engine().SetActiveLayer(index);
    // The lambda reads now_ at each call, so adding to now_ moves the dialog's time and no test
    // has to sleep.
    dialog().SetClock([this] { return now_; });
    dialog().FillFontList();
  }
  // Runs while host_ is still alive, since the fixture's members are destroyed after TearDown.
  void TearDown() override { glyphs_.reset(); }

  CMangaEngine& engine() { return *host_.ActiveEngine(); }
  CMangaLayer& layer() { return *engine().GetActiveLayer(); }
  CMangaUndo& undo() { return *host_.ActiveUndo(); }
  TFormObjectText& dialog() { return host_.Forms().Get<TFormObjectText>(static_cast<IPanelHost&>(host_)); }

  // Adds a rendered text object with a 40 pixel face, names it after its first line and makes it
  // the active object. The block is filled before RenderText so that the picture matches the
  // words. The returned reference points into the layer's list, so tests fetch the object again by
  // index after an undo.
  CMangaVector& AddText(std::int32_t x, std::int32_t y, std::initializer_list<const char16_t*> lines) {
    std::int32_t at = 0;
    CMangaVector* object = layer().GetVectors().Add(&at);
    object->SetEngine(&engine());
    // Reading begin() of an empty list would be undefined, hence the fallback to an empty name.
    object->SetText(lines.size() ? *lines.begin() : u"");
    object->SetAA(true);
    CTextBalloon& block = object->GetBalloon();
    block.SetFont(kFace, 128);
    block.SetUnit(1);
    block.SetSize(40);
    for (const char16_t* line : lines) block.AddLine(line);
    object->RenderText(block);
    object->SetPosition(x, y);
    layer().GetVectors().SetActive(at);
    return *object;
  }

  /// Answers the next modal showing of the dialog: `act` as the user, then OK or Cancel.
  void Answer(std::function<void()> act, bool ok) {
    // A command blocks while its dialog is shown, so the answer has to be queued before the
    // command is called. The zero timer fires once the modal event loop runs. A failed ASSERT
    // inside `act` returns from `act` alone, so CloseWith still runs and the test cannot hang
    // there.
    QTimer::singleShot(0, &dialog(), [this, act = std::move(act), ok] {
      act();
      dialog().CloseWith(ok ? ModalResult::Ok : ModalResult::Cancel);
    });
  }
  // setPlainText leaves the cursor at the start. Moving it to the end makes a later input method
  // commit append to the text instead of going in front of it.
  void Type(const QString& text) {
    dialog().Memo->setPlainText(text);
    dialog().Memo->moveCursor(QTextCursor::End);
  }
  /// Lets the clock run past the preview delay and the timer tick.
  void LetPreviewRun() {
    // The extra millisecond matters because the delay must be exceeded, not just reached: from
    // 1000 the clock goes to 1501, which is 501 ms after an edit made at 1000.
    now_ += TFormObjectText::kPreviewDelay + 1;
    dialog().TimerTimer();
  }

  // Flattens the picture row by row for an exact comparison. The size is not part of the result,
  // so the rectangle is checked separately where it matters.
  static std::vector<std::uint32_t> Pixels(const CMangaVector& object) {
    std::vector<std::uint32_t> out;
    const CImageTile32& tiles = object.GetTile32();
    for (std::int32_t y = 0; y < tiles.GetHeight(); ++y) {
      for (std::int32_t x = 0; x < tiles.GetWidth(); ++x) out.push_back(tiles.GetPixel(x, y));
    }
    return out;
  }

  std::unique_ptr<CQtGlyphs> glyphs_;
  CTestPanelHost host_;
  std::uint32_t now_ = 1000;
};

TEST_F(TextDialogTest, CaptionsFindTheirControlsInEveryLanguage) {
  const auto rows = FindCaptionRows("TFormObjectText");
  // Without this check an empty caption table would let the next expectation pass with nothing
  // compared.
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(frelin_test::MissingCaptionTargets(dialog(), rows).isEmpty());
  EXPECT_EQ(dialog().ComboBoxAlign->count(), 3);
}

TEST_F(TextDialogTest, TypingPreviewsOnlyHalfASecondAfterTheLastEditAndNeverWhileComposing) {
  CMangaVector& object = AddText(10, 10, {u"before"});
  dialog().LoadFromObject(object);
  dialog().SetMemoShown(true);
  Type(QStringLiteral("after"));
  ASSERT_TRUE(dialog().PreviewPending);
  // The edit was made at 1000 and the clock now reads 1500, the last moment at which the preview
  // must still wait.
  now_ += TFormObjectText::kPreviewDelay;
  dialog().TimerTimer();
  EXPECT_EQ(object.GetBalloon().GetLine(0), u"before") << "exactly 500 ms is not yet past the delay";

  // Composing holds the preview back however long it takes, and the commit starts the delay again.
  QInputMethodEvent compose(QStringLiteral("にほ"), {});
  // sendEvent delivers the event before it returns, so the composing state can be read on the next
  // line. The event carries preedit text, which is shown in the memo but is not yet part of its
  // document.
  QApplication::sendEvent(dialog().Memo, &compose);
  EXPECT_TRUE(dialog().IsComposing());
  // Two runs take the clock from 1500 to 2502, far past the delay, so composing is the one thing
  // left that can hold the preview back.
  LetPreviewRun();
  LetPreviewRun();
  EXPECT_EQ(object.GetBalloon().GetLine(0), u"before");
  QInputMethodEvent commit;
  // A commit string with no preedit text ends the composition. It goes in at the cursor that Type
  // left at the end, which gives "after" followed by the committed word.
  commit.setCommitString(QStringLiteral("日本"));
  QApplication::sendEvent(dialog().Memo, &commit);
  EXPECT_FALSE(dialog().IsComposing());
  LetPreviewRun();
  EXPECT_EQ(object.GetBalloon().GetLine(0), u"after日本");
  // The preview renames the object after its text as well as redrawing it.
  EXPECT_EQ(object.GetName(), u"after日本");
  EXPECT_FALSE(dialog().PreviewPending);

  // With the preview box cleared nothing reaches the document until OK.
  dialog().CheckBoxPreview->setChecked(false);
  Type(QStringLiteral("later"));
  LetPreviewRun();
  EXPECT_EQ(object.GetBalloon().GetLine(0), u"after日本");
}

TEST_F(TextDialogTest, OkWaitsForTextUnlessTheMemoIsHidden) {
  dialog().SetMemoShown(true);
  // Line breaks alone do not count as text. One letter on the second line does, even though the
  // first line is still empty.
  Type(QStringLiteral("\n\n"));
  // The state of the OK button is refreshed by the timer, so each change here needs a tick before
  // the button is checked.
  dialog().TimerTimer();
  EXPECT_FALSE(dialog().BitBtnOk->isEnabled());
  Type(QStringLiteral("\nx"));
  dialog().TimerTimer();
  EXPECT_TRUE(dialog().BitBtnOk->isEnabled());
  // Hiding the memo also empties it, yet OK stays enabled, because a dialog without a memo changes
  // the style and leaves the words alone.
  dialog().SetMemoShown(false);
  dialog().TimerTimer();
  EXPECT_TRUE(dialog().BitBtnOk->isEnabled());
  EXPECT_TRUE(dialog().Memo->document()->isEmpty());
}

TEST_F(TextDialogTest, ApplyingMapsEveryControlAndABadNumberKeepsItAndTheNumbersAfterIt) {
  CMangaVector& object = AddText(0, 0, {u"one"});
  CTextBalloon& block = object.GetBalloon();
  // Going to radians and back can land a hair below 45, which is why the field has to round.
  block.SetRotation(DegToRad(45));
  block.SetCharMargin(1.5);
  block.SetLineMargin(2.25);
  dialog().LoadFromObject(object);
  EXPECT_EQ(dialog().EditRot->text(), QStringLiteral("45")) << "rounded, not truncated to 44";
  EXPECT_EQ(dialog().ComboBoxCharMargin->currentText(), QStringLiteral("1.5"));
  EXPECT_EQ(dialog().ComboBoxLineMargin->currentText(), QStringLiteral("2.25"));
  EXPECT_FALSE(dialog().CheckBoxEdge->isChecked());
  // The width field holds 1 even while the edge is off, so ticking the box below is enough to give
  // an edge of one pixel.
  EXPECT_EQ(dialog().EditEdge->text(), QStringLiteral("1"));

  dialog().CheckBoxBold->setChecked(true);
  dialog().CheckBoxEdge->setChecked(true);
  dialog().ComboBoxSize->setCurrentText(QStringLiteral("12.5"));
  // Number fields are applied in order and stop at the first that does not parse. The size of 12.5
  // comes before this one and is stored. The character margin keeps 1.5, and the line margin keeps
  // 2.25 although its "7" is valid. Bold, alignment and colour are not parsed as numbers and still
  // go through.
  dialog().ComboBoxCharMargin->setCurrentText(QStringLiteral("wide"));
  dialog().ComboBoxLineMargin->setCurrentText(QStringLiteral("7"));
  dialog().ComboBoxAlign->setCurrentIndex(2);
  dialog().TextColor = 0xff112233u;
  // The second argument says whether the memo's lines are written too; false applies the style
  // alone.
  dialog().ApplyToObject(object, false);
  EXPECT_TRUE(block.GetBold());
  EXPECT_EQ(block.GetEdgePixel(), 1);
  EXPECT_EQ(block.GetSize(), 12.5);
  EXPECT_EQ(block.GetCharMargin(), 1.5);
  EXPECT_EQ(block.GetLineMargin(), 2.25) << "after the bad field";
  EXPECT_EQ(block.GetAlign(), 2);
  EXPECT_EQ(object.GetColor(), 0xff112233u);
  EXPECT_NEAR(RadToDeg(block.GetRotation()), 45.0, 1e-9);
  EXPECT_EQ(block.GetLine(0), u"one") << "without lines the words stay";

  // With lines but an empty memo nothing at all is written, not even the style.
  dialog().Memo->clear();
  dialog().CheckBoxBold->setChecked(false);
  // Bold was just cleared in the dialog, so a block that is still bold shows that the call stopped
  // before writing anything.
  dialog().ApplyToObject(object, true);
  EXPECT_TRUE(block.GetBold());
  EXPECT_EQ(block.GetLine(0), u"one");
}

TEST_F(TextDialogTest, UpDownsKeepTheirBoundsAndTheSizeCheckWarnsAbove512Pixels) {
  // From 0.7 one step down lands on the lower bound of 0.5, and a second step stays there.
  dialog().ComboBoxSize->setCurrentText(QStringLiteral("0.7"));
  dialog().UpDownSize->Down()->click();
  EXPECT_EQ(dialog().ComboBoxSize->currentText(), QStringLiteral("0.5"));
  dialog().UpDownSize->Down()->click();
  EXPECT_EQ(dialog().ComboBoxSize->currentText(), QStringLiteral("0.5"));
  // The character margin may go below zero, unlike the size: one step down from 0 gives -0.5.
  dialog().ComboBoxCharMargin->setCurrentText(QStringLiteral("0"));
  dialog().UpDownCM->Down()->click();
  EXPECT_EQ(dialog().ComboBoxCharMargin->currentText(), QStringLiteral("-0.5"));
  // Text that is not a number is left as typed; the step does not replace it with a default.
  dialog().ComboBoxSize->setCurrentText(QStringLiteral("big"));
  dialog().UpDownSize->Up()->click();
  EXPECT_EQ(dialog().ComboBoxSize->currentText(), QStringLiteral("big"));

  engine().SetDpi(600);
  dialog().ComboBoxUnit->setCurrentIndex(0);
  // Unit 0 is converted through the resolution. With 72 points to the inch at 600 dpi, 62 gives
  // about 516.7 pixels and 61 about 508.3, one on each side of 512. The 600 is already in pixels
  // and is compared directly.
  for (const auto& [size, warned] : {std::pair{"62", true}, {"61", false}, {"600", true}}) {
    SCOPED_TRACE(size);
    // The label is a C string, so it is wrapped in std::string; comparing the pointers would
    // compare addresses.
    dialog().ComboBoxUnit->setCurrentIndex(std::string(size) == "600" ? 1 : 0);
    dialog().ComboBoxSize->setCurrentText(QString::fromLatin1(size));
    dialog().CheckSize();
    EXPECT_EQ(dialog().StatusBar->currentMessage().isEmpty(), !warned);
  }
}

TEST_F(TextDialogTest, AnAtFaceTurnsVerticalWritingOnAndRecentFontsOfferOnlyTheOthers) {
  std::int32_t vertical = -1;
  ASSERT_TRUE(dialog().Fonts().FindFont(kVerticalFace, vertical));
  // Setting the index from code does not emit the combo box's activated signal, so the test calls
  // DetectVertical itself.
  dialog().ComboBoxFont->setCurrentIndex(vertical);
  dialog().DetectVertical();
  EXPECT_TRUE(dialog().CheckBoxColumn->isChecked());
  TRecentFonts& recent = dialog().RecentFonts();
  // This is a reference to the dialog's own list. Slot 1 stays empty between two filled ones, so
  // the menu must hide that single item and keep the later one in its place.
  recent = {};
  EXPECT_FALSE(HasRecentFont(recent));
  recent[0] = kVerticalFace;
  recent[2] = kFace;
  dialog().PrepareRecentFontMenu();
  EXPECT_TRUE(dialog().RecentFontItems[0]->isVisible());
  EXPECT_FALSE(dialog().RecentFontItems[0]->isEnabled()) << "the face in use";
  EXPECT_FALSE(dialog().RecentFontItems[1]->isVisible());
  EXPECT_TRUE(dialog().RecentFontItems[2]->isEnabled());
  // Picking the plain face from the menu must also turn off the column box that the "@" face had
  // switched on.
  dialog().RecentFontItems[2]->trigger();
  EXPECT_EQ(dialog().ComboBoxFont->currentText(), QString::fromStdU16String(kFace));
  EXPECT_FALSE(dialog().CheckBoxColumn->isChecked());
}

TEST_F(TextDialogTest, ColumnTakesTheVerticalFormListedRightAfterItsFaceAndUntickingGoesBack) {
  std::int32_t face = -1;
  ASSERT_TRUE(dialog().Fonts().FindFont(kFace, face));
  EXPECT_EQ(dialog().ComboBoxFont->itemText(face + 1), QString::fromStdU16String(kVerticalFace))
      << "the vertical form follows its own face";
  dialog().show();
  dialog().ComboBoxFont->setCurrentIndex(face);
  // Emitted by hand because setCurrentIndex does not send it; this stands for the user picking the
  // face from the list.
  emit dialog().ComboBoxFont->activated(face);
  ASSERT_FALSE(dialog().CheckBoxColumn->isChecked());
  // A mouse click makes the box emit clicked as a user would, which setChecked does not do.
  QTest::mouseClick(dialog().CheckBoxColumn, Qt::LeftButton);
  EXPECT_TRUE(dialog().CheckBoxColumn->isChecked());
  EXPECT_EQ(dialog().ComboBoxFont->currentText(), QString::fromStdU16String(kVerticalFace));
  CMangaVector& object = AddText(0, 0, {u"縦"});
  dialog().ApplyToObject(object, false);
  EXPECT_EQ(object.GetBalloon().GetFont(), kVerticalFace) << "the vertical form is the face stored";
  EXPECT_TRUE(object.GetBalloon().GetColumn());
  QTest::mouseClick(dialog().CheckBoxColumn, Qt::LeftButton);
  EXPECT_FALSE(dialog().CheckBoxColumn->isChecked());
  EXPECT_EQ(dialog().ComboBoxFont->currentText(), QString::fromStdU16String(kFace));
  // A face without a vertical form keeps itself and still writes in columns.
  std::int32_t latin = -1;
  // Looks for the first face that is not a vertical form itself and has no "@" partner in the
  // list. The name is not fixed because it depends on the fonts installed; the assertion below
  // fails if there is none.
  for (std::int32_t i = 0; i < dialog().ComboBoxFont->count() && latin < 0; ++i) {
    const QString name = dialog().ComboBoxFont->itemText(i);
    if (!name.startsWith(QLatin1Char('@')) && dialog().ComboBoxFont->findText(QLatin1Char('@') + name) < 0)
      latin = i;
  }
  ASSERT_GE(latin, 0);
  dialog().ComboBoxFont->setCurrentIndex(latin);
  emit dialog().ComboBoxFont->activated(latin);
  QTest::mouseClick(dialog().CheckBoxColumn, Qt::LeftButton);
  EXPECT_TRUE(dialog().CheckBoxColumn->isChecked());
  // The same click that switched faces above must leave the selection alone here and tick just the
  // box.
  EXPECT_EQ(dialog().ComboBoxFont->currentIndex(), latin);
  dialog().hide();
}

TEST(RecentFonts, TheFaceComesFirstAndTheOthersKeepTheirOrder) {
  // The list holds ten names, and slots not given are empty strings. A new face pushes the tenth,
  // "j", off the end. When a face is listed twice, the entry at its last position is the one taken
  // out: in a, c, b, c, d that is slot 3, so a, c, b move down by one, the earlier c stays as a
  // duplicate and d does not move.
  const struct {
    const char* name;
    TRecentFonts before;
    std::u16string face;
    TRecentFonts after;
  } kCases[] = {
      {"new face",
       {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"},
       u"x",
       {u"x", u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"}},
      {"listed face", {u"a", u"b", u"c"}, u"c", {u"c", u"a", u"b"}},
      {"first already", {u"a", u"b"}, u"a", {u"a", u"b"}},
      {"twice listed, the last counts", {u"a", u"c", u"b", u"c", u"d"}, u"c", {u"c", u"a", u"c", u"b", u"d"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The push changes the list in place, and the cases are const, so each works on a copy.
    TRecentFonts fonts = c.before;
    PushRecentFontEntry(fonts, c.face);
    EXPECT_EQ(fonts, c.after);
  }
}

TEST_F(TextDialogTest, CancelAfterPreviewsGivesBackTheObjectExactlyAndOkIsOneStep) {
  CMangaVector& object = AddText(40, 50, {u"word"});
  // Taken before any dialog opens; both Cancel and undo are measured against this picture.
  const auto pixels = Pixels(object);
  const NRECT box = object.GetRect();
  Answer(
      [&] {
        Type(QStringLiteral("a much longer line"));
        dialog().CheckBoxBold->setChecked(true);
        LetPreviewRun();
        // Makes sure the preview really changed the object, since otherwise the comparison after
        // Cancel would prove nothing.
        ASSERT_NE(Pixels(object), pixels) << "the preview drew";
      },
      false);
  EditObjectPropertiesCommand(host_, nullptr, 0, -1, {});
  EXPECT_EQ(Pixels(object), pixels);
  EXPECT_EQ(object.GetRect(), box);
  EXPECT_EQ(object.GetBalloon().GetLine(0), u"word");
  EXPECT_FALSE(undo().CanUndo());

  Answer(
      [&] {
        Type(QStringLiteral("new"));
        LetPreviewRun();
      },
      true);
  EditObjectPropertiesCommand(host_, nullptr, 0, -1, {});
  // The preview already changed the object while the dialog was open, but the whole edit must
  // still add up to a single step.
  EXPECT_EQ(undo().GetDepth(), 1);
  EXPECT_EQ(undo().GetUndoTop()->caption, "Vector Property");
  EXPECT_EQ(layer().GetVectors().GetItem(0)->GetBalloon().GetLine(0), u"new");
  undo().ApplyEntry(0, engine(), nullptr, nullptr);
  // Fetched from the layer again, because applying a step may put another object in this place.
  const CMangaVector& back = *layer().GetVectors().GetItem(0);
  EXPECT_EQ(back.GetBalloon().GetLine(0), u"word") << "the step holds the object from before the preview";
  EXPECT_EQ(Pixels(back), pixels);
}

TEST_F(TextDialogTest, SeveralTextsRestyleAtOnceAndKeepTheirWords) {
  AddText(0, 0, {u"first"});
  AddText(100, 100, {u"second", u"line"});
  CMangaVectors& objects = layer().GetVectors();
  // Both objects are selected on purpose: AddText makes only the latest one active, and the
  // restyling of several texts depends on the selection.
  objects.SetSelected(0, true);
  objects.SetSelected(1, true);
  ASSERT_EQ(objects.CountSelected(), 2);
  Answer(
      [&] {
        // With several texts there is no single wording to show, so the memo is hidden and the
        // preview is off. OK then applies the style without touching the lines.
        EXPECT_TRUE(dialog().Memo->isHidden());
        EXPECT_FALSE(dialog().CheckBoxPreview->isChecked());
        dialog().CheckBoxItalic->setChecked(true);
      },
      true);
  EditObjectPropertiesCommand(host_, nullptr, 1, -1, {});
  EXPECT_TRUE(objects.GetItem(0)->GetBalloon().GetItalic());
  EXPECT_TRUE(objects.GetItem(1)->GetBalloon().GetItalic());
  EXPECT_EQ(objects.GetItem(0)->GetBalloon().GetLine(0), u"first");
  EXPECT_EQ(objects.GetItem(1)->GetBalloon().GetLineCount(), 2);
  EXPECT_EQ(undo().GetDepth(), 1);
  EXPECT_EQ(undo().GetUndoTop()->caption, "Vector Property");
  // One step covers both objects, so applying it once must take italic off each of them.
  undo().ApplyEntry(0, engine(), nullptr, nullptr);
  EXPECT_FALSE(layer().GetVectors().GetItem(0)->GetBalloon().GetItalic());
  EXPECT_FALSE(layer().GetVectors().GetItem(1)->GetBalloon().GetItalic());
}

TEST_F(TextDialogTest, AddingPreviewsInAStandInThatCancelTakesAwayAgain) {
  AddText(0, 0, {u"kept"});
  AddText(0, 200, {u"other"});
  // AddText left the second text active. Choosing the first means Cancel has to restore this exact
  // index, not merely the last remaining object.
  layer().GetVectors().SetActive(0);
  Answer(
      [&] {
        // Two texts plus the one being drafted. It is in the layer before anything is typed, and
        // the previews draw into it.
        EXPECT_EQ(layer().GetVectors().GetCount(), 3) << "the stand-in";
        Type(QStringLiteral("draft"));
        LetPreviewRun();
        EXPECT_EQ(layer().GetVectors().GetActive()->GetBalloon().GetLine(0), u"draft");
      },
      false);
  AddTextObjectCommand(host_, nullptr, 30, 40);
  CMangaVectors& objects = layer().GetVectors();
  ASSERT_EQ(objects.GetCount(), 2);
  EXPECT_EQ(objects.GetActiveIndex(), 0);
  EXPECT_EQ(objects.CountSelected(), 1);
  EXPECT_FALSE(undo().CanUndo());

  // The colours are set before the command runs, since the new text takes its colour from the fore
  // colour and its edge from the back colour.
  host_.GetControl().SetForeColor(0xff0000ffu);
  host_.GetControl().SetBackColor(0xff00ff00u);
  Answer(
      [&] {
        // The swatches show the colours the text and its edge will take.
        const auto middle = [](const CPictureBox* box) {
          // The centre pixel is sampled so that a frame around the swatch cannot affect the
          // result.
          const QImage image = box->pixmap().toImage();
          return image.pixel(image.width() / 2, image.height() / 2);
        };
        EXPECT_EQ(middle(dialog().PaintBoxColor), 0xff0000ffu);
        EXPECT_EQ(middle(dialog().PaintBoxEdge), 0xff00ff00u);
        Type(QStringLiteral("縦書き\n二行目"));
      },
      true);
  AddTextObjectCommand(host_, nullptr, 30, 40);
  ASSERT_EQ(objects.GetCount(), 3);
  const CMangaVector& added = *objects.GetActive();
  // The name is the first line alone, while the block keeps both lines.
  EXPECT_EQ(added.GetName(), u"縦書き");
  EXPECT_EQ(added.GetBalloon().GetLineCount(), 2);
  EXPECT_EQ(added.GetLeft(), 30);
  EXPECT_EQ(added.GetTop(), 40);
  EXPECT_EQ(added.GetColor(), 0xff0000ffu);
  // The cancelled attempt above left nothing behind, so this is the first step on the stack.
  EXPECT_EQ(undo().GetDepth(), 1);
  EXPECT_EQ(undo().GetUndoTop()->caption, "Vector (Add Text)");
  // OK also moves the chosen face to the front of the recent list.
  EXPECT_EQ(dialog().RecentFonts()[0], dialog().ComboBoxFont->currentText().toStdU16String());
  undo().ApplyEntry(0, engine(), nullptr, nullptr);
  EXPECT_EQ(layer().GetVectors().GetCount(), 2);
}

TEST_F(TextDialogTest, ATextLayerComesBackWholeOnCancelAndOkIsOneEditTextStep) {
  CTextBalloon block;
  block.SetFont(kFace, 128);
  block.SetUnit(1);
  block.SetSize(30);
  block.AddLine(u"layer");
  std::int32_t index = -1;
  CMangaLayer* text = AddTextLayer(engine(), &index, false, block);
  ASSERT_NE(text, nullptr);
  // Rendered once up front so that the layer has a real width, which the test then uses to see
  // whether the preview or Cancel took effect.
  text->RenderTextBalloon(text->GetTextBalloon());
  const std::int32_t width = text->GetWidth();
  Answer(
      [&] {
        Type(QStringLiteral("a longer layer text"));
        LetPreviewRun();
        EXPECT_NE(engine().GetLayerAt(index)->GetWidth(), width);
      },
      false);
  // The result is true even though the dialog is cancelled. It tells whether the layer could be
  // edited as text, not whether anything changed.
  EXPECT_TRUE(EditTextLayerCommand(host_, nullptr, index));
  EXPECT_EQ(engine().GetLayerAt(index)->GetWidth(), width);
  EXPECT_EQ(engine().GetLayerAt(index)->GetTextBalloon().GetLine(0), u"layer");
  EXPECT_FALSE(undo().CanUndo());

  // No preview runs here, so OK by itself must write the text and rename the layer after it.
  Answer([&] { Type(QStringLiteral("renamed")); }, true);
  EditTextLayerCommand(host_, nullptr, index);
  EXPECT_EQ(engine().GetLayerAt(index)->GetName(), u"renamed");
  EXPECT_EQ(undo().GetDepth(), 1);
  EXPECT_EQ(undo().GetUndoTop()->caption, "Edit Text");
  undo().ApplyEntry(0, engine(), nullptr, nullptr);
  EXPECT_EQ(engine().GetLayerAt(index)->GetTextBalloon().GetLine(0), u"layer");
  // No answer is queued for this call, so it has to return before it opens the dialog.
  EXPECT_FALSE(EditTextLayerCommand(host_, nullptr, 0)) << "a vector layer";
}

// The text tool asks the document window for its dialogs; this one only records what was asked.
class CRecordedDialogs final : public ITextToolDialogs {
 public:
  // Keeps the canvas point as passed, so the test can check that the tool turned the screen
  // position back into the right one.
  bool AddTextObject(std::int32_t x, std::int32_t y) override {
    added.emplace_back(x, y);
    return true;
  }
  bool EditTextObject(std::int32_t index) override {
    editedObjects.push_back(index);
    return true;
  }
  bool EditTextLayer(std::int32_t index) override {
    editedLayers.push_back(index);
    return true;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> added;
  std::vector<std::int32_t> editedObjects;
  std::vector<std::int32_t> editedLayers;
};

TEST_F(TextDialogTest, TheTextToolAddsBesideTextsAndADoubleClickEditsTheOneUnderThePointer) {
  AddText(100, 100, {u"hit"});
  CRecordedDialogs dialogs;
  CMangaEvent& input = *host_.ActiveInput();
  input.SetTextDialogs(&dialogs);
  host_.ToolState().SelectText();
  IViewWindow& window = host_.document->GetWindow();
  double sx = 0;
  double sy = 0;
  // The mouse calls take screen positions while the dialogs receive canvas positions, so the point
  // is converted first and must come back as exactly 250, 400.
  host_.ActiveView()->CanvasToScreen(250, 400, sx, sy);
  input.MouseMove(&window, 1, sx, sy, 1.0);
  ASSERT_TRUE(input.CanStartTextEdit(250, 400));
  input.MouseDown(&window, 1, sx, sy, 1.0);
  ASSERT_EQ(dialogs.added.size(), 1u);
  EXPECT_EQ(dialogs.added[0], std::make_pair(250, 400));
  EXPECT_TRUE(input.IsTextDialogShown());
  // The dialog may swallow the mouse release, so the next move has to end the press; otherwise the
  // tool would go on as if the button were still down.
  input.MouseMove(&window, 1, sx + 5, sy, 1.0);
  EXPECT_FALSE(input.IsTextDialogShown()) << "the move after the dialog only ends the press";

  const NRECT bounds = layer().GetVectors().GetItem(0)->GetPixelBounds();
  // The centre of the object's pixel bounds is sure to be over the text, wherever the glyphs end.
  host_.ActiveView()->CanvasToScreen(bounds.x + bounds.w / 2, bounds.y + bounds.h / 2, sx, sy);
  input.MouseMove(&window, 1, sx, sy, 1.0);
  input.MouseDown(&window, 1, sx, sy, 1.0);
  EXPECT_EQ(dialogs.added.size(), 1u) << "a press on a text moves it";
  EXPECT_TRUE(input.GetAnchorInfo().moveObjects);
  input.MouseUp(&window, 1, sx, sy, 1.0);
  // DoubleClick takes no position, so the tool finds the object from the pointer events that came
  // before it.
  input.DoubleClick(&window);
  EXPECT_EQ(dialogs.editedObjects, std::vector<std::int32_t>{0});
  // After the double click has asked for the dialog, the next press and move must not drag the
  // text along, unlike the first press on it above.
  input.MouseDown(&window, 1, sx, sy, 1.0);
  input.MouseMove(&window, 1, sx, sy, 1.0);
  EXPECT_FALSE(input.GetAnchorInfo().moveObjects);
  // The recorder is a local and is destroyed before the host, so the input must let go of its
  // pointer first.
  input.SetTextDialogs(nullptr);
}

// A face this desktop lacks would be replaced by editing: the warning names it, and anything but OK
// leaves the object as it was without opening the dialog.
TEST_F(TextDialogTest, AFaceTheDesktopLacksIsNamedAndCancelOpensNothing) {
  CMangaVector& object = AddText(40, 50, {u"word"});
  object.GetBalloon().SetFont(u"No Such Face", 128);
  // Drawn again with the absent face before the snapshot, so that the later comparison is with the
  // object as the command finds it.
  object.RenderText(object.GetBalloon());
  const auto pixels = Pixels(object);
  // Answers the warning box by its reject role. Answer is not used, because the text dialog must
  // not open at all.
  frelin_test::CModalAnswers answers({QMessageBox::RejectRole});
  EditObjectPropertiesCommand(host_, nullptr, 0, -1, {});
  ASSERT_EQ(answers.Texts().size(), 1);
  // The face name stands at the very end of the message, after a blank line.
  EXPECT_TRUE(answers.Texts()[0].endsWith(QStringLiteral("\n\nNo Such Face")));
  EXPECT_TRUE(answers.Dialogs().isEmpty()) << "no text dialog";
  EXPECT_EQ(Pixels(object), pixels);
  EXPECT_EQ(object.GetBalloon().GetFont(), u"No Such Face");
  EXPECT_FALSE(undo().CanUndo());
}

}  // namespace
}  // namespace zenk
