/*
 * Steps a clamped integer from two arrow buttons, taking the buddy's typed number over the stored
 * position whenever it parses.
 */
#include "ui/panels/tool_options/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "core/base/number_text.h"

namespace zenk {
namespace {

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(type);
  button->setAutoRepeat(true);
  // Clicking an arrow leaves the keyboard focus where it is, for instance in the buddy being typed
  // in.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(16, 11);
  return button;
}

}  // namespace

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up_ = Arrow(this, Qt::UpArrow, "Up");
  down_ = Arrow(this, Qt::DownArrow, "Down");
  column->addWidget(up_);
  column->addWidget(down_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (QToolButton* button : {up_, down_}) {
    const int direction = button == up_ ? 1 : -1;
    // With auto-repeat Qt emits pressed and clicked again at intervals while the arrow is held, so
    // both handlers run for each repeat.
    connect(button, &QToolButton::pressed, this, [this] {
      if (pressed_) pressed_();
    });
    connect(button, &QToolButton::clicked, this, [this, direction] { Step(direction); });
  }
}

void CUpDown::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  // std::clamp needs its low bound no greater than its high one, so a reversed range such as 10 to
  // 5 collapses to 10 to 10.
  maximum_ = std::max(minimum, maximum);
  position_ = Clamped(position_);
}

void CUpDown::SetBuddy(QLineEdit* buddy) {
  buddy_ = buddy;
  SetPosition(position_);
}

int CUpDown::Clamped(int value) const {
  return std::clamp(value, minimum_, maximum_);
}

bool CUpDown::ParseBuddy(int& value) const {
  if (!buddy_) return false;
  try {
    const std::string text = buddy_->text().trimmed().toStdString();
    if (text.empty()) return false;
    value = StringToInt(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int CUpDown::Position() const {
  int typed = 0;
  return ParseBuddy(typed) ? Clamped(typed) : position_;
}

void CUpDown::SetPosition(int position) {
  position_ = Clamped(position);
  if (buddy_) buddy_->setText(QString::number(position_));
}

bool CUpDown::ReadBuddy() {
  int typed = 0;
  if (!ParseBuddy(typed)) return false;
  SetPosition(typed);
  return true;
}

void CUpDown::Step(int direction) {
  // With a range of 0 to 100 and an increment of 1, a typed 150 reads as 100, and Up asks for 101,
  // which is stored as 100.
  if (buddy_) SetPosition(Position() + direction * increment_);
  if (clicked_) clicked_(direction);
}

}  // namespace zenk
