#pragma once
// The base of every window of the program. It turns the toolkit's events into the handlers a form
// overrides (FormShow, FormActivate, FormResize, FormKeyDown ...), applies the form's caption table
// once before the window is first shown, and builds named controls in one line:
//
//   TFormExample::TFormExample(QWidget* owner) : CDialog(owner, "TFormExample") {
//     AddRow(Label("LabelAmount"), EditAmount = SpinBox("EditAmount", {1, 100}));
//     AddButtons({OkButton(), CancelButton()});
//     OnChange(EditAmount, &TFormExample::Preview);
//   }
//
// Each control's objectName is the name given, which is how the caption table and the tests find it.
// Layouts place everything; a stated size is a minimum.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEnterEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/host/input_state.h"
#include "core/host/key_codes.h"
#include "platform/caption_applier.h"
#include "platform/field_check.h"
#include "platform/qt_keys.h"

namespace zenk {

/// A whole-number range of a spin box or track bar.
struct TRange {
  int min;
  int max;
};

/// Spacing in a `Row` or `Column`; `kStretch` takes the free space.
struct TSpace {
  int pixels;
};
inline constexpr TSpace kStretch{-1};

/// How a form sees keys before its controls do.
enum class KeyPreview {
  Off,      // keys go to the focused control; what it leaves reaches FormKeyDown
  Preview,  // FormKeyDown sees every key first; a key it handles goes no further
  Capture,  // as Preview, and ahead of buttons' mnemonics and shortcuts; Enter and Esc still reach
            // the dialog's default and cancel buttons unless the handler takes them
};

/// Widgets and layouts in a row or column, with `TSpace` between them.
class TLayoutItem {
 public:
  TLayoutItem(QWidget* widget) : widget_(widget) {}
  TLayoutItem(QLayout* layout) : layout_(layout) {}
  TLayoutItem(TSpace space) : space_(space.pixels), isSpace_(true) {}
  void AddTo(QBoxLayout& box) const {
    if (widget_) box.addWidget(widget_);
    if (layout_) box.addLayout(layout_);
    if (isSpace_) space_ < 0 ? box.addStretch(1) : box.addSpacing(space_);
  }

 private:
  QWidget* widget_ = nullptr;
  QLayout* layout_ = nullptr;
  int space_ = 0;
  bool isSpace_ = false;
};

template <class Base>
class TForm : public Base {
  static_assert(std::is_base_of_v<QWidget, Base>);

 public:
  /// The form's name finds its caption table; it is also its objectName.
  const std::string& FormName() const { return formName_; }
  /// True once the caption table has been applied (before the first showing).
  bool CaptionsApplied() const { return captionsApplied_; }

  void setVisible(bool visible) override {
    if (visible && !captionsApplied_) {
      captionsApplied_ = true;
      ApplyFormCaptions(*this, formName_);
      FormCaptionsApplied();
    }
    Base::setVisible(visible);
  }

