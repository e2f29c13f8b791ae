// The save pipeline and opening, through the real main and document windows.
#include "ui/app/mdi_child.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/folder_lock.h"
#include "core/base/text_convert.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "core/fileio/picture_tools.h"
#include "core/lang/text_catalogue.h"
#include "core/view/view_info.h"
#include "platform/qt_text.h"
#include "support/temp_dir.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/dialogs/export_win.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/main_form.h"
#include "ui/app/modal_answers.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

using Answers = frelin_test::CModalAnswers;
constexpr auto kYes = QMessageBox::YesRole;
constexpr auto kNo = QMessageBox::NoRole;

class DocumentFiles : public ::testing::Test {
 protected:
  DocumentFiles() {
    TStartup startup;
    startup.settingsFolder = Settings();
    main = std::make_unique<TMainForm>(startup);
    main->resize(900, 700);
    main->show();
  }
  ~DocumentFiles() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  std::u16string Settings() const { return Utf8ToWide(dir.File("settings")) + u"/"; }
  std::u16string Path(const std::string& name) const { return Utf8ToWide(dir.File(name)); }

  // A new 32-bit document with one mouse stroke across it, as the input dispatcher paints it.
  TMDIChild& DrawnDocument() {
    TMDIChild* child = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    EXPECT_NE(child, nullptr);
    child->SetZoomTo(1.0);
    QApplication::processEvents();
    CMangaEvent& event = child->GetEvent();
    main->GetControl().GetBrush().SetSize(9.0);
    double x = 0;
    double y = 0;
    child->GetView().CanvasToScreen(40, 100, x, y);
    event.MouseDown(&child->GetCanvas(), 1, x, y, 1.0);
    for (int i = 1; i <= 20; ++i) {
      child->GetView().CanvasToScreen(40 + i * 10, 100, x, y);
      event.MouseMove(&child->GetCanvas(), 1, x, y, 1.0);
    }
    event.MouseUp(&child->GetCanvas(), 1, x, y, 1.0);
    return *child;
  }
  static std::uint32_t InkAt(TMDIChild& child, int x, int y) {
    return child.GetEngine().GetActiveLayer()->GetTile32().GetPixel(x, y) >> 24;
  }

  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

TEST_F(DocumentFiles, AStrokeIsOneUndoStepAndSavingAndOpeningKeepsIt) {
  TMDIChild& child = DrawnDocument();
  ASSERT_GT(InkAt(child, 140, 100), 0u) << "the stroke left ink";
  EXPECT_TRUE(child.IsModified());
  ASSERT_TRUE(child.CanUndo());
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(InkAt(child, 140, 100), 0u);
  main->RunCommand("ActionEditRedo");
  EXPECT_GT(InkAt(child, 140, 100), 0u);

  const std::u16string path = Path("page.frp");
  ASSERT_TRUE(child.SaveToFile(path));
  EXPECT_FALSE(child.IsModified());
  EXPECT_EQ(child.GetPath(), path);
  EXPECT_EQ(main->RecentFiles().Items().front(), path);

  {
    // It is open already: the program asks, and OK opens it again.
    Answers answers({QMessageBox::AcceptRole});
    ASSERT_TRUE(main->OpenFile(path, true));
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  TMDIChild* opened = main->GetActiveChild();
  ASSERT_NE(opened, &child);
  EXPECT_EQ(opened->GetEngine().GetWidth(), 300);
  EXPECT_GT(InkAt(*opened, 140, 100), 0u);
  EXPECT_FALSE(opened->IsModified());
  EXPECT_TRUE(main->IsDocumentOpen(path));
}

TEST_F(DocumentFiles, AFailedSaveSaysSoAndKeepsPathAndModifiedMark) {
  TMDIChild& child = DrawnDocument();
  // The folder is a file: nothing can be written there.
  std::ofstream(dir.File("blocker")) << "x";
  Answers answers({QMessageBox::AcceptRole});
  EXPECT_FALSE(child.SaveToFile(Path("blocker/page.frp")));
  EXPECT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(child.IsModified());
  EXPECT_TRUE(child.IsUntitled());
  EXPECT_TRUE(main->RecentFiles().Items().empty());
}

// A save that runs out of room (here a file-size limit, as a full disk does) names the cause and says
// to save elsewhere.
TEST_F(DocumentFiles, ASaveOntoAFullDiskSaysWhyAndWhatToDo) {
  TMDIChild& child = DrawnDocument();
  Answers answers({QMessageBox::AcceptRole});
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool written = child.SaveToFile(Path("page.frp"));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(written);
  ASSERT_EQ(answers.Texts().size(), 1);
  const QString text = answers.Texts().front();
  EXPECT_TRUE(text.contains(ToQString(UiTextMain(56)))) << text.toStdString();
  EXPECT_TRUE(text.contains(ToQString(UiTextMain(59)))) << text.toStdString();
  EXPECT_TRUE(child.IsModified());
}

// A lock planted as a link, opened through the open routine: the program asks, naming the link, and
// neither shows nor overwrites what the link points at.
TEST_F(DocumentFiles, OpeningAFileWhoseLockIsALinkAsksAndNeverWritesThroughIt) {
  TMDIChild& drawn = DrawnDocument();
  const std::u16string page = Path("page.frp");
  ASSERT_TRUE(SaveFrpDocument(drawn.GetEngine(), page, {}));
  std::ofstream(dir.File("victim.txt")) << "the artist's notes";
  std::filesystem::create_symlink(dir.File("victim.txt"), dir.File("page.frp.lock"));
  main->Config().lockFiles = true;
  const auto victim = [&] {
    std::ifstream file(dir.File("victim.txt"));
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::size_t windows = main->Children().size();
  {
    Answers answers({QMessageBox::RejectRole});
    EXPECT_FALSE(main->OpenFile(page, false));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts()[0].startsWith(ToQString(UiTextMain(6))));
    EXPECT_TRUE(answers.Texts()[0].contains(ToQString(Path("page.frp.lock"))));
    EXPECT_FALSE(answers.Texts()[0].contains(QStringLiteral("notes")));
  }
  EXPECT_EQ(main->Children().size(), windows);
  {
    Answers answers({QMessageBox::AcceptRole});
    EXPECT_TRUE(main->OpenFile(page, false));
  }
  EXPECT_EQ(main->Children().size(), windows + 1);
  EXPECT_EQ(victim(), "the artist's notes");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("page.frp.lock")));
  EXPECT_TRUE(CLockInfo::ReadLock(page).IsThisProcess());
}

