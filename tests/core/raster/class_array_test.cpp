/*
 * Checks the fixed-capacity owning arrays: order, the active index, ownership and, in the
 * selecting variant, the link between selection and active item. Items carry an id that is printed
 * as a letter, so an order reads as a short string such as "ACD".
 */
#include "core/raster/container/class_array.h"

#include <gtest/gtest.h>

#include <string>

namespace zenk {
namespace {

// The live count is shared by all tests in the program, so the exact counts expected below hold
// only if every array has destroyed its items by then.
struct Item {
  static inline int alive = 0;
  int id = 0;
  Item() { ++alive; }
  ~Item() { --alive; }
};

template <int N>
std::string Order(const class_array<Item, N>& a) {
  std::string s;
  for (int i = 0; i < a.GetCount(); ++i) s += static_cast<char>('A' + a.GetItem(i)->id);
  return s;
}

// Add returns null once the array is full and the result is used unchecked, so n must fit in the
// free capacity.
template <int N>
void Fill(class_array<Item, N>& a, int n) {
  for (int i = 0; i < n; ++i) a.Add()->id = i;
}

TEST(ClassArray, RefusesBeyondCapacityAndOwnsItsItems) {
  {
    class_array<Item, 16> selects;
    Fill(selects, 16);
    EXPECT_EQ(selects.Add(), nullptr);
    EXPECT_EQ(selects.GetCount(), 16);
    EXPECT_EQ(Item::alive, 16);
  }
  EXPECT_EQ(Item::alive, 0);
}

// Deleting before the active item shifts its index from 3 to 2, so D stays active. Move takes the
// destination first: Move(2, 0) carries A to the end, and the moved item becomes active. Insert
// activates the new item too, and an index past the end appends.
TEST(ClassArray, DeleteMoveAndInsertKeepOrderAndActive) {
  class_array<Item, 1024> a;
  Fill(a, 4);
  a.SetActive(3);
  ASSERT_TRUE(a.Delete(1));
  EXPECT_EQ(Order(a), "ACD");
  EXPECT_EQ(a.GetActiveIndex(), 2);

  class_array<Item, 1024> m;
  Fill(m, 3);
  ASSERT_TRUE(m.Move(2, 0));
  EXPECT_EQ(Order(m), "BCA");
  EXPECT_EQ(m.GetActiveIndex(), 2);
  ASSERT_TRUE(m.Move(0, 2));
  EXPECT_EQ(Order(m), "ABC");
  EXPECT_FALSE(m.Move(1, 1));

  class_array<Item, 1024> ins;
  Fill(ins, 2);
  ins.Insert(0)->id = 13;
  EXPECT_EQ(Order(ins), "NAB");
  EXPECT_EQ(ins.GetActiveIndex(), 0);
  ins.Insert(9)->id = 25;
  EXPECT_EQ(Order(ins), "NABZ");
  EXPECT_EQ(ins.GetActiveIndex(), 3);

  class_array<Item, 4> one;
  Fill(one, 1);
  ASSERT_TRUE(one.Delete(0));
  EXPECT_EQ(one.GetActiveIndex(), -1);
  EXPECT_EQ(one.GetActive(), nullptr);
}

TEST(ClassArraySel, ActiveItemIsAlwaysSelected) {
  class_array_sel<Item, 1024> a;
  for (int i = 0; i < 5; ++i) a.Add();
  a.SelectOnly(2);
  a.SetSelected(2, false);  // the only selected item comes back
  EXPECT_TRUE(a.IsSelected(2));
  EXPECT_EQ(a.GetActiveIndex(), 2);

  a.SetSelected(1, true);
  a.SetSelected(4, true);
  // Deselecting the active item hands activity to one still selected: of 1 and 4, it is 4.
  a.SetSelected(2, false);
  EXPECT_EQ(a.GetActiveIndex(), 4);

  a.SetSelected(0, true);
  a.Add();
  EXPECT_EQ(a.CountSelected(), 1);
  EXPECT_EQ(a.GetActiveIndex(), 5);
  EXPECT_TRUE(a.IsSelected(5));
}

// A refused Add or Insert must fail before the step that normally reduces the selection to the new
// item, or the user's selection would be lost.
TEST(ClassArraySel, AddingToAFullArrayChangesNothing) {
  class_array_sel<Item, 3> a;
  for (int i = 0; i < 3; ++i) a.Add();
  a.SelectOnly(0);
  a.SetSelected(1, true);
  EXPECT_EQ(a.Add(), nullptr);
  EXPECT_EQ(a.Insert(0), nullptr);
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a.CountSelected(), 2);
  EXPECT_TRUE(a.IsSelected(0));
  EXPECT_TRUE(a.IsSelected(1));
}

}  // namespace
}  // namespace zenk
