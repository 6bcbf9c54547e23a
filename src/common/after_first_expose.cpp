#include "common/after_first_expose.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tavrik {

namespace {

// Watches the window for its first expose; the window paints while handling that event, so the
// work is queued behind it.
class ExposeWatcher : public QObject {
 public:
  ExposeWatcher(QWidget* window, std::function<void()> work)
      : QObject(window), window_(window), work_(std::move(work)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !queued_) {
      queued_ = true;
      QTimer::singleShot(0, window_, [this] {
        std::function<void()> work = std::move(work_);
        deleteLater();
        work();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  std::function<void()> work_;
  bool queued_ = false;
};

}  // namespace

void AfterFirstExpose(QWidget* window, std::function<void()> work) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || handle->isExposed()) {
    QTimer::singleShot(0, window, std::move(work));
    return;
  }
  handle->installEventFilter(new ExposeWatcher(window, std::move(work)));
}

}  // namespace tavrik