// A lock holding only a user name, as another host or another program leaves it: opening asks, naming
// that user; Cancel opens nothing, OK opens the picture; the lock stays theirs throughout, and neither
// closing the window nor the next start removes it, even when "lock.xml" lists it.
TEST_F(DocumentFiles, ALockNamingOnlyAUserAsksForThatUserAndIsLeftAlone) {
  const std::string picture = dir.File("p3.png");
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  std::ofstream(picture + ".lock") << "bob";
  const auto lock = [&] {
    std::ifstream file(picture + ".lock");
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  main->Config().lockFiles = true;
  const std::size_t windows = main->Children().size();
  {
    Answers answers({QMessageBox::RejectRole});
    EXPECT_FALSE(main->OpenFile(Utf8ToWide(picture), true));
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts()[0].startsWith(ToQString(UiTextMain(6))));
    EXPECT_TRUE(answers.Texts()[0].endsWith(QStringLiteral("\n\nbob"))) << answers.Texts()[0].toStdString();
  }
  EXPECT_EQ(main->Children().size(), windows);
  {
    Answers answers({QMessageBox::AcceptRole});
    EXPECT_TRUE(main->OpenFile(Utf8ToWide(picture), true));
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  ASSERT_EQ(main->Children().size(), windows + 1);
  EXPECT_EQ(lock(), "bob");
  for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
  main->MdiArea().closeAllSubWindows();
  QApplication::processEvents();
  EXPECT_EQ(lock(), "bob");

  std::ofstream(dir.File("settings/lock.xml"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Lock>\n<File path=\"" << picture
      << ".lock\"/>\n</Lock>\n";
  TStartup startup;
  startup.settingsFolder = Settings();
  auto next = std::make_unique<TMainForm>(startup);
  EXPECT_EQ(lock(), "bob");
}

// The same on a file system that is really full (a small one mounted for the test, where that is
// allowed): the old file stays as it was, no half-written file is left, and the message says why.
TEST_F(DocumentFiles, ASaveOntoAFullFileSystemKeepsTheOldFileAndSaysWhy) {
  const std::string disk = dir.File("disk");
  std::filesystem::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
  }
  struct TUnmount {
    std::string path;
    ~TUnmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  TMDIChild& child = DrawnDocument();
  const std::u16string page = Utf8ToWide(disk + "/page.frp");
  ASSERT_TRUE(child.SaveToFile(page));
  const auto bytes = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string saved = bytes(disk + "/page.frp");
  {
    // Everything that is left is taken.
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  main->RunCommand("ActionEditClear");
  ASSERT_TRUE(child.IsModified());
  Answers answers({QMessageBox::AcceptRole});
  EXPECT_FALSE(child.SaveToFile(page));
  ASSERT_EQ(answers.Texts().size(), 1);
  const QString text = answers.Texts().front();
  EXPECT_TRUE(text.contains(ToQString(UiTextMain(56)))) << text.toStdString();
  EXPECT_TRUE(text.contains(ToQString(UiTextMain(59)))) << text.toStdString();
  EXPECT_TRUE(child.IsModified());
  EXPECT_EQ(bytes(disk + "/page.frp"), saved) << "the old file is as it was";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(disk))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names.size(), 2u) << "only the page and the filler: " << ::testing::PrintToString(names);
}

// A crashed save's hidden temporary file is removed by the next save of that name once its writer is
// gone; a temporary file whose writer still holds it stays.
TEST_F(DocumentFiles, ALaterSaveRemovesTheTemporaryFilesOfCrashedSaves) {
  TMDIChild& child = DrawnDocument();
  const std::string stale = dir.File(".page.frp.0123abcd.tmp");
  const std::string held = dir.File(".page.frp.89abcdef.tmp");
  const std::string other = dir.File(".notes.frp.0123abcd.tmp");
  for (const std::string& path : {stale, held, other}) std::ofstream(path) << "half a document";
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string& path : {stale, held, other}) std::filesystem::last_write_time(path, old);
  const int writer = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  ASSERT_TRUE(child.SaveToFile(Path("page.frp")));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(held));
  EXPECT_TRUE(std::filesystem::exists(other));
  ::close(writer);
}

