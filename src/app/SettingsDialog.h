#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSlider>
#include <array>
#include <filesystem>

#include "shell/SettingsControl.h"

// The settings window "Ustawienia": a tool window shown without blocking
// the main window. The level bars take effect as they move; "OK" takes the
// other fields, "Zapamiętaj" also writes them to the settings file.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(nemb::UstawieniaProgramu& ustawienia, std::filesystem::path plik, QWidget* parent = nullptr);

    // Menu "Ustawienia...": fills every control from the settings and shows the window.
    void pokaz();
    // Fills the controls; the bars only when asked (a state load keeps them).
    void wypelnij(const nemb::TStanDialogu& stan, bool zSuwakami);
    nemb::TStanDialogu stan() const;
    // Moves a bar to a level set elsewhere, without applying it again
    // (for the settings' OnPokazPoziom event).
    void pokazPoziom(nemb::TPoziom poziom, int wartosc);

    QLineEdit* nazwisko() const { return nazwisko_; }
    QSlider* suwak(nemb::TPoziom poziom) const { return suwaki_[static_cast<std::size_t>(poziom)]; }

signals:
    // A level, the fields or the file changed: menus that show settings
    // (the check mark of "Dźwięk") should look again.
    void zmieniono();

private:
    void ok();
    void zapamietaj();

    nemb::UstawieniaProgramu& ustawienia_;
    std::filesystem::path plik_;
    QLineEdit* nazwisko_;
    QCheckBox* potwTel_;
    QCheckBox* bezzwlUsuwUst_;
    QCheckBox* bezTelKoniec_;
    QCheckBox* bezPowtTel_;
    QCheckBox* zapisujStan_;
    QLineEdit* minuty_;
    std::array<QSlider*, 4> suwaki_{};  // by TPoziom
};
