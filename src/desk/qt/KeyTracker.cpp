#include "desk/qt/KeyTracker.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace nemb {

KeyTracker& KeyTracker::instance() {
    static KeyTracker* tracker = nullptr;
    if (!tracker) {
        tracker = new KeyTracker(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
        QObject::connect(tracker, &QObject::destroyed, [] { tracker = nullptr; });
    }
    return *tracker;
}

KeyTracker::KeyTracker(QObject* parent) : QObject(parent) {}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            // One key event reaches the filter once per object it passes on
            // its way up; repeats of a held key change nothing.
            if (k->key() == Qt::Key_K && !k->isAutoRepeat()) kDown_ = event->type() == QEvent::KeyPress;
            break;
        }
        case QEvent::ApplicationDeactivate:
            // A key let go in another program is never seen here.
            kDown_ = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nemb
