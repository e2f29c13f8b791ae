#pragma once
// The one place where windows find each other. Each form class has one instance for the whole run,
// made at its first use (or at start-up by asking for it then) as a window of the owner, so a dialog
// keeps its values from one showing to the next.
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace zenk {

class CFormRegistry {
 public:
  /// Forms are made as windows of `owner` (the main window), which deletes them at its end.
  explicit CFormRegistry(QWidget* owner) : owner_(owner) {}
  ~CFormRegistry();
  CFormRegistry(const CFormRegistry&) = delete;
  CFormRegistry& operator=(const CFormRegistry&) = delete;

  /// The instance of `Form`, made on the first call as `Form(owner, args...)`; later calls ignore
  /// `args`.
  template <class Form, class... Args>
  Form& Get(Args&&... args) {
    QPointer<QWidget>& slot = forms_[std::type_index(typeid(Form))];
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): Qt's parent owns the form; the slot only watches
    if (!slot) slot = new Form(owner_, std::forward<Args>(args)...);
    return static_cast<Form&>(*slot);
  }
  /// The instance if it has been made, else null.
  template <class Form>
  Form* Find() const {
    const auto found = forms_.find(std::type_index(typeid(Form)));
    return found == forms_.end() ? nullptr : static_cast<Form*>(found->second.data());
  }

 private:
  QPointer<QWidget> owner_;
  std::map<std::type_index, QPointer<QWidget>> forms_;
};

}  // namespace zenk
