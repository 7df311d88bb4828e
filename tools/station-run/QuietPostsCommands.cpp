// Script command that keeps the neighbouring stations quiet: they take up
// no more timetable trains, so a scenario can be staged without traffic,
// while their telephones and line blocks answer as ever.
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// A quiet post keeps its timetable rows, each run on no day: the state file
// holds the rows' timers by position, so a state saved quiet loads into a
// station that is not, and the other way round.
const RejestracjaPolecenia quietPosts{
    "quiet-posts",
    "<on|off>: the neighbouring stations take up no timetable trains from now on (those already taken up still "
    "come; switch it on right after start-up for none) or again as their timetables say",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& co = Slowo(a, 1);
        if (co != "on" && co != "off") throw BladSkryptu("quiet-posts: on albo off, nie „" + co + "”");
        const auto posty = k.st.PosterunkiR();
        const bool cicho = co == "on";
        if (cicho == !k.CichePosterunki.empty()) return;  // already so
        for (std::size_t i = 0; i < posty.size(); ++i) {
            std::vector<TPoc> rozklad = posty[i]->Rozklad();
            if (cicho) {
                k.CichePosterunki.push_back(rozklad);
                for (TPoc& p : rozklad) p.days.clear();
            } else {
                // Back to the rows kept, with the timers they have run since.
                std::vector<TPoc> dawny = std::move(k.CichePosterunki[i]);
                for (std::size_t j = 0; j < dawny.size() && j < rozklad.size(); ++j) dawny[j].timer = rozklad[j].timer;
                rozklad = std::move(dawny);
            }
            posty[i]->UsunRozklad();
            posty[i]->PrzyjmijRozklad(std::move(rozklad));
        }
        if (!cicho) k.CichePosterunki.clear();
        k.Wypisz("quiet-posts").Arg("on", cicho);
    }};

}  // namespace

}  // namespace nemb::stationrun
