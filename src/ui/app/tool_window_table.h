#pragma once
// Makes the tool windows of the main window, in the order their default places depend on.
namespace zenk {

class TMainForm;

void CreateToolWindows(TMainForm& main);

}  // namespace zenk
