#pragma once
// Checks that a form's caption rows find their controls in every interface language, that every
// control shows the caption its row gives, and that no caption is clipped.
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "core/lang/caption_table.h"

namespace frelin_test {

/// The components of `rows` that `form` has no control or action for, or whose control cannot take
/// the row's property (a caption on a plain widget that is neither a window nor a tab page, items on
/// a control that holds no list). Empty when every row finds its widget.
QStringList MissingCaptionTargets(QWidget& form, std::span<const zenk::TCaptionRow> rows);

/// Makes the form once a language with `make`, shows it and checks it against the rows of `form`.
void ExpectCaptionsShownWhole(std::string_view form, const std::function<std::unique_ptr<QWidget>()>& make);

}  // namespace frelin_test
