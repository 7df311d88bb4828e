#pragma once
// What the simulation asks of the user. Logic code talks to the user only
// through this interface: the Qt application implements it with real dialogs,
// tests with a scripted answer list.
#include <optional>
#include <string>

namespace nemb {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box; answers the button the user chose. A box closed
    // without a choice answers Cancel (No when the box has no Cancel).
    virtual MessageAnswer ask(const std::string& title, const std::string& text, MessageButtons buttons,
                              MessageIcon icon) = 0;

    // The one-line input dialog: `caption` above an edit that starts with
    // `text`. The edited text when the user confirms with "OK" or Enter;
    // nothing when the dialog is closed any other way.
    virtual std::optional<std::string> askLine(const std::string& caption, const std::string& text) = 0;

    // File choosers; `filter` is e.g. "Stan symulacji (*.sav)". Nothing when cancelled.
    virtual std::optional<std::string> openFileName(const std::string& title, const std::string& filter) = 0;
    virtual std::optional<std::string> saveFileName(const std::string& title, const std::string& filter,
                                                    const std::string& suggestedName) = 0;
    // The same where `filter` offers several entries (";;" between them):
    // `chosenFilter` tells which one the user left chosen, 0 for the first.
    virtual std::optional<std::string> saveFileNameWithFilter(const std::string& title, const std::string& filter,
                                                              const std::string& suggestedName, int& chosenFilter) {
        chosenFilter = 0;
        return saveFileName(title, filter, suggestedName);
    }

    // A plain notice with an "OK" button.
    void inform(const std::string& title, const std::string& text, MessageIcon icon = MessageIcon::Information) {
        ask(title, text, MessageButtons::Ok, icon);
    }
    // An OK/Cancel question with the question icon; true on OK.
    bool confirm(const std::string& title, const std::string& text) {
        return ask(title, text, MessageButtons::OkCancel, MessageIcon::Question) == MessageAnswer::Ok;
    }
};

}  // namespace nemb
