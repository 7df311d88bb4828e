#pragma once
// The two small dialogs "Ustalenie rozkładu jazdy" of the extra trains: an
// arrival with an optional return, and an unplanned departure. "OK" checks
// the contents and keeps the dialog open with a message when they fail.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

#include "posts/DodatkowePociagi.h"
#include "shell/UserInterface.h"

class DialogPrzyjazdu : public QDialog {  // TForm12
    Q_OBJECT
public:
    using Sprawdzenie = std::function<std::optional<std::string>(const nemb::TFormularzPrzyjazdu&)>;
    DialogPrzyjazdu(const nemb::TPolecenieDodatkowe& polecenie, Sprawdzenie sprawdz, nemb::UserInterface& ui,
                    QWidget* parent = nullptr);

    // The proposals the dialog opens with.
    void proponuj(const std::string& numer, const std::string& godzina, const std::string& numerPowrotu,
                  const std::string& godzinaPowrotu);
    nemb::TFormularzPrzyjazdu formularz() const;
    // "OK": true when the contents passed and the dialog was accepted.
    bool zatwierdz();

    QComboBox* kierunekPrzyjazdu() const { return kierunek_; }
    QLineEdit* numer() const { return numer_; }
    QLineEdit* godzina() const { return godzina_; }
    QCheckBox* zamknietyTor() const { return zamkniety_; }
    QCheckBox* powrot() const { return powrot_; }
    QLineEdit* numerPowrotu() const { return numerPowrotu_; }
    QLineEdit* godzinaPowrotu() const { return godzinaPowrotu_; }

private:
    const nemb::TPolecenieDodatkowe& polecenie_;
    Sprawdzenie sprawdz_;
    nemb::UserInterface& ui_;
    QComboBox* kierunek_;             // ComboBox1
    QComboBox* kategoria_ = nullptr;  // ComboBox3, with a category list
    QLineEdit* numer_;                // Edit1
    QLineEdit* godzina_;              // Edit2
    QCheckBox* zamkniety_;            // CheckBox1
    QLineEdit* tor_;                  // Edit3
    QCheckBox* powrot_;               // CheckBox2
    QComboBox* kierunekPowrotu_;      // ComboBox2
    QComboBox* kategoriaPowrotu_ = nullptr;  // ComboBox4
    QLineEdit* numerPowrotu_;         // Edit4
    QLineEdit* godzinaPowrotu_;       // Edit5
};

class DialogOdjazdu : public QDialog {  // TForm13
    Q_OBJECT
public:
    using Sprawdzenie = std::function<std::optional<std::string>(const nemb::TFormularzOdjazdu&)>;
    DialogOdjazdu(const nemb::TPolecenieDodatkowe& polecenie, Sprawdzenie sprawdz, nemb::UserInterface& ui,
                  QWidget* parent = nullptr);

    void proponuj(const std::string& numer, const std::string& godzina);
    nemb::TFormularzOdjazdu formularz() const;
    bool zatwierdz();

    QLineEdit* kategoria() const { return kategoria_; }
    QLineEdit* numer() const { return numer_; }
    QLineEdit* godzina() const { return godzina_; }

private:
    Sprawdzenie sprawdz_;
    nemb::UserInterface& ui_;
    QComboBox* kierunek_;   // ComboBox1
    QLineEdit* kategoria_;  // Edit1
    QLineEdit* numer_;      // Edit2
    QLineEdit* godzina_;    // Edit3
    QLineEdit* relacja_;    // Edit5
};
