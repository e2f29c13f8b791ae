// Undo and Redo from the main window: what a step leaves besides the document's own pixels (the
// progress window of a long step, the marks of a pending cut).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMdiArea>

#include <memory>

#include "core/base/text_convert.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/vector/manga_vector.h"
#include "support/temp_dir.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {
namespace {

// Counts the times a window is shown.
class CShowCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
  int shows = 0;
};

class UndoCommands : public ::testing::Test {
 protected:
  UndoCommands() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
  }
  ~UndoCommands() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

TEST_F(UndoCommands, ACanvasTurnUndoesAndRedoesWithTheProgressWindowAndDropsAPendingCut) {
  TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& vectors = *engine.AddVectorLayer(&index, false);
  int at = 0;
  ASSERT_NE(vectors.GetVectors().Add(&at), nullptr);
  vectors.GetVectors().SetSelected(at, true);
  engine.SetActiveLayer(index);
  QApplication::processEvents();

  main->RunCommand("ActionEditRotateRight");
  ASSERT_EQ(engine.GetWidth(), 120);
  TFormProgress& window = main->Forms().Get<TFormProgress>();
  CShowCounter counter;
  window.installEventFilter(&counter);
  for (const char* command : {"ActionEditUndo", "ActionEditRedo"}) {
    SCOPED_TRACE(command);
    main->RunCommand("ActionEditCut");
    ASSERT_TRUE(vectors.GetVectors().GetItem(at)->GetProp().cutMark) << "the cut marks its objects";
    const int shows = counter.shows;
    main->RunCommand(command);
    EXPECT_GT(counter.shows, shows) << "the progress window shows while the canvas turns";
    EXPECT_FALSE(window.IsRunning());
    EXPECT_FALSE(vectors.GetVectors().GetItem(at)->GetProp().cutMark) << "the step ends the pending cut";
  }
  EXPECT_EQ(engine.GetWidth(), 120);
}

TEST_F(UndoCommands, MergeAllKeepsTheColourOfAVectorObject) {
  TMDIChild* child = main->NewDocument(200, 120, 600, LayerKind::Bit8, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  CMangaEngine& engine = child->GetEngine();
  std::int32_t index = 0;
  CMangaLayer& vectors = *engine.AddVectorLayer(&index, false);
  CMangaVector* object = vectors.GetVectors().Insert(0);
  ASSERT_NE(object, nullptr);
  object->SetEngine(&engine);
  object->SetRect(40, 30, 60, 50);
  object->SetColor(0xE01010);
  vectors.RefreshAll();
  engine.SetActiveLayer(index);
  QApplication::processEvents();
  main->RunCommand("ActionEditLayerMerge");
  ASSERT_EQ(engine.GetLayers().GetCount(), 1);
  EXPECT_EQ(engine.GetLayerAt(0)->GetKind(), LayerKind::Bit32) << "a coloured object needs colour";
  EXPECT_EQ(engine.GetMergedColorAt(70, 55) & 0xFFFFFFu, 0xE01010u);
}

}  // namespace
}  // namespace zenk
