#pragma once
// A pair of arrow buttons that steps a whole number within a range, optionally tied to a text field
// that shows the number (its buddy). As with the arrows beside a number field, the position follows
// what is typed: reading it parses the buddy's text and keeps the result within the range, and a text
// that is not a number reads as the last position. Without a buddy the arrows only report their
// clicks, for a field whose step the owner computes itself.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace zenk {

class CUpDown final : public QWidget {
 public:
  explicit CUpDown(QWidget* parent = nullptr);

  void SetRange(int minimum, int maximum);
  void SetIncrement(int increment) { increment_ = increment; }
  /// The field that shows the position; it is rewritten whenever the position is set.
  void SetBuddy(QLineEdit* buddy);

  /// The buddy's number within the range, or the last position when it holds no number.
  int Position() const;
  /// Stores `position` within the range and writes it into the buddy.
  void SetPosition(int position);
  /// Takes the buddy's number as the position, kept within the range, and writes it back.
  /// False when the text is no whole number: nothing changes.
  bool ReadBuddy();

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }

  /// Runs when an arrow is pressed, before it steps.
  void OnPress(std::function<void()> handler) { pressed_ = std::move(handler); }
  /// Runs after an arrow stepped the position (with a buddy) or was clicked (without); +1 up, -1 down.
  void OnClick(std::function<void(int direction)> handler) { clicked_ = std::move(handler); }

  /// What an arrow does: steps by the increment (with a buddy) and reports the click.
  void Step(int direction);

 private:
  int Clamped(int value) const;
  bool ParseBuddy(int& value) const;

  QPointer<QLineEdit> buddy_;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int minimum_ = 0;
  int maximum_ = 100;
  int increment_ = 1;
  int position_ = 0;
  std::function<void()> pressed_;
  std::function<void(int)> clicked_;
};

}  // namespace zenk
