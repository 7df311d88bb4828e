#pragma once
// Whether the K key is down, watched across the whole application: the desk
// asks at the moment it handles a mouse event, whichever window has focus.
#include <QObject>

namespace nemb {

class KeyTracker : public QObject {
    Q_OBJECT
public:
    // The one tracker, installed on the running application on first use.
    static KeyTracker& instance();
    bool kDown() const { return kDown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyTracker(QObject* parent);
    bool kDown_ = false;
};

}  // namespace nemb
