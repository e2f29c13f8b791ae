#pragma once
// The system colour chooser, with one table of custom colours for the whole run.
#include <QWidget>

#include <cstdint>

namespace zenk {

/// Opens the chooser, with its custom-colour editor, on `rgb` (0x00RRGGBB, the program's own order:
/// no exchange of red and blue is needed). On OK writes the chosen colour there and returns true;
/// Cancel returns false and leaves it alone.
bool ShowColorDialog(QWidget* owner, std::uint32_t& rgb);

}  // namespace zenk
