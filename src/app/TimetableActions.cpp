/*
 * Puts the timetable's commands into a menu and carries them out. The export goes straight to
 * EksportujRozklad, while an extra train goes through dodajPociag, which picks a departure or
 * arrival dialog by the command's Rodzaj. The timetable is changed after the dialog is accepted.
 * The handlers hold references to the station, the interface and the command, so these must live
 * as long as okno.
 */
#include "app/TimetableActions.h"

#include "app/EksportRozkladu.h"
#include "app/ExtraTrainDialogs.h"

namespace {

void dodajPociag(QWidget* okno, const nemb::TPolecenieDodatkowe& p, nemb::Station& st, nemb::UserInterface& ui) {
    auto loguj = [&st](const std::string& numer) { st.Loguj("SEPE", "Dodano do rozkładu " + numer); };
    // The hours offered are worked out from the time before the dialog opens. exec() runs its own
    // event loop, so the clock is read afresh when the train is added.
    const double zegar = st.SRK1.Czas();
    if (p.Rodzaj == nemb::TPociagDodatkowy::Nieplanowy) {
        DialogOdjazdu d(
            p, [&st](const nemb::TFormularzOdjazdu& f) {
                return nemb::SprawdzOdjazd(f, st.PozycjeRozkladu, st.ParametryPociagow);
            },
            ui, okno);
        d.proponuj(nemb::ProponowanyNumer(p.PierwszyNumer, st.PozycjeRozkladu, st.ParametryPociagow, nullptr),
                   nemb::ProponowanaGodzina(zegar, 1));
        if (d.exec() == QDialog::Accepted) nemb::DodajOdjazd(p, d.formularz(), st.SRK1.Czas(), st.PozycjeRozkladu, loguj);
        return;
    }
    // An arrival's number is also compared with the trains that exist in SRK1; the departure
    // branch passes nullptr for this test.
    const nemb::PociagIstnieje istnieje = [&st](const std::string& n) { return st.SRK1.IstniejePociag(n); };
    DialogPrzyjazdu d(
        p, [&st, istnieje](const nemb::TFormularzPrzyjazdu& f) {
            return nemb::SprawdzPrzyjazd(f, st.PozycjeRozkladu, st.ParametryPociagow, istnieje);
        },
        ui, okno);
    d.proponuj(nemb::ProponowanyNumer(p.PierwszyNumer, st.PozycjeRozkladu, st.ParametryPociagow, istnieje),
               nemb::ProponowanaGodzina(zegar, 2),
               nemb::ProponowanyNumer(p.PierwszyPowrot, st.PozycjeRozkladu, st.ParametryPociagow, istnieje),
               nemb::ProponowanaGodzina(zegar, 4));
    if (d.exec() == QDialog::Accepted)
        nemb::DodajPrzyjazd(p, d.formularz(), st.SRK1.Czas(), st.PozycjeRozkladu, st.ParametryPociagow, loguj);
}

}  // namespace

void dodajPoleceniaRozkladu(QWidget* okno, QMenu* menu, nemb::Station& stacja, nemb::UserInterface& ui) {
    auto* eksport = new QAction(QStringLiteral("Zapisz rozkład jazdy do pliku..."), okno);
    eksport->setObjectName("Zapiszrozkadjazdydopliku1");
    QObject::connect(eksport, &QAction::triggered, okno,
                     [&stacja, &ui] { EksportujRozklad(ui, stacja.PozycjeRozkladu, stacja.Tabelka); });
    menu->addAction(eksport);
    menu->addSeparator();
    for (const nemb::TPolecenieDodatkowe& p : nemb::PoleceniaDodatkowe()) {
        auto* a = new QAction(QString::fromUtf8(p.Menu), okno);
        a->setObjectName(p.NazwaMenu);
        QObject::connect(a, &QAction::triggered, okno, [okno, &p, &stacja, &ui] { dodajPociag(okno, p, stacja, ui); });
        menu->addAction(a);
    }
}