// Two windows on one file: closing one leaves the lock that the other still needs.
TEST_F(DocumentFiles, ClosingOneOfTwoWindowsOnAFileKeepsItsLock) {
  main->Config().lockFiles = true;
  TMDIChild& child = DrawnDocument();
  const std::u16string path = Path("page.frp");
  ASSERT_TRUE(child.SaveToFile(path));
  ASSERT_TRUE(std::filesystem::exists(dir.File("page.frp.lock")));
  {
    Answers answers({QMessageBox::AcceptRole});
    ASSERT_TRUE(main->OpenFile(path, true));
  }
  TMDIChild* second = main->GetActiveChild();
  ASSERT_NE(second, &child);
  child.MarkCloseConfirmed();
  child.close();
  QApplication::processEvents();
  EXPECT_TRUE(std::filesystem::exists(dir.File("page.frp.lock")));
  second->MarkCloseConfirmed();
  second->close();
  QApplication::processEvents();
  EXPECT_FALSE(std::filesystem::exists(dir.File("page.frp.lock")));
}

// A settings file that cannot be written at the end is reported before the program closes.
TEST_F(DocumentFiles, ASettingsWriteThatFailsAtTheEndIsReported) {
  std::filesystem::create_directories(dir.File("settings/shortcut.xml"));
  Answers answers({QMessageBox::AcceptRole});
  EXPECT_TRUE(main->close());
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts().front().contains(ToQString(UiTextMain(61))));
  EXPECT_TRUE(answers.Texts().front().contains(QStringLiteral("shortcut.xml")));
}

TEST_F(DocumentFiles, AFlatSaveOfSeveralLayersAsksFirstAndDecliningWritesNothing) {
  TMDIChild& child = DrawnDocument();
  std::int32_t index = 0;
  child.GetEngine().AddLayer8(&index, false);
  const std::u16string png = Path("page.png");
  {
    Answers answers({kNo});
    EXPECT_FALSE(child.SaveToFile(png));
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  EXPECT_FALSE(QFile::exists(ToQString(png)));
  EXPECT_TRUE(child.IsModified());
  {
    Answers answers({kYes});
    ASSERT_TRUE(child.SaveToFile(png));
  }
  // Another reader sees the stroke where it was drawn.
  const QImage image(ToQString(png));
  ASSERT_EQ(image.size(), QSize(300, 200));
  EXPECT_GT(qAlpha(image.pixel(140, 100)), 0);
  EXPECT_LT(qGray(image.pixel(140, 100)), 128);
  EXPECT_EQ(qAlpha(image.pixel(140, 20)), 0) << "untouched canvas stays transparent";

  // Opened again, the picture is a document of one 32-bit layer with the stroke where it was.
  {
    // The document is that file now: the program asks before opening it a second time.
    Answers answers({QMessageBox::AcceptRole});
    ASSERT_TRUE(main->OpenFile(png, false));
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  TMDIChild* opened = main->GetActiveChild();
  ASSERT_NE(opened, &child);
  EXPECT_EQ(opened->GetEngine().GetLayers().GetCount(), 1);
  EXPECT_EQ(opened->GetEngine().GetWidth(), 300);
  EXPECT_GT(InkAt(*opened, 140, 100), 0u);
  EXPECT_EQ(InkAt(*opened, 140, 20), 0u);
}

// Drives Save As as a user does: in the file dialog, the type picked from the list and the name typed,
// then every options dialog confirmed at its defaults.
class CSaveAsUser {
 public:
  CSaveAsUser(QString name, int type) : name_(std::move(name)), type_(type) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (types == nullptr || name == nullptr) return;
      name->setText(name_);
      types->setCurrentIndex(type_);
      emit types->activated(type_);
      emit types->textActivated(types->itemText(type_));
      static_cast<QDialog*>(files)->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept();
    }
  }

  QString name_;
  int type_;
  QTimer timer_;
};

TEST_F(DocumentFiles, SaveAsWritesTheTypeChosenUnderAPlainName) {
  TMDIChild& child = DrawnDocument();
  const QString out = ToQString(Path("out"));
  QDir().mkpath(out);
  child.SetPath(Path("out/page.frp"));
  struct TType {
    const char* extension;
    std::string signature;
  };
  // In the order of the dialog's list.
  const TType types[] = {
      {"frp", std::string("frlpack", 7)},
      {"frl", "<?xml"},
      {"png", "\x89PNG"},
      {"jpg", "\xFF\xD8\xFF"},
      {"bmp", "BM"},
      {"tif", std::string("II*\0", 4)},
      {"psd", "8BPS"},
  };
  for (int type = 0; type < static_cast<int>(std::size(types)); ++type) {
    for (const QString& typed : {QStringLiteral("cover"), QStringLiteral("cover.png")}) {
      SCOPED_TRACE(std::string(types[type].extension) + " typed as " + typed.toStdString());
      for (const QString& name : QDir(out).entryList(QDir::Files)) QFile::remove(out + "/" + name);
      {
        CSaveAsUser user(typed, type);
        main->RunCommand("ActionFileSaveAs");
      }
      const QStringList written = QDir(out).entryList(QDir::Files);
      const std::string expected = std::string("cover.") + types[type].extension;
      ASSERT_TRUE(written.contains(QString::fromStdString(expected))) << written.join(' ').toStdString();
      std::ifstream file(dir.File("out/" + expected), std::ios::binary);
      std::string head(types[type].signature.size(), '\0');
      file.read(head.data(), static_cast<std::streamsize>(head.size()));
      EXPECT_EQ(head, types[type].signature);
      EXPECT_EQ(ToU16(QFileInfo(ToQString(child.GetPath())).fileName()), Utf8ToWide(expected));
    }
  }
}

