/*
 * Builds the small dialog in code and wraps it in one blocking call that returns the entered text
 * or nothing.
 */
#include "view/qt/ZmianaNazwy.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nemb {

ZmianaNazwy::ZmianaNazwy(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("Zmiana nazwy"));
    edit_->setObjectName("Edit1");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setDefault(true);  // Enter in the field confirms
    auto* anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName("Button2");
    // Push buttons in a dialog are auto-default, so without this "Anuluj" would take over Enter
    // when it has the focus.
    anuluj->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(edit_);
    uklad->addLayout(przyciski);
}

std::optional<std::string> ZmianaNazwy::Zapytaj(QWidget* parent, const std::string& numer) {
    ZmianaNazwy d(parent);
    d.edit()->setText(QString::fromStdString(numer));
    // With everything selected, typing replaces the old number at once.
    d.edit()->selectAll();
    // An empty field that is confirmed comes back as an empty string, distinct from the nullopt of
    // a cancel.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.edit()->text().toStdString();
}

}  // namespace nemb
