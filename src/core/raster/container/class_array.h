#pragma once
// Ordered collections of owned items with a fixed capacity: the layers of a document (1024), its
// selections (16), the vector objects and overlay items of a layer. Item pointers stay valid while items
// are added; positions change only through Insert, Delete and Move. Adding beyond N fails with null.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace zenk {

template <class T, int N>
class class_array {
  static_assert(N > 0);

 public:
  class_array() : items_(std::make_unique<std::array<std::unique_ptr<T>, N>>()) {}
  ~class_array() { Clear(); }
  class_array(const class_array&) = delete;
  class_array& operator=(const class_array&) = delete;

  static constexpr int Capacity() { return N; }
  int GetCount() const { return count_; }
  /// Item i, or null outside 0 .. count - 1.
  T* GetItem(int i) const { return i >= 0 && i < count_ ? (*items_)[i].get() : nullptr; }
  T* GetAt(int i) const { return GetItem(i); }
  T* GetActive() const { return GetItem(active_); }
  /// The active index, or -1 when the array is empty.
  int GetActiveIndex() const { return count_ == 0 ? -1 : active_; }
  void SetActive(int i) {
    if (i >= 0 && i < count_) active_ = i;
  }

  /// Creates a new item at the end and makes it active; null when full.
  T* Add(int* index = nullptr) {
    if (count_ >= N) return nullptr;
    (*items_)[count_] = std::make_unique<T>();
    T* item = (*items_)[count_].get();
    if (index != nullptr) *index = count_;
    active_ = count_;
    ++count_;
    return item;
  }

  /// Adds a new item and moves it to i; when the move is refused it stays at the end.
  T* Insert(int i) {
    int at = 0;
    T* item = Add(&at);
    if (item != nullptr) Move(i, at);
    return item;
  }

  /// Destroys item i and closes the gap; the active index is only kept in range.
  bool Delete(int i) {
    if (count_ == 0 || i < 0 || i >= count_) return false;
    (*items_)[i].reset();
    std::move(items_->begin() + i + 1, items_->begin() + count_, items_->begin() + i);
    --count_;
    if (active_ >= count_) --active_;
    if (active_ < 0) active_ = 0;
    return true;
  }

  /// Moves the item at `from` to `to`, shifting those between; the moved item becomes active.
  bool Move(int to, int from) {
    if (count_ <= 1 || to == from || to < 0 || from < 0 || to >= count_ || from >= count_) return false;
    auto first = items_->begin();
    if (from < to) {
      std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
      std::rotate(first + to, first + from, first + from + 1);
    }
    active_ = to;
    return true;
  }

  /// Puts `item` in slot i (0 .. count - 1) and hands back the item that was there; the active index
  /// and the count stay as they are. Out of range, `item` is handed back untouched.
  std::unique_ptr<T> Replace(int i, std::unique_ptr<T> item) {
    if (i < 0 || i >= count_) return item;
    std::swap((*items_)[i], item);
    return item;
  }

  /// Destroys every item in order; the active index is left as it was.
  void Clear() {
    for (int i = 0; i < count_; ++i) (*items_)[i].reset();
    count_ = 0;
  }

  /// Sets the value of item i (flag arrays of bool).
  void SetValue(int i, const T& value) requires std::is_copy_assignable_v<T> {
    if (i >= 0 && i < count_) *(*items_)[i] = value;
  }

 private:
  int count_ = 0;
  std::unique_ptr<std::array<std::unique_ptr<T>, N>> items_;
  int active_ = 0;
};

/// A `class_array` with a selection flag per item for collections where several items are selected at
/// once. Whenever it is not empty after an operation, the active item is among the selected ones.
template <class T, int N>
class class_array_sel {
 public:
  int GetCount() const { return items_.GetCount(); }
  T* GetItem(int i) const { return items_.GetItem(i); }
  T* GetAt(int i) const { return items_.GetItem(i); }
  T* GetActive() const { return items_.GetActive(); }
  int GetActiveIndex() const { return items_.GetActiveIndex(); }