// Save As as a user does it: the name typed into the file dialog and its Save button clicked; each
// question after that answered in turn, with its text kept.
class CSaveAsTyping {
 public:
  CSaveAsTyping(QString typed, std::deque<QMessageBox::ButtonRole> answers)
      : typed_(std::move(typed)), answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  const QStringList& Questions() const { return questions_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions_ << box->text();
      const QMessageBox::ButtonRole answer = answers_.empty() ? QMessageBox::RejectRole : answers_.front();
      if (!answers_.empty()) answers_.pop_front();
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == answer) return button->click();
      }
      box->reject();
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      if (files == typedInto_) return;
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      if (name == nullptr || buttons == nullptr || buttons->button(QDialogButtonBox::Save) == nullptr) return;
      // The name field has the focus, as when the artist clicks into it.
      QApplication::setActiveWindow(files);
      name->setFocus(Qt::MouseFocusReason);
      name->selectAll();
      QTest::keyClicks(name, typed_);
      typedInto_ = files;
      // Clicked once this poll has returned: the dialog's own question then runs its loop, and the
      // timer, which does not fire again inside its own handler, answers it.
      QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Save), &QAbstractButton::click,
                                Qt::QueuedConnection);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
  }

  QString typed_;
  std::deque<QMessageBox::ButtonRole> answers_;
  QStringList questions_;
  QPointer<QFileDialog> typedInto_;
  QTimer timer_;
};

// Save As onto a file that another window shows, or that a running program holds by its lock, asks
// first; No leaves the file as it was, Yes writes it.
TEST_F(DocumentFiles, SaveAsOntoAFileHeldElsewhereAsksFirst) {
  TMDIChild& first = DrawnDocument();
  const std::u16string open = Path("open.frp");
  ASSERT_TRUE(first.SaveToFile(open));
  const std::u16string held = Path("held.frp");
  {
    std::ofstream(dir.File("held.frp")) << "another program's page";
    // The lock of a process that runs on this host: the one that started this test.
    std::ofstream(dir.File("held.frp.lock")) << "colleague\n"
                                             << WideToUtf8(CLockInfo::HostName()) << "\n"
                                             << ::getppid() << "\n";
  }
  const auto bytes = [&](const std::string& name) {
    std::ifstream file(dir.File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const QString asked = ToQString(UiTextMain(33));
  for (const std::u16string& target : {open, held}) {
    const std::string name = QFileInfo(ToQString(target)).fileName().toStdString();
    SCOPED_TRACE(name);
    TMDIChild* other = main->NewDocument(300, 200, 600, LayerKind::Bit32, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(other, nullptr);
    const std::string before = bytes(name);
    {
      // The dialog's own "replace?" is answered Yes, ours No.
      CSaveAsTyping user(QString::fromStdString(name), {QMessageBox::YesRole, QMessageBox::RejectRole});
      main->RunCommand("ActionFileSaveAs");
      ASSERT_EQ(user.Questions().size(), 2) << user.Questions().join(" | ").toStdString();
      EXPECT_TRUE(user.Questions()[1].startsWith(asked)) << user.Questions()[1].toStdString();
      EXPECT_TRUE(user.Questions()[1].contains(ToQString(target)));
    }
    EXPECT_EQ(bytes(name), before) << "No wrote nothing";
    EXPECT_TRUE(other->IsUntitled());
    {
      CSaveAsTyping user(QString::fromStdString(name), {QMessageBox::YesRole, QMessageBox::AcceptRole});
      main->RunCommand("ActionFileSaveAs");
      EXPECT_EQ(user.Questions().size(), 2);
    }
    EXPECT_NE(bytes(name), before) << "Yes wrote it";
    EXPECT_EQ(bytes(name).substr(0, 7), std::string("frlpack", 7));
    EXPECT_EQ(other->GetPath(), target);
  }
  // The first window's own file saved under its own name asks nothing.
  main->MdiArea().setActiveSubWindow(first.SubWindow());
  {
    CSaveAsTyping user(QStringLiteral("elsewhere.frp"), {});
    main->RunCommand("ActionFileSaveAs");
    EXPECT_TRUE(user.Questions().isEmpty()) << user.Questions().join(" | ").toStdString();
  }
  EXPECT_EQ(first.GetPath(), Path("elsewhere.frp"));
}

// What other programs make of our files: Pillow's and psd-tools' resolution with every warning an
// error, tiffinfo's and pngcheck's complaints.
TEST_F(DocumentFiles, EveryExportKeepsItsResolutionForOtherPrograms) {
  const std::string script = dir.File("dpi.py");
  std::ofstream(script) << R"(import sys, warnings
warnings.simplefilter('error')
path = sys.argv[1]
if path.endswith('.psd'):
    from psd_tools import PSDImage
    from psd_tools.constants import Resource
    info = PSDImage.open(path).image_resources.get_data(Resource.RESOLUTION_INFO)
    print(round(info.horizontal / 65536), round(info.vertical / 65536))
else:
    from PIL import Image
    image = Image.open(path)
    image.load()
    print(*[round(v) for v in image.info['dpi']])
)";
  // Pages of each depth, which the writers store differently.
  for (const LayerKind kind : {LayerKind::Bit32, LayerKind::Bit8, LayerKind::Bit1}) {
    TMDIChild* child = main->NewDocument(120, 80, 350, kind, false, 0xFFFFFFFFu, -1);
    ASSERT_NE(child, nullptr);
    for (const char* extension : {"png", "jpg", "bmp", "tif", "psd"}) {
      SCOPED_TRACE(std::string(extension) + " of a page of kind " + std::to_string(Kind(kind)));
      const std::string path = dir.File("page" + std::to_string(Kind(kind)) + "." + extension);
      ASSERT_TRUE(child->SaveToFile(Utf8ToWide(path)));
      int status = 0;
      const std::string seen = test::Run("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1", &status);
      EXPECT_EQ(status, 0) << seen;
      EXPECT_EQ(seen, "350 350\n");
      // ImageMagick treats every warning as an error here.
      const std::string magick = test::Run("MAGICK_CONFIGURE_PATH='" FRELIN_MAGICK_POLICY
                                           "' /usr/bin/identify -regard-warnings -format '%x %y %U' '" +
                                               path + "[0]' 2>&1",
                                           &status);
      EXPECT_EQ(status, 0) << magick;
    }
    int status = 0;
    const std::string page = dir.File("page" + std::to_string(Kind(kind)));
    const std::string tiff = test::Run("tiffinfo '" + page + ".tif' 2>&1", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tiff.find("Warning"), std::string::npos) << tiff;
    EXPECT_NE(tiff.find("Resolution: 350, 350 pixels/inch"), std::string::npos) << tiff;
    const std::string png = test::Run("pngcheck -v '" + page + ".png' 2>&1", &status);
    EXPECT_EQ(status, 0) << png;
    EXPECT_NE(png.find("(350 dpi)"), std::string::npos) << png;
  }
}

// Save As with the options dialog set as the artist sets it: the name typed in the file dialog, the
// options chosen by clicks and keys and confirmed with OK, and the question about merging answered Yes.
class CSaveAsChoosing {
 public:
  CSaveAsChoosing(QString name, std::function<void(QDialog&)> choose)
      : name_(std::move(name)), choose_(std::move(choose)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  int Options() const { return options_; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::YesRole) return button->click();
      }
      box->reject();
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (name == nullptr) return;
      name->setText(name_);
      static_cast<QDialog*>(files)->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      ++options_;
      choose_(*dialog);
      auto* psd = dynamic_cast<TFormPSDOption*>(dialog);
      auto* image = dynamic_cast<TFormExport*>(dialog);
      QPushButton* ok = psd ? psd->BitBtnOk : image ? image->BitBtnOk : nullptr;
      if (ok == nullptr) return dialog->reject();
      ok->click();
    }
  }

  QString name_;
  std::function<void(QDialog&)> choose_;
  int options_ = 0;
  QTimer timer_;
};

