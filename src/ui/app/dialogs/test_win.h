#pragma once
// Help > Developer > Test: a 500 x 700 headless document with multi-threading on, shown 1:1, to draw
// on with the current brush outside any document; the status line gives the time of the last
// pointer event.
#include <QImage>
#include <QLabel>

#include <memory>

#include "platform/dialog.h"

namespace zenk {

class CImagePanel;
class CMangaBenchDoc;
class CMangaControl;

class TFormTest final : public CDialog {
 public:
  TFormTest(QWidget* owner, CMangaControl& brushes);
  ~TFormTest() override;

  /// A new blank document with the main window's current brush and colours.
  void Reset();
  CMangaBenchDoc& Document() { return *doc_; }

  CImagePanel* PaintBox;
  QLabel* LabelStatus;
  QPushButton* ButtonReset;
  QPushButton* BitBtnOk;

 private:
  template <class Call>
  void Timed(Call call);
  void Present();

  CMangaControl& brushes_;
  std::unique_ptr<CMangaBenchDoc> doc_;
  std::int32_t button_ = 0;
  QImage shown_;
};

}  // namespace zenk
