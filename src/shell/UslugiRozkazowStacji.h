#pragma once
// The station's services as the written orders ask for them.
#include <functional>

#include "comms/HostRozkazow.h"

namespace nemb {

class Station;

class UslugiRozkazowStacji : public UslugiRozkazow {
public:
    explicit UslugiRozkazowStacji(Station& st) : st_(st) {}
    std::string CzasTekst() const override;
    std::string NazwiskoDyzurnego() const override;
    bool PokazBlankiet(TRodzajRozkazu r, const TNaglowekBlankietu& n) override;
    // Set by the window that shows the blanks; without it a blank counts as
    // cancelled.
    std::function<bool(TRodzajRozkazu, const TNaglowekBlankietu&)> Blankiet;

private:
    Station& st_;
};

}  // namespace nemb
