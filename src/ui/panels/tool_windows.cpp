#include "ui/panels/tool_windows.h"

#include <QByteArray>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/base/config_file.h"
#include "core/base/text_convert.h"

namespace zenk {
namespace {

// The arrangement of the windows docked at the main window's sides, as the toolkit encodes it.
constexpr std::string_view kMainSection = "MainWindow";
constexpr std::string_view kDockKey = "ToolWindowDocks";

bool OverlapsAny(const QRect& frame, const std::vector<QRect>& others) {
  return std::ranges::any_of(others, [&](const QRect& other) { return other.intersects(frame); });
}

// The nearest place of `frame` on `screen` that overlaps none of `others`: every pairing of the
// edges that the others offer, the least distance first. Null when there is none.
QRect NearestFreePlace(const QRect& frame, const std::vector<QRect>& others, const QRect& screen) {
  std::vector<int> xs{frame.left()};
  std::vector<int> ys{frame.top()};
  for (const QRect& other : others) {
    xs.push_back(other.right() + 1);
    xs.push_back(other.left() - frame.width());
    ys.push_back(other.bottom() + 1);
    ys.push_back(other.top() - frame.height());
  }
  QRect best;
  int bestDistance = 0;
  for (int x : xs) {
    for (int y : ys) {
      const QRect place(QPoint(x, y), frame.size());
      if (!screen.contains(place) || OverlapsAny(place, others)) continue;
      const int distance = std::abs(x - frame.left()) + std::abs(y - frame.top());
      if (best.isNull() || distance < bestDistance) {
        best = place;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// `frame` cut at its top or bottom, as little as possible, to clear `others`; null when what is left
// would be lower than `minHeight`.
QRect LeastCut(const QRect& frame, const std::vector<QRect>& others, int minHeight) {
  QRect best;
  for (const QRect& other : others) {
    if (!other.intersects(frame)) continue;
    for (QRect cut : {QRect(QPoint(frame.left(), other.bottom() + 1), frame.bottomRight()),
                      QRect(frame.topLeft(), QPoint(frame.right(), other.top() - 1))}) {
      if (cut.height() < minHeight || OverlapsAny(cut, others)) continue;
      if (best.isNull() || cut.height() > best.height()) best = cut;
    }
  }
  return best;
}

QMainWindow* MainWindowOf(const std::vector<CToolWindow*>& windows) {
  return windows.empty() ? nullptr : qobject_cast<QMainWindow*>(windows.front()->Dock().parentWidget());
}

// The main window's status bar on the screen, which a default place must leave readable; null while
// the main window does not show one.
QRect StatusBarFrame(const QMainWindow* main) {
  const QStatusBar* bar =
      main ? main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!bar || !bar->isVisible()) return {};
  return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
}

}  // namespace

void CToolWindows::Add(CToolWindow* window) {
  windows_.emplace_back(window);
}

std::vector<CToolWindow*> CToolWindows::All() const {
  std::vector<CToolWindow*> all;
  for (const QPointer<CToolWindow>& window : windows_) {
    if (window) all.push_back(window.data());
  }
  return all;
}

CToolWindow* CToolWindows::FindSection(std::string_view section) const {
  for (CToolWindow* window : All()) {
    if (window->Section() == section) return window;
  }
  return nullptr;
}

void CToolWindows::ToolChanged() const {
  for (CToolWindow* window : All()) window->ToolChanged();
}

void CToolWindows::UpdateFromMask(std::uint32_t mask) const {
  for (CToolWindow* window : All()) window->UpdateFromMask(mask);
}

void CToolWindows::ActiveDocumentChanged() const {
  for (CToolWindow* window : All()) window->ActiveDocumentChanged();
}

void CToolWindows::LoadSettings(const CConfigFile& config) {
  tabFlags_.Read(config);
  const std::vector<CToolWindow*> windows = All();
  std::u16string docks;
  if (QMainWindow* main = MainWindowOf(windows); main && config.GetString(kMainSection, kDockKey, docks)) {
    main->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(WideToUtf8(docks))));
  }
  for (CToolWindow* window : windows) window->LoadSettings(config);
  SettleDefaultPlaces();
}

void CToolWindows::SaveSettings(CConfigFile& config) const {
  const std::vector<CToolWindow*> windows = All();
  for (CToolWindow* window : windows) window->SaveSettings(config);
  if (QMainWindow* main = MainWindowOf(windows)) {
    config.SetString(kMainSection, kDockKey, Utf8ToWide(main->saveState().toBase64().toStdString()));
  }
  tabFlags_.Write(config);
}

void CToolWindows::SettleDefaultPlaces() const {
  std::vector<QRect> placed;
  const std::vector<CToolWindow*> windows = All();
  if (const QRect bar = StatusBarFrame(MainWindowOf(windows)); !bar.isNull()) placed.push_back(bar);
  // What the settings placed stays; the default places make room around it.
  for (CToolWindow* window : windows) {
    if (window->IsFrameShown() && window->IsFloating() && !window->PlacedByDefault()) {
      placed.push_back(window->FrameGeometry());
    }
  }
  for (CToolWindow* window : windows) {
    if (!window->IsFrameShown() || !window->IsFloating() || !window->PlacedByDefault()) continue;
    // A default place is taken against the windows made before, which may have moved to make room:
    // it is taken again against where they now stand (the undo window below the tool options).
    window->ApplyDefaultPlacement();
    // A window that stands against its neighbour stays there rather than making room.
    if (window->StandsAgainstNeighbour()) {
      placed.push_back(window->FrameGeometry());
      continue;
    }
    QRect frame = window->FrameGeometry();
    if (OverlapsAny(frame, placed)) {
      const QScreen* screen = window->Dock().screen();
      const QRect area = screen ? screen->availableGeometry() : frame;
      QRect place = NearestFreePlace(frame, placed, area);
      if (!place.isNull()) {
        window->PlaceFrame(place.topLeft());
        frame = place;
      } else if (window->Frame() == ToolFrame::Sizeable) {
        const QRect cut = LeastCut(frame, placed, std::max(80, window->Dock().minimumSizeHint().height()));
        if (!cut.isNull()) {
          window->PlaceFrame(cut.topLeft(), cut.size());
          frame = cut;
        }
      }
    }
    placed.push_back(frame);
  }
}

QRect CToolWindows::UncoveredPart(const QRect& area, int minWidth) const {
  // The columns the floating windows over the area cover, merged; the widest gap between them wins.
  std::vector<std::pair<int, int>> covered;
  for (CToolWindow* window : All()) {
    if (!window->IsFrameShown() || !window->IsFloating()) continue;
    const QRect frame = window->FrameGeometry();
    if (frame.intersects(area)) covered.emplace_back(frame.left(), frame.right());
  }
  std::sort(covered.begin(), covered.end());
  int bestLeft = area.left();
  int bestWidth = 0;
  int from = area.left();
  const auto gap = [&](int to) {
    if (to - from + 1 > bestWidth) {
      bestWidth = to - from + 1;
      bestLeft = from;
    }
  };
  for (const auto& [left, right] : covered) {
    if (left > from) gap(std::min(left - 1, area.right()));
    from = std::max(from, right + 1);
  }
  if (from <= area.right()) gap(area.right());
  if (bestWidth < minWidth) return area;
  return QRect(bestLeft, area.top(), bestWidth, area.height());
}

void CToolWindows::ToggleHidden() {
  for (CToolWindow* window : All()) {
    if (!window->TakesPartInTabKey()) continue;
    if (hidden_) {
      window->ShowFrame(window->RememberedVisible());
    } else if (tabFlags_.HidesSection(window->Section())) {
      window->ShowFrame(false);
    }
  }
  hidden_ = !hidden_;
}

void CToolWindows::ResetPlacement() const {
  for (CToolWindow* window : All()) window->ApplyDefaultPlacement();
  SettleDefaultPlaces();
}

}  // namespace zenk
