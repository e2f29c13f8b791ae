#pragma once
// A row of controls that moves what no longer fits onto the next line, so that a narrow window keeps
// every control at its full width instead of cutting its caption.
#include <QLayout>
#include <QList>

namespace zenk {

class CFlowRow final : public QLayout {
 public:
  explicit CFlowRow(QWidget* parent = nullptr);
  ~CFlowRow() override;
  CFlowRow(const CFlowRow&) = delete;
  CFlowRow& operator=(const CFlowRow&) = delete;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in `rect` (only measures when `apply` is false) and returns the height used.
  int Arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
};

}  // namespace zenk
