#pragma once
// Checks that a form's caption rows find their controls in every interface language, that every
// control shows the caption its row gives, and that no caption is clipped.
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

namespace frelin_test {

/// Makes the form once a language with `make`, shows it and checks it against the rows of `form`.
void ExpectCaptionsShownWhole(std::string_view form, const std::function<std::unique_ptr<QWidget>()>& make);

}  // namespace frelin_test
