#include "app/OknoArchiwum.h"

#include "comms/HostRozkazow.h"
#include "common/TextHelpers.h"
#include "shell/UserInterface.h"

OknoArchiwum::OknoArchiwum(nemb::HostRozkazow& host, nemb::UserInterface& ui, QWidget* rodzic)
    : QDialog(rodzic, Qt::Tool), host_(host), ui_(ui) {
    setModal(true);
    setFixedSize(225, 209);
    lista_ = new QListWidget(this);
    lista_->setGeometry(4, 4, 217, 170);
    pokaz_ = new QPushButton(QString::fromUtf8("Pokaż"), this);
    pokaz_->setGeometry(4, 180, 70, 24);
    wyczysc_ = new QPushButton(QString::fromUtf8("Wyczyść"), this);
    wyczysc_->setGeometry(78, 180, 70, 24);
    zamknij_ = new QPushButton(QString::fromUtf8("Zamknij"), this);
    zamknij_->setGeometry(152, 180, 70, 24);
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
        host_.WyczyscArchiwum();
    });
}

void OknoArchiwum::otworz() {
    setWindowTitle(QString::fromStdString(nemb::HostRozkazow::TytulArchiwum()));
    lista_->clear();
    for (const std::string& l : host_.ListaArchiwum()) lista_->addItem(QString::fromStdString(l));
    pokazac_ = false;
    exec();
    if (pokazac_) host_.PokazZArchiwum(lista_->currentRow());
}
