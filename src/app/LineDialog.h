#pragma once
#include <QDialog>
#include <QLineEdit>

// The one-line input dialog: a caption, an edit and "OK". "OK" or Enter
// accepts; closing the window any other way rejects.
class LineDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* DefaultCaption = "Dyżur przejmuje:";

    explicit LineDialog(QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};
