#include "app/OknoArchiwum.h"

#include "comms/HostRozkazow.h"
#include "common/TextHelpers.h"
#include "shell/UserInterface.h"

namespace {
constexpr int SzerokoscArchiwum = 360;
}  // namespace

OknoArchiwum::OknoArchiwum(nemb::HostRozkazow& host, nemb::UserInterface& ui, QWidget* rodzic)
    : QDialog(rodzic, Qt::Tool), host_(host), ui_(ui) {
    setModal(true);
    // Wide enough for a whole line ("R-305/118 dla poc. 34101, Pn 06:05")
    // and for the title beside the window manager's buttons.
    setFixedSize(SzerokoscArchiwum, 260);
    lista_ = new QListWidget(this);
    lista_->setGeometry(4, 4, SzerokoscArchiwum - 8, 221);
    const int przycisk = (SzerokoscArchiwum - 16) / 3;
    pokaz_ = new QPushButton(QString::fromUtf8("Pokaż"), this);
    pokaz_->setGeometry(4, 231, przycisk, 24);
    wyczysc_ = new QPushButton(QString::fromUtf8("Wyczyść"), this);
    wyczysc_->setGeometry(8 + przycisk, 231, przycisk, 24);
    zamknij_ = new QPushButton(QString::fromUtf8("Zamknij"), this);
    zamknij_->setGeometry(12 + 2 * przycisk, 231, przycisk, 24);
    // "Pokaż" works only with a row chosen: it is greyed out without one.
    connect(lista_, &QListWidget::itemSelectionChanged, this,
            [this] { pokaz_->setEnabled(!lista_->selectedItems().isEmpty()); });
    connect(pokaz_, &QPushButton::clicked, this, [this] {
        if (lista_->currentRow() < 0 || lista_->selectedItems().isEmpty()) return;
        pokazac_ = true;
        accept();
    });
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::reject);
    connect(wyczysc_, &QPushButton::clicked, this, [this] {
        if (host_.LicznikRozkazow <= 0) return;
        const std::string pytanie =
            "Czy na pewno chcesz wyczyścić " + nemb::MaleAscii(windowTitle().toStdString()) + "?";
        if (!ui_.confirm("Potwierdzenie", pytanie)) return;
        lista_->clear();
        pokaz_->setEnabled(false);
        host_.WyczyscArchiwum();
    });
}

void OknoArchiwum::otworz() {
    setWindowTitle(QString::fromStdString(nemb::HostRozkazow::TytulArchiwum()));
    lista_->clear();
    for (const std::string& l : host_.ListaArchiwum()) lista_->addItem(QString::fromStdString(l));
    // The first order stands chosen, so "Pokaż" shows it at once.
    if (lista_->count() > 0) lista_->setCurrentRow(0);
    pokaz_->setEnabled(!lista_->selectedItems().isEmpty());
    pokazac_ = false;
    exec();
    if (pokazac_) host_.PokazZArchiwum(lista_->currentRow());
}