void SetChecked(QCheckBox* box, bool checked) {
  if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  EXPECT_EQ(box->isChecked(), checked);
}

// Every choice of the PNG, JPEG and PSD options dialogs shows in the file that Save As writes, as
// Pillow and psd-tools read it.
TEST_F(DocumentFiles, SaveAsOptionsChangeTheFileTheyAskAbout) {
  TMDIChild& child = DrawnDocument();
  std::int32_t index = 0;
  ASSERT_NE(child.GetEngine().AddLayer8(&index, false), nullptr);
  const std::string script = dir.File("look.py");
  std::ofstream(script) << R"(import sys
path = sys.argv[1]
if path.endswith('.psd'):
    from psd_tools import PSDImage
    psd = PSDImage.open(path)
    merged = psd.topil()
    print(psd.color_mode.name, len(list(psd)), psd._record.image_data.compression.name, merged.getpixel((140, 100)))
else:
    from PIL import Image
    image = Image.open(path)
    if path.endswith('.jpg'):
        print(image.mode, image.quantization[0][0])
    else:
        print(image.mode, image.getpixel((140, 20)), image.getpixel((140, 100)))
)";
  const auto look = [&](const std::string& name) {
    int status = 0;
    const std::string seen =
        test::Run("/usr/bin/python3 '" + script + "' '" + dir.File(name) + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << seen;
    return seen;
  };
  const auto saveAs = [&](const std::string& name, std::function<void(QDialog&)> choose) {
    CSaveAsChoosing user(QString::fromStdString(dir.File(name)), std::move(choose));
    main->RunCommand("ActionFileSaveAs");
    EXPECT_EQ(user.Options(), 1) << "one options dialog for " << name;
    EXPECT_EQ(child.GetPath(), Path(name));
  };
  const auto image = [](bool alpha, const char* quality) {
    return [=](QDialog& dialog) {
      auto& form = static_cast<TFormExport&>(dialog);
      if (form.CheckBoxAlpha->isEnabled()) SetChecked(form.CheckBoxAlpha, alpha);
      if (form.EditJpeg->isEnabled()) {
        form.EditJpeg->selectAll();
        QTest::keyClicks(form.EditJpeg, quality);
      }
    };
  };
  // Transparency kept: the untouched canvas stays see-through; left out, it is the paper.
  saveAs("alpha.png", image(true, ""));
  EXPECT_EQ(look("alpha.png"), "RGBA (0, 0, 0, 0) (0, 0, 0, 255)\n");
  saveAs("paper.png", image(false, ""));
  EXPECT_EQ(look("paper.png"), "RGB (255, 255, 255) (0, 0, 0)\n");
  // A low quality quantises coarsely, a high one finely; the file is opaque colour either way.
  saveAs("rough.jpg", image(true, "10"));
  saveAs("fine.jpg", image(true, "95"));
  const std::string rough = look("rough.jpg");
  const std::string fine = look("fine.jpg");
  ASSERT_EQ(rough.substr(0, 4), "RGB ");
  ASSERT_EQ(fine.substr(0, 4), "RGB ");
  EXPECT_GT(std::stoi(rough.substr(4)), 4 * std::stoi(fine.substr(4))) << rough << fine;

  const auto psd = [](bool merge, int depthIndex, bool compress) {
    return [=](QDialog& dialog) {
      auto& form = static_cast<TFormPSDOption&>(dialog);
      SetChecked(form.CheckBoxCombine, merge);
      SetChecked(form.CheckBoxCompress, compress);
      if (form.ComboBoxBpp->isEnabled()) form.ComboBoxBpp->setCurrentIndex(depthIndex);
    };
  };
  // Layered: both layers over the paper layer, in colour whatever the depth list says; merged: one
  // flat layer over the paper, or a plain grey file at 8 bits. The stroke is black, packed or raw.
  saveAs("layers.psd", psd(false, 1, true));
  EXPECT_EQ(look("layers.psd"), "RGB 3 RLE (0, 0, 0)\n");
  saveAs("colour.psd", psd(true, 0, false));
  EXPECT_EQ(look("colour.psd"), "RGB 2 RAW (0, 0, 0)\n");
  saveAs("grey.psd", psd(true, 1, true));
  EXPECT_EQ(look("grey.psd"), "GRAYSCALE 0 RLE 0\n");
}

