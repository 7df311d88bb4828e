#pragma once
// A UserInterface for tests: answers come from a script queued beforehand and
// every request is recorded. Header-only, so tests of any library can use it.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "shell/UserInterface.h"

namespace nemb {

class ScriptedUserInterface : public UserInterface {
public:
    enum class Kind { Message, Line, OpenFile, SaveFile };
    struct Request {
        Kind kind;
        std::string title;  // caption of the box or the dialog
        std::string text;   // message text, the edit's starting text or the filter
        MessageButtons buttons = MessageButtons::Ok;
        MessageIcon icon = MessageIcon::None;
    };

    // Requests in the order they came.
    std::vector<Request> requests;

    // Queue the answer for the next message box.
    void answer(MessageAnswer a) { script_.emplace_back(a); }
    // Queue what the next line dialog returns (nothing = closed without OK).
    void answerLine(std::optional<std::string> line) { script_.emplace_back(LineReply{std::move(line)}); }
    // Queue what the next file chooser returns (nothing = cancelled).
    // `filter` is the entry of the filter left chosen in a save dialog.
    void answerFile(std::optional<std::string> name, int filter = 0) {
        script_.emplace_back(FileReply{std::move(name), filter});
    }
    bool scriptUsedUp() const { return script_.empty(); }

    // Unscripted requests get the answer of a user who backs out: OK for a
    // plain notice, otherwise Cancel (No), nothing for texts and files.
    MessageAnswer ask(const std::string& title, const std::string& text, MessageButtons buttons,
                      MessageIcon icon) override {
        requests.push_back({Kind::Message, title, text, buttons, icon});
        if (auto a = take<MessageAnswer>("a message box")) return *a;
        switch (buttons) {
            case MessageButtons::Ok: return MessageAnswer::Ok;
            case MessageButtons::YesNo: return MessageAnswer::No;
            default: return MessageAnswer::Cancel;
        }
    }
    std::optional<std::string> askLine(const std::string& caption, const std::string& text) override {
        requests.push_back({Kind::Line, caption, text});
        if (auto r = take<LineReply>("a line of text")) return r->line;
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const std::string& title, const std::string& filter) override {
        requests.push_back({Kind::OpenFile, title, filter});
        if (auto r = take<FileReply>("a file to open")) return r->name;
        return std::nullopt;
    }
    std::optional<std::string> saveFileName(const std::string& title, const std::string& filter,
                                            const std::string& suggestedName) override {
        int chosen = 0;
        return saveFileNameWithFilter(title, filter, suggestedName, chosen);
    }
    std::optional<std::string> saveFileNameWithFilter(const std::string& title, const std::string& filter,
                                                      const std::string&, int& chosenFilter) override {
        requests.push_back({Kind::SaveFile, title, filter});
        chosenFilter = 0;
        if (auto r = take<FileReply>("a file to save")) {
            chosenFilter = r->filter;
            return r->name;
        }
        return std::nullopt;
    }

private:
    struct LineReply { std::optional<std::string> line; };
    struct FileReply {
        std::optional<std::string> name;
        int filter = 0;
    };
    using Reply = std::variant<MessageAnswer, LineReply, FileReply>;

    // The next scripted reply, which must be of the requested kind: a script
    // out of step with the code under test is a test failure, not a default.
    template <class T>
    std::optional<T> take(const char* what) {
        if (script_.empty()) return std::nullopt;
        if (!std::holds_alternative<T>(script_.front()))
            throw std::logic_error(std::string("scripted user: the next scripted answer is not for ") + what);
        T r = std::get<T>(script_.front());
        script_.pop_front();
        return r;
    }
    std::deque<Reply> script_;
};

}  // namespace nemb
