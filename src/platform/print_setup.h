#pragma once
// The program's one printer for the run: File > Printer Settings sets it up, printing uses it, so the
// paper and printer chosen hold until the program ends.
#include <QPrinter>
#include <QWidget>

namespace zenk {

/// The printer of the run, made at first use at the printer's own resolution.
QPrinter& ProgramPrinter();

/// The desktop's page and printer set-up over `owner`; true when the user accepted it.
bool ShowPrinterSetup(QWidget* owner);

}  // namespace zenk
