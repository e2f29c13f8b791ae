#pragma once
// Every dialog of the shell, made one by one for the tests that walk all of them.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <QWidget>

namespace zenk::test {

struct TDialogMaker {
  std::string_view form;
  std::function<std::unique_ptr<QWidget>()> make;
};

/// One maker a dialog, in file-name order.
const std::vector<TDialogMaker>& AllDialogs();

}  // namespace zenk::test