// The merged picture of a layered PSD, which programs that read no layers show, is what another
// program composes of the layers: blue lines in blue, and black when layer colours are forced to black.
TEST_F(DocumentFiles, ALayeredPsdsMergedPictureShowsItsLayersAsWritten) {
  TMDIChild& child = DrawnDocument();
  std::int32_t index = 0;
  CMangaLayer* lines = child.GetEngine().AddLayer8(&index, false);
  ASSERT_NE(lines, nullptr);
  lines->SetColor(0xFF0000FFu);
  for (int x = 20; x < 60; ++x) lines->GetTile8().SetPixel(x, 30, 255);
  lines->RefreshAll();
  const std::string script = dir.File("merged.py");
  std::ofstream(script) << R"(import sys
from psd_tools import PSDImage
psd = PSDImage.open(sys.argv[1])
print(psd.topil().getpixel((40, 30)), psd.composite(force=True).convert('RGB').getpixel((40, 30)))
)";
  for (const bool black : {true, false}) {
    SCOPED_TRACE(black);
    const std::string name = black ? "black.psd" : "blue.psd";
    CSaveAsChoosing user(QString::fromStdString(dir.File(name)), [black](QDialog& dialog) {
      auto& form = static_cast<TFormPSDOption&>(dialog);
      SetChecked(form.CheckBoxCombine, false);
      SetChecked(form.CheckBoxColor, black);
    });
    main->RunCommand("ActionFileSaveAs");
    ASSERT_EQ(child.GetPath(), Path(name));
    int status = 0;
    const std::string seen =
        test::Run("/usr/bin/python3 '" + script + "' '" + dir.File(name) + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << seen;
    EXPECT_EQ(seen, black ? "(0, 0, 0) (0, 0, 0)\n" : "(0, 0, 255) (0, 0, 255)\n");
  }
}

TEST_F(DocumentFiles, APsdSavedAndReopenedAgainAndAgainKeepsItsLayers) {
  TMDIChild* child = &DrawnDocument();
  const std::u16string path = Path("page.psd");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(child->SaveToFile(path));
    child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
    QApplication::processEvents();
    Answers answers({QMessageBox::AcceptRole});
    ASSERT_TRUE(main->OpenFile(path, false));
    EXPECT_EQ(answers.Texts().size(), 0);
    child = main->GetActiveChild();
    EXPECT_EQ(child->GetEngine().GetLayers().GetCount(), 1);
    EXPECT_GT(InkAt(*child, 140, 100), 0u);
  }
}

TEST_F(DocumentFiles, TheOpenDialogPreviewsAPsdByItsThumbnail) {
  TMDIChild& child = DrawnDocument();
  const std::u16string psd = Path("page.psd");
  ASSERT_TRUE(child.SaveToFile(psd));
  QImage shown;
  QTimer::singleShot(50, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(files, nullptr);
    // As the pointer comes to the file in the list.
    emit files->currentChanged(ToQString(psd));
    auto* picture = files->findChild<QLabel*>(QStringLiteral("picturePreview"));
    ASSERT_NE(picture, nullptr);
    shown = picture->pixmap().toImage();
    files->reject();
  });
  main->RunCommand("ActionFileOpen");
  // The thumbnail our writer stores is the page scaled to 160 pixels: a 3 : 2 picture, white paper
  // with the stroke across its middle.
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.width(), 160);
  EXPECT_NEAR(shown.height(), 107, 1);
  EXPECT_GT(qGray(shown.pixel(10, 10)), 230);
  EXPECT_LT(qGray(shown.pixel(shown.width() * 140 / 300, shown.height() / 2)), 128);
}

TEST_F(DocumentFiles, TheOpenDialogPreviewsATiffAsItOpens) {
  // A 16-bit planar TIFF with LZW, red on the left and blue on the right, as ImageMagick writes it.
  const std::string made = dir.File("planes.tif");
  int status = 0;
  test::Run(
      "convert -size 200x50 xc:'rgb(230,20,10)' -size 200x50 xc:'rgb(10,40,220)' +append -depth 16 "
      "-interlace plane -compress lzw '" +
          made + "' 2>&1",
      &status);
  ASSERT_EQ(status, 0);
  QImage shown;
  QTimer::singleShot(50, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(files, nullptr);
    emit files->currentChanged(QString::fromStdString(made));
    auto* picture = files->findChild<QLabel*>(QStringLiteral("picturePreview"));
    ASSERT_NE(picture, nullptr);
    shown = picture->pixmap().toImage();
    files->reject();
  });
  main->RunCommand("ActionFileOpen");
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.width(), 160);
  EXPECT_EQ(shown.height(), 20);
  for (const auto& [x, red, green, blue] : {std::tuple{20, 230, 20, 10}, std::tuple{140, 10, 40, 220}}) {
    SCOPED_TRACE(x);
    const QRgb pixel = shown.pixel(x, 10);
    EXPECT_NEAR(qRed(pixel), red, 2);
    EXPECT_NEAR(qGreen(pixel), green, 2);
    EXPECT_NEAR(qBlue(pixel), blue, 2);
  }
}

