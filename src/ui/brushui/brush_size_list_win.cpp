/*
 * Shows brush sizes as editable text, one line a size, and reads the text back into a list;
 * SetSizes and GetSizes convert through UTF-8, and between the two calls the text box holds the
 * only copy of the data.
 */
#include "ui/brushui/brush_size_list_win.h"

#include <QPlainTextEdit>

#include "platform/qt_text.h"

namespace zenk {

TFormBrushSizeList::TFormBrushSizeList(QWidget* owner) : CDialog(owner, "TFormBrushSizeList") {
  setWindowTitle(QStringLiteral("ブラシサイズ候補"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Memo = Make<QPlainTextEdit>("Memo");
  Memo->setMinimumSize(201, 225);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  AddWidget(Memo);
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  AddButtons({BitBtnOk, BitBtnCancel});
}

void TFormBrushSizeList::SetSizes(const TBrushSizeList& sizes) {
  QStringList lines;
  for (const double size : sizes) lines.append(Utf8ToQString(BrushSizeLineText(size)));
  Memo->setPlainText(lines.join(QLatin1Char('\n')));
}

TBrushSizeList TFormBrushSizeList::GetSizes() const {
  TBrushSizeList sizes;
  // An empty box still splits into one empty line, which parses to nothing, so the result is an
  // empty list.
  for (const QString& line : Memo->toPlainText().split(QLatin1Char('\n'))) {
    if (const std::optional<double> size = ParseBrushSizeLine(ToUtf8(line))) sizes.push_back(*size);
  }
  return sizes;
}

}  // namespace zenk
