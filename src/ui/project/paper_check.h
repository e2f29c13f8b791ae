#pragma once
// OK's check of a paper entry, shared by the new canvas, new project and page add dialogs: a
// resolution of 1 to 9600 dpi and sides that make a page of 1 to 32760 whole pixels in their units.
// The first field that cannot is refused by its label with the range it takes, shown with the
// decimals that hold a valid size (1 pixel at 600 dpi is 0.0043 cm), and takes the focus.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/unit_edit_pair.h"

namespace zenk {

struct TPaperFields {
  QLineEdit* width;
  SizeUnit widthUnit;
  QLabel* widthLabel;
  QLineEdit* height;
  SizeUnit heightUnit;
  QLabel* heightLabel;
  QComboBox* dpi;
  QLabel* dpiLabel;
};

/// The highest resolution a document takes, as the resolution dialog has it.
inline constexpr int kMaxPaperDpi = 9600;

/// True when a side of `pixels` makes a page: its whole pixels lie within the canvas.
bool MakesPageSide(double pixels);
/// True when every field holds a value that makes a page; else refuses the first that does not over
/// `dialog` and returns false.
bool CheckPaperFields(QWidget* dialog, const TPaperFields& fields);
/// The same for the two sides alone, at the resolution `dpi` (the page add dialog reads a resolution
/// that is no number as 600).
bool CheckPaperSides(QWidget* dialog, const TPaperFields& fields, int dpi);

}  // namespace zenk
