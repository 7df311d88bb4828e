#pragma once
// "Zmiana nazwy": a train's new number. "OK" or Enter confirms, "Anuluj"
// or closing the window cancels.
#include <QDialog>
#include <QLineEdit>
#include <optional>
#include <string>

namespace nemb {

class ZmianaNazwy : public QDialog {
    Q_OBJECT
public:
    explicit ZmianaNazwy(QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }

    // Shows the dialog modally with `numer` in the field; the text when confirmed.
    static std::optional<std::string> Zapytaj(QWidget* parent, const std::string& numer);

private:
    QLineEdit* edit_;
};

}  // namespace nemb