  bool IsSelected(int i) const {
    if (i < 0 || i >= flags_.GetCount()) return false;
    return *flags_.GetItem(i);
  }
  int CountSelected() const {
    int n = 0;
    for (int i = 0; i < flags_.GetCount(); ++i) n += *flags_.GetItem(i) ? 1 : 0;
    return n;
  }
  void ClearSelection() {
    for (int i = 0; i < flags_.GetCount(); ++i) flags_.SetValue(i, false);
  }
  void SelectAll() {
    for (int i = 0; i < flags_.GetCount(); ++i) flags_.SetValue(i, true);
  }
  /// Flips every flag; the caller restores the active rule with FixActive.
  void InvertSelection() {
    for (int i = 0; i < flags_.GetCount(); ++i) flags_.SetValue(i, !*flags_.GetItem(i));
  }

  /// Restores the rule: the active item is selected; when it lost its flag, the selected item with the
  /// highest index becomes active; with nothing selected, the active item is selected alone.
  void FixActive() {
    if (items_.GetCount() == 0) return;
    if (CountSelected() == 0) {
      const int active = items_.GetActiveIndex();
      if (active >= 0 && active < items_.GetCount()) {
        flags_.SetActive(active);
        ClearSelection();
        flags_.SetValue(active, true);
      }
    }
    if (IsSelected(items_.GetActiveIndex())) return;
    for (int i = flags_.GetCount() - 1; i >= 0; --i) {
      if (*flags_.GetItem(i)) {
        items_.SetActive(i);
        flags_.SetActive(i);
        return;
      }
    }
  }

  void SelectOnly(int i) {
    if (i < 0 || i >= flags_.GetCount()) return;
    ClearSelection();
    flags_.SetValue(i, true);
    items_.SetActive(i);
    flags_.SetActive(i);
    FixActive();
  }

  void SetActive(int i) {
    if (i < 0 || i >= items_.GetCount()) return;
    items_.SetActive(i);
    flags_.SetActive(i);
    SelectOnly(i);
  }

  /// Selects item i and makes it active, leaving the other flags as they are (Ctrl and Shift clicks).
  void MakeActive(int i) {
    if (i < 0 || i >= items_.GetCount()) return;
    items_.SetActive(i);
    flags_.SetActive(i);
    flags_.SetValue(i, true);
  }

  void SetSelected(int i, bool value) {
    if (i < 0 || i >= flags_.GetCount()) return;
    flags_.SetValue(i, value);
    FixActive();
  }

  /// A new item at the end, active and the only one selected; null (nothing changed) when full.
  T* Add(int* index = nullptr) {
    if (items_.GetCount() >= N) return nullptr;
    int at = 0;
    flags_.Add(&at);
    flags_.SetValue(at, false);
    T* item = items_.Add(index);
    ClearSelection();
    FixActive();
    return item;
  }

  /// A new item moved to i, active and the only one selected; null (nothing changed) when full.
  T* Insert(int i) {
    if (items_.GetCount() >= N) return nullptr;
    bool* flag = flags_.Insert(i);
    *flag = false;
    T* item = items_.Insert(i);
    ClearSelection();
    FixActive();
    return item;
  }

  bool Delete(int i) {
    flags_.Delete(i);
    const bool done = items_.Delete(i);
    FixActive();
    return done;
  }
  bool DeleteActive() { return Delete(items_.GetActiveIndex()); }

  /// Moves an item with its selection flag.
  bool Move(int to, int from) {
    flags_.Move(to, from);
    return items_.Move(to, from);
  }
  bool MoveActiveTo(int to) { return Move(to, items_.GetActiveIndex()); }

  void Clear() {
    items_.Clear();
    flags_.Clear();
  }

 private:
  // Members die in reverse order: the flags go before the items.
  class_array<T, N> items_;
  class_array<bool, N> flags_;
};

}  // namespace zenk
