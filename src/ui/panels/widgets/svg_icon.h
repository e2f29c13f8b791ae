#pragma once
// An icon drawn from a drawing of the resources: the drawing is read once, and drawn at each size and
// state the first time it is asked for.

#include <QIcon>
#include <QString>

namespace zenk {

/// The icon of the drawing at `path`, as the toolkit's own icon of that file shows it (every size
/// drawn from the drawing, the disabled and active looks made by the style). A drawing that cannot
/// be read gives an empty icon.
QIcon DrawingIcon(const QString& path);

}  // namespace zenk
