#pragma once
#include <QPointer>
#include <QWidget>

#include "shell/UserInterface.h"

// The room a title bar's icon and buttons take beside its text.
inline constexpr int MiejsceNaPrzyciskiTytulu = 120;

// The user-interface requests of the simulation answered with Qt dialogs.
class QtUserInterface : public nemb::UserInterface {
public:
    // Dialogs are centred over `parent` (the main window) when given.
    explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}

    nemb::MessageAnswer ask(const std::string& title, const std::string& text, nemb::MessageButtons buttons,
                            nemb::MessageIcon icon) override;
    std::optional<std::string> askLine(const std::string& caption, const std::string& text) override;
    std::optional<std::string> openFileName(const std::string& title, const std::string& filter) override;
    std::optional<std::string> saveFileName(const std::string& title, const std::string& filter,
                                            const std::string& suggestedName) override;
    std::optional<std::string> saveFileNameWithFilter(const std::string& title, const std::string& filter,
                                                      const std::string& suggestedName, int& chosenFilter) override;

private:
    QPointer<QWidget> parent_;
};
