/*
 * Stacks the edit above a centred button; the caller reads the text through `edit()` after
 * acceptance.
 */
#include "app/LineDialog.h"

#include <QPushButton>
#include <QVBoxLayout>

LineDialog::LineDialog(QWidget* parent) : QDialog(parent, Qt::Tool), edit_(new QLineEdit(this)) {
    setWindowTitle(QString::fromUtf8(DefaultCaption));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The text is not checked, so an empty line is accepted too.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(edit_, &QLineEdit::returnPressed, this, &QDialog::accept);
    setMinimumWidth(280);
}