 protected:
  TForm(QWidget* owner, std::string_view formName, Qt::WindowFlags flags)
      : Base(owner, flags), formName_(formName) {
    this->setObjectName(QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size())));
    root_ = new QVBoxLayout(this);  // NOLINT(cppcoreguidelines-owning-memory): Qt's parent owns it
  }

  // ---- Handlers. Each runs on the user-interface thread; the defaults do nothing. ----

  /// Before each showing (the window is not yet on the screen).
  virtual void FormShow() {}
  virtual void FormHide() {}
  /// The window became the active one.
  virtual void FormActivate() {}
  virtual void FormDeactivate() {}
  virtual void FormResize() {}
  /// A key went down (auto-repeat included). Return true when the key is handled: it goes no further.
  virtual bool FormKeyDown(VirtualKey /*key*/, ShiftState /*shift*/) { return false; }
  /// A key came up. Releases of auto-repeat never arrive here.
  virtual bool FormKeyUp(VirtualKey /*key*/, ShiftState /*shift*/) { return false; }
  /// The wheel turned by `delta` (120 a notch, positive away from the user) at `position` in form
  /// coordinates. Return true when handled.
  virtual bool FormMouseWheel(int /*delta*/, ShiftState /*shift*/, QPoint /*position*/) { return false; }
  /// The pointer came over the window or left it.
  virtual void FormMouseEnter() {}
  virtual void FormMouseLeave() {}
  /// Asked before closing by the close box or `close()`; false keeps the window open.
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose() {}
  /// After the caption table has been applied, for texts that depend on it.
  virtual void FormCaptionsApplied() {}

  void SetKeyPreview(KeyPreview mode) {
    if (keyPreview_ == KeyPreview::Off && mode != KeyPreview::Off) qApp->installEventFilter(this);
    if (keyPreview_ != KeyPreview::Off && mode == KeyPreview::Off) qApp->removeEventFilter(this);
    keyPreview_ = mode;
  }

  /// The smallest client size; the layout may make the window larger, never smaller.
  void SetMinimumClientSize(int width, int height) { this->setMinimumSize(width, height); }

  // ---- Builders: each makes a control named `name`, owned by the form. ----

  template <class Widget>
  Widget* Make(std::string_view name) {
    auto* widget = new Widget(this);  // NOLINT(cppcoreguidelines-owning-memory): Qt's parent owns it
    widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    return widget;
  }
  QLabel* Label(std::string_view name, const QString& text = {}) {
    auto* label = Make<QLabel>(name);
    label->setText(text);
    return label;
  }
  QPushButton* Button(std::string_view name, const QString& text = {}) {
    auto* button = Make<QPushButton>(name);
    button->setText(text);
    button->setAutoDefault(false);
    return button;
  }
  QCheckBox* CheckBox(std::string_view name, const QString& text = {}) {
    auto* box = Make<QCheckBox>(name);
    box->setText(text);
    return box;
  }
  QRadioButton* RadioButton(std::string_view name, const QString& text = {}) {
    auto* button = Make<QRadioButton>(name);
    button->setText(text);
    return button;
  }
  QGroupBox* GroupBox(std::string_view name, const QString& title = {}) {
    auto* group = Make<QGroupBox>(name);
    group->setTitle(title);
    return group;
  }
  QLineEdit* Edit(std::string_view name, const QString& text = {}) {
    auto* edit = Make<QLineEdit>(name);
    edit->setText(text);
    return edit;
  }
  /// A line edit for a number (`whole`: an integer); a dialog's OK refuses text that is none.
  QLineEdit* NumberEdit(std::string_view name, bool whole, const QString& text = {}) {
    QLineEdit* edit = Edit(name, text);
    MarkNumberField(edit, whole);
    return edit;
  }
  QSpinBox* SpinBox(std::string_view name, TRange range) {
    auto* spin = Make<QSpinBox>(name);
    spin->setRange(range.min, range.max);
    return spin;
  }
  QSlider* TrackBar(std::string_view name, TRange range) {
    auto* slider = Make<QSlider>(name);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(range.min, range.max);
    return slider;
  }
  /// A drop-down list to choose from (no typing).
  QComboBox* ComboBox(std::string_view name, std::initializer_list<QString> items = {}) {
    auto* combo = Make<QComboBox>(name);
    for (const QString& item : items) combo->addItem(item);
    return combo;
  }
  QListWidget* ListBox(std::string_view name) {
    auto* list = Make<QListWidget>(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
  }
  /// A set of tabs; `Page` adds one.
  QTabWidget* Tabs(std::string_view name) { return Make<QTabWidget>(name); }
  /// A page of `tabs` named `name`, laid out by `layout`; the caption table sets its tab's text.
  QWidget* Page(QTabWidget* tabs, std::string_view name, QLayout* layout, const QString& caption = {}) {
    auto* page = Make<QWidget>(name);
    page->setLayout(layout);
    tabs->addTab(page, caption);
    return page;
  }
  /// The one-text status line at the bottom of a tool window.
  QStatusBar* StatusBar(std::string_view name) {
    auto* bar = Make<QStatusBar>(name);
    bar->setSizeGripEnabled(false);
    return bar;
  }
  /// A read-only report list with whole-row selection and the given column headers.
  QTreeWidget* ReportView(std::string_view name, const QStringList& columns) {
    auto* view = Make<QTreeWidget>(name);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setColumnCount(static_cast<int>(columns.size()));
    view->setHeaderLabels(columns);
    view->header()->setStretchLastSection(true);
    return view;
  }

  // ---- Layout. The form's body is a column: rows of label and control, then any other parts. ----

  /// One row of the form's label-and-control grid.
  void AddRow(QWidget* label, QWidget* control) { Grid().addRow(label, control); }
  void AddRow(QWidget* control) { Grid().addRow(control); }
  /// A label and a row or column of controls.
  void AddRow(QWidget* label, QLayout* controls) { Grid().addRow(label, controls); }
  void AddWidget(QWidget* widget) {
    grid_ = nullptr;
    root_->addWidget(widget);
  }
  void AddLayout(QLayout* layout) {
    grid_ = nullptr;
    root_->addLayout(layout);
  }
  /// Buttons at the bottom, to the right.
  void AddButtons(std::initializer_list<QAbstractButton*> buttons) {
    auto* row = new QHBoxLayout;  // NOLINT(cppcoreguidelines-owning-memory): AddLayout hands it to Qt
    row->addStretch(1);
    for (QAbstractButton* button : buttons) row->addWidget(button);
    AddLayout(row);
  }

  static QHBoxLayout* Row(std::initializer_list<TLayoutItem> items) {
    auto* row = new QHBoxLayout;  // NOLINT(cppcoreguidelines-owning-memory): the caller adds it to a form
    for (const TLayoutItem& item : items) item.AddTo(*row);
    return row;
  }
  static QVBoxLayout* Column(std::initializer_list<TLayoutItem> items) {
    auto* column = new QVBoxLayout;  // NOLINT(cppcoreguidelines-owning-memory): the caller adds it to a form
    for (const TLayoutItem& item : items) item.AddTo(*column);
    return column;
  }
  /// Places `layout` inside a group box.
  static QGroupBox* Grouped(QGroupBox* group, QLayout* layout) {
    group->setLayout(layout);
    return group;
  }

  // ---- Connections. A handler is a member function of the form, or any callable. ----

  template <class F>
  void OnClick(QAbstractButton* button, F handler) {
    QObject::connect(button, &QAbstractButton::clicked, this, Bind(handler));
  }
  template <class F>
  void OnChange(QLineEdit* edit, F handler) {
    QObject::connect(edit, &QLineEdit::textChanged, this, Bind(handler));
  }
  template <class F>
  void OnChange(QSpinBox* spin, F handler) {
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, Bind(handler));
  }
  template <class F>
  void OnChange(QSlider* slider, F handler) {
    QObject::connect(slider, &QSlider::valueChanged, this, Bind(handler));
  }
  template <class F>
  void OnChange(QComboBox* combo, F handler) {
    QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, Bind(handler));
  }
  template <class F>
  void OnChange(QAbstractButton* box, F handler) {
    QObject::connect(box, &QAbstractButton::toggled, this, Bind(handler));
  }
  /// The selected row changed, by the user or the program.
  template <class F>
  void OnSelect(QListWidget* list, F handler) {
    QObject::connect(list, &QListWidget::currentRowChanged, this, Bind(handler));
  }
  template <class F>
  void OnSelect(QTreeWidget* view, F handler) {
    QObject::connect(view, &QTreeWidget::itemSelectionChanged, this, Bind(handler));
  }

  /// Runs `change` with the signals of `widgets` blocked, for refills and values the program sets.
  template <class F>
  static void Quietly(std::initializer_list<QObject*> widgets, F change) {
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* widget : widgets) blockers.push_back(std::make_unique<QSignalBlocker>(widget));
    change();
  }

  // ---- Events, turned into the handlers above. ----

  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (!event->spontaneous()) FormShow();
  }
  void hideEvent(QHideEvent* event) override {
    Base::hideEvent(event);
    if (!event->spontaneous()) FormHide();
  }
  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    FormResize();
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return Base::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event != previewed_ &&
        FormKeyDown(VirtualKeyFromEvent(*event), ShiftStateFromQt(event->modifiers()))) {
      return;
    }
    Base::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event != previewed_ && !event->isAutoRepeat() &&
        FormKeyUp(VirtualKeyFromEvent(*event), ShiftStateFromQt(event->modifiers()))) {
      return;
    }
    Base::keyReleaseEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    const QPoint position = event->position().toPoint();
    if (FormMouseWheel(event->angleDelta().y(), ShiftStateFromQt(event->modifiers(), event->buttons()),
                       position)) {
      event->accept();
      return;
    }
    Base::wheelEvent(event);
  }
  void enterEvent(QEnterEvent* event) override {
    Base::enterEvent(event);
    FormMouseEnter();
  }
  void leaveEvent(QEvent* event) override {
    Base::leaveEvent(event);
    FormMouseLeave();
  }
  void closeEvent(QCloseEvent* event) override {
    if (!FormCloseQuery()) {
      event->ignore();
      return;
    }
    FormClose();
    Base::closeEvent(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
      return Base::eventFilter(watched, event);
    }
    // A key event travels from the focused control up through its parents; the form looks at it
    // once, where it starts.
    QWidget* focus = QApplication::focusWidget();
    QWidget* start = focus && focus->window() == this ? focus : this;
    if (watched != start) return Base::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const VirtualKey key = VirtualKeyFromEvent(*keyEvent);
    const bool dialogKey = key == VirtualKey::Enter || key == VirtualKey::Escape;
    if (type == QEvent::ShortcutOverride) {
      // Accepting it keeps mnemonics and shortcuts from taking the key before the form sees it.
      if (keyPreview_ == KeyPreview::Capture && !dialogKey) keyEvent->accept();
      return false;
    }
    previewed_ = keyEvent;
    const ShiftState shift = ShiftStateFromQt(keyEvent->modifiers());
    if (type == QEvent::KeyPress) return FormKeyDown(key, shift);
    return !keyEvent->isAutoRepeat() && FormKeyUp(key, shift);
  }

 private:
  template <class F>
  auto Bind(F handler) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      return [this, handler] { (static_cast<typename TMemberClass<F>::type*>(this)->*handler)(); };
    } else {
      return handler;
    }
  }
  template <class F>
  struct TMemberClass;
  template <class C>
  struct TMemberClass<void (C::*)()> {
    using type = C;
  };

  QFormLayout& Grid() {
    if (!grid_) {
      grid_ = new QFormLayout;  // NOLINT(cppcoreguidelines-owning-memory): root_ takes it below
      root_->addLayout(grid_);
    }
    return *grid_;
  }

  std::string formName_;
  QVBoxLayout* root_ = nullptr;
  QFormLayout* grid_ = nullptr;
  KeyPreview keyPreview_ = KeyPreview::Off;
  const QKeyEvent* previewed_ = nullptr;
  bool captionsApplied_ = false;
};

}  // namespace zenk
