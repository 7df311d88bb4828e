#include "app/TimetableActions.h"

#include "app/EksportRozkladu.h"

void dodajPoleceniaRozkladu(QWidget* okno, QMenu* menu, nemb::Station& stacja, nemb::UserInterface& ui) {
    auto* eksport = new QAction(QStringLiteral("Zapisz rozkład jazdy do pliku..."), okno);
    eksport->setObjectName("Zapiszrozkadjazdydopliku1");
    QObject::connect(eksport, &QAction::triggered, okno,
                     [&stacja, &ui] { EksportujRozklad(ui, stacja.PozycjeRozkladu, stacja.Tabelka); });
    menu->addAction(eksport);
}
