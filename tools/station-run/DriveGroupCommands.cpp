// Script commands of the point drives' feed: the desk page's buttons "wN"
// and "oN", which switch drive groups 1 and 2 on and off together, and a
// print of both groups with the desk lamp 'ong1'.
#include <string>

#include "StationRun.h"
#include "interlocking/TabliceReakcji.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia drives{
    "drives", "[wN|oN]: click the desk page's button wN (feed on) or oN (feed off); without one print groups 1, 2 and lamp ong1",
    [](Kontekst& k, const Argumenty& a) {
        if (a.size() > 1) {
            const std::string co = a[1];
            if (co == "wN") k.st.USRK.Button43Click();
            else if (co == "oN") k.st.USRK.Button48Click();
            else throw BladSkryptu("drives: wN albo oN");
            return;
        }
        const TSLight& l = k.st.Pulpit.LampyS()[static_cast<std::size_t>(LampaOng1)];
        k.Wypisz("drives")
            .Arg("group1", k.st.SRK1.GrupaNapedowWlaczona(1))
            .Arg("group2", k.st.SRK1.GrupaNapedowWlaczona(2))
            .Arg("ong1", l.state % 2 == 1);
    }};

}  // namespace

}  // namespace nemb::stationrun
