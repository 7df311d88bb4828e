/*
 * Asks the user at which place a fault is reported: a small modal window shows a list, and the
 * entry left selected goes back to the caller. The index check stands apart from the window, so
 * the choice is decided without any widget.
 */
#include "app/CrossingDialogs.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace {

void wysrodkuj(QWidget* w) {
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        w->move(ekran->availableGeometry().center() - w->rect().center());
}

}  // namespace

std::optional<std::string> WybranyPrzejazd(const std::vector<std::string>& pozycje, int wybrana) {
    // Row -1 stands for no selection. With two entries, 0 and 1 give an entry and 2 gives nothing,
    // as does any index into an empty list.
    if (wybrana < 0 || static_cast<std::size_t>(wybrana) >= pozycje.size()) return std::nullopt;
    return pozycje[static_cast<std::size_t>(wybrana)];
}

Form9::Form9(QWidget* parent) : QDialog(parent, Qt::Tool), lista_(new QListWidget(this)), ok_(new QPushButton(this)) {
    setWindowTitle(QStringLiteral("Usterka SSP"));
    setModal(true);
    setFixedSize(145, 121);
    auto* etykieta = new QLabel(QString::fromUtf8("urządzenia SSP w km.:"), this);
    etykieta->setGeometry(8, 4, 129, 16);
    lista_->setGeometry(8, 22, 129, 57);
    lista_->addItem(QStringLiteral("69.691"));
    ok_->setText(QStringLiteral("OK"));
    ok_->setGeometry(36, 86, 73, 25);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<std::string> Form9::wybierz(const std::vector<std::string>& pozycje) {
    lista_->clear();
    for (const std::string& p : pozycje) lista_->addItem(QString::fromStdString(p));
    wysrodkuj(this);
    exec();
    // The rows were added in the order of pozycje, so a row number is also an index there.
    const QList<QListWidgetItem*> wybrane = lista_->selectedItems();
    return WybranyPrzejazd(pozycje, wybrane.empty() ? -1 : lista_->row(wybrane.front()));
}