TEST_F(DocumentFiles, AOneBitPageSavedAsPngReopensAsOne) {
  TMDIChild* child = main->NewDocument(33, 9, 400, LayerKind::Bit1, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  child->GetEngine().GetActiveLayer()->GetTile1().SetPixel(5, 4, 1);
  const std::u16string path = Path("ink.png");
  ASSERT_TRUE(child->SaveToFile(path));
  int status = 0;
  const std::string check = test::Run("pngcheck '" + dir.File("ink.png") + "' 2>&1", &status);
  EXPECT_NE(check.find("1-bit grayscale"), std::string::npos) << check;
  {
    Answers answers({QMessageBox::AcceptRole});
    ASSERT_TRUE(main->OpenFile(path, false));
  }
  CMangaEngine& opened = main->GetActiveChild()->GetEngine();
  ASSERT_NE(&opened, &child->GetEngine());
  EXPECT_EQ(opened.GetDpi(), 400);
  CMangaLayer* layer = opened.GetActiveLayer();
  ASSERT_EQ(layer->GetKind(), LayerKind::Bit1);
  EXPECT_EQ(layer->GetTile1().GetPixel(5, 4), 1);
  EXPECT_EQ(layer->GetTile1().GetPixel(6, 4), 0);
}

TEST_F(DocumentFiles, AFailedOpenLeavesNoWindowNoLockAndNoRecentEntry) {
  std::ofstream(dir.File("broken.frp")) << "frlpack but not really";
  Answers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole, QMessageBox::AcceptRole});
  EXPECT_FALSE(main->OpenFile(Path("broken.frp"), true));
  EXPECT_FALSE(main->OpenFile(Path("missing.frp"), true));
  std::ofstream(dir.File("notes.xyz")) << "x";
  EXPECT_FALSE(main->OpenFile(Path("notes.xyz"), true));
  EXPECT_EQ(answers.Texts().size(), 3);
  EXPECT_TRUE(main->Children().empty());
  EXPECT_TRUE(main->RecentFiles().Items().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("broken.frp.lock")));
}

TEST_F(DocumentFiles, UndoingBackToTheSavedStateTakesTheMarkOffTheTitleAndRedoPutsItBack) {
  TMDIChild& child = DrawnDocument();
  const auto marked = [&] {
    QApplication::processEvents();
    return child.windowTitle().contains(QStringLiteral(" *  ["));
  };
  EXPECT_TRUE(child.IsModified());
  main->RunCommand("ActionEditUndo");
  EXPECT_FALSE(marked()) << "the new page again, as it was made";
  EXPECT_FALSE(child.IsModified());
  main->RunCommand("ActionEditRedo");
  EXPECT_TRUE(marked());
  ASSERT_TRUE(child.SaveToFile(Path("saved.frp")));
  EXPECT_FALSE(marked());
  main->RunCommand("ActionViewTransBG");
  EXPECT_TRUE(marked());
  main->RunCommand("ActionEditUndo");
  EXPECT_FALSE(marked()) << "back at the file";
  main->RunCommand("ActionEditUndo");
  EXPECT_TRUE(marked()) << "before the file's state is a change too";
}

TEST_F(DocumentFiles, ARecoveredPictureStaysChangedWhenItsLaterStepsAreUndone) {
  TMDIChild& child = DrawnDocument();
  main->RunCommand("ActionEditUndo");
  // A change that leaves no step in the history, as a recovered or pasted picture is.
  child.SetModified();
  main->RunCommand("ActionEditRedo");
  main->RunCommand("ActionEditUndo");
  EXPECT_TRUE(child.IsModified());
  EXPECT_TRUE(child.windowTitle().contains(QStringLiteral(" *  [")));
}

TEST_F(DocumentFiles, AnAutosaveLeftByACrashIsOfferedAndOpensUnsavedUntilItIsSaved) {
  // What a killed run leaves: a document folder under "autosave" holding its packed file.
  const std::string folder = dir.File("settings/autosave/doc_crashed");
  std::filesystem::create_directories(folder);
  {
    TMDIChild& source = DrawnDocument();
    ASSERT_TRUE(SaveFrpDocument(source.GetEngine(), Utf8ToWide(folder + "/autosave.frp"), {}));
  }
  // A damaged one beside it is reported and never blocks the rest.
  std::filesystem::create_directories(dir.File("settings/autosave/doc_damaged"));
  std::ofstream(dir.File("settings/autosave/doc_damaged/autosave.frp")) << "cut short";
  const std::size_t before = main->Children().size();
  {
    Answers answers({kYes, QMessageBox::AcceptRole});
    main->OfferRecovery();
    EXPECT_EQ(answers.Texts().size(), 2) << answers.Texts().join(u'|').toStdString();
  }
  ASSERT_EQ(main->Children().size(), before + 1);
  TMDIChild* recovered = main->GetActiveChild();
  ASSERT_NE(recovered, nullptr);
  EXPECT_TRUE(recovered->IsUntitled()) << "never saved over another file unasked";
  EXPECT_TRUE(recovered->IsModified());
  EXPECT_GT(InkAt(*recovered, 140, 100), 0u);
  EXPECT_TRUE(std::filesystem::exists(folder + "/autosave.frp")) << "kept until the work is saved";
  ASSERT_TRUE(recovered->SaveToFile(Path("recovered.frp")));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// A damaged autosave falls back on its backups, newest first; a folder with nothing readable goes aside;
// a folder that another running start holds is neither offered nor removed.
TEST_F(DocumentFiles, RecoveryFallsBackOnBackupsAndLeavesLiveFoldersAlone) {
  const std::string root = dir.File("settings/autosave/");
  for (const char* name : {"doc_backups", "doc_dead", "doc_live"})
    std::filesystem::create_directories(root + name);
  {
    TMDIChild& source = DrawnDocument();
    ASSERT_TRUE(SaveFrpDocument(source.GetEngine(), Utf8ToWide(root + "doc_backups/autosave.1.frp"), {}));
    ASSERT_TRUE(SaveFrpDocument(source.GetEngine(), Utf8ToWide(root + "doc_live/autosave.frp"), {}));
    CMangaEngine older(nullptr, nullptr);
    older.NewCanvas(50, 40, LayerKind::Bit32);
    ASSERT_TRUE(SaveFrpDocument(older, Utf8ToWide(root + "doc_backups/autosave.2.frp"), {}));
  }
  std::ofstream(root + "doc_backups/autosave.frp") << "cut short";
  std::ofstream(root + "doc_backups/source.txt") << dir.File("page.frp");
  std::ofstream(root + "doc_dead/autosave.frp") << "cut short";
  std::ofstream(root + "doc_dead/autosave.1.frp") << "cut short too";
  // Another start on these settings, still running.
  CFolderLock other;
  ASSERT_TRUE(other.Hold(Utf8ToWide(root + "doc_live")));
  const std::size_t before = main->Children().size();
  {
    Answers answers({kYes, QMessageBox::AcceptRole});
    main->OfferRecovery();
    EXPECT_EQ(answers.Texts().size(), 2) << answers.Texts().join(u'|').toStdString();
  }
  ASSERT_EQ(main->Children().size(), before + 1);
  TMDIChild* recovered = main->GetActiveChild();
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(recovered->GetEngine().GetWidth(), 300) << "the newest backup that reads";
  EXPECT_GT(InkAt(*recovered, 140, 100), 0u);
  EXPECT_TRUE(recovered->IsUntitled());
  EXPECT_TRUE(recovered->windowTitle().contains(QStringLiteral("page.frp")))
      << recovered->windowTitle().toStdString();
  EXPECT_FALSE(std::filesystem::exists(root + "doc_dead"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("settings/autosave_backup/doc_dead/autosave.1.frp")));
  EXPECT_TRUE(std::filesystem::exists(root + "doc_live/autosave.frp"));
  EXPECT_TRUE(std::filesystem::exists(root + "doc_backups/autosave.2.frp"));
}

TEST_F(DocumentFiles, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
  TMDIChild& child = DrawnDocument();
  {
    Answers answers({QMessageBox::RejectRole});
    EXPECT_FALSE(child.ConfirmClose());
  }
  {
    Answers answers({kNo});
    EXPECT_TRUE(child.ConfirmClose());
  }
  // Quitting asks the same question; Cancel keeps the program and the document.
  {
    Answers answers({QMessageBox::RejectRole});
    EXPECT_FALSE(main->close());
  }
  EXPECT_EQ(main->Children().size(), 1u);
}

TEST_F(DocumentFiles, EditCommandsChangeTheDocumentAndUndoTakesThemBack) {
  TMDIChild& child = DrawnDocument();
  main->GetControl().SetForeColor(0xFF102030u);
  main->RunCommand("ActionSelectAll");
  main->RunCommand("ActionEditFill");
  EXPECT_EQ(child.GetEngine().GetActiveLayer()->GetTile32().GetPixel(5, 5), 0xFF102030u);
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(child.GetEngine().GetActiveLayer()->GetTile32().GetPixel(5, 5) >> 24, 0u);
  main->RunCommand("ActionEditRotateRight");
  EXPECT_EQ(child.GetEngine().GetWidth(), 200);
  EXPECT_EQ(child.GetEngine().GetHeight(), 300);
  EXPECT_TRUE(child.IsModified());
  main->RunCommand("ActionEditUndo");
  EXPECT_EQ(child.GetEngine().GetWidth(), 300);
}

TEST_F(DocumentFiles, TheWindowShowsAStrokeAsAWholeRepaintWould) {
  // The rulers mark where the pointer was last; the picture is what is compared.
  main->System().SetRulerShow(false);
  TMDIChild& child = DrawnDocument();
  const QImage painted = child.GetCanvas().FrontImage().copy();
  child.RefreshView();
  const QImage repainted = child.GetCanvas().FrontImage();
  ASSERT_EQ(painted.size(), repainted.size());
  double x = 0;
  double y = 0;
  child.GetView().CanvasToScreen(140, 100, x, y);
  EXPECT_LT(qGray(painted.pixel(static_cast<int>(x), static_cast<int>(y))), 64) << "the ink is shown";
  int different = 0;
  for (int row = 0; row < painted.height(); ++row) {
    for (int column = 0; column < painted.width(); ++column)
      different += painted.pixel(column, row) != repainted.pixel(column, row);
  }
  EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace zenk
