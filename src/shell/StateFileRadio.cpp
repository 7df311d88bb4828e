#include "shell/StateFileRadio.h"

#include <algorithm>
#include <cstring>

#include "common/CodePage.h"

namespace nemb {

namespace {

// A call point's record: section, signal, countdown (i32 each), the train
// and the approach as string[16], the signal kind, the double-ring and
// radio-check flags, three filler bytes.
using TRekordPunktu = std::array<std::uint8_t, 52>;
constexpr std::size_t PolePociagu = 12, PoleNazwy = 29, PoleRodzaju = 46;

void PiszI32(TRekordPunktu& b, std::size_t gdzie, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) b[gdzie + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t CzytajI32(const TRekordPunktu& b, std::size_t gdzie) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[gdzie + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void PiszKrotki(TRekordPunktu& b, std::size_t gdzie, const std::string& utf8) {
    const std::string t = utf8ToCp1250(utf8).substr(0, 16);
    b[gdzie] = static_cast<std::uint8_t>(t.size());
    std::memcpy(b.data() + gdzie + 1, t.data(), t.size());
}

// A length byte beyond 16 reads as 16: the record holds no more.
std::string CzytajKrotki(const TRekordPunktu& b, std::size_t gdzie) {
    const std::size_t n = std::min<std::size_t>(b[gdzie], 16);
    return cp1250ToUtf8(std::string(reinterpret_cast<const char*>(b.data() + gdzie + 1), n));
}

TRekordPunktu Rekord(const TPunktWywolania& p) {
    TRekordPunktu b{};
    PiszI32(b, 0, p.Odcinek);
    PiszI32(b, 4, p.Sygnal);
    PiszI32(b, 8, p.Czas);
    PiszKrotki(b, PolePociagu, p.Pociag);
    PiszKrotki(b, PoleNazwy, p.Nazwa);
    b[PoleRodzaju] = p.Semafor;
    b[PoleRodzaju + 1] = p.PodwojnyZew;
    b[PoleRodzaju + 2] = p.ProbaRadia;
    return b;
}

TPunktWywolania Punkt(const TRekordPunktu& b) {
    return {CzytajI32(b, 0),
            CzytajI32(b, 4),
            CzytajI32(b, 8),
            CzytajKrotki(b, PolePociagu),
            CzytajKrotki(b, PoleNazwy),
            b[PoleRodzaju] != 0,
            b[PoleRodzaju + 1] != 0,
            b[PoleRodzaju + 2] != 0};
}

}  // namespace

void RadioDoSekcji(const HostRadia& r, TSekcjeOkna& s) {
    TSekcjaLacznosci& l = s.Lacznosc;
    l.Radio = {r.NadawanieTF, r.OdbiorPociagu, r.Zew, r.ZewPociagu, r.CzasZew, r.Alarm, r.AktywnoscRadia};
    l.PunktyWywolania.clear();
    for (const TPunktWywolania& p : r.PunktyWywolania) l.PunktyWywolania.push_back(Rekord(p));
    l.Kontakty = r.KontaktyRadiowe;
    l.DyktowaneO = r.ZapowiedzianeO;
    l.DyktowaneS = r.ZapowiedzianeS;
    l.DyktowaneN = r.ZapowiedzianeN;
    s.Pola[4] = r.Edit5;
    // The log goes into the image from the radio itself (ZapiszFormularze).
}

void RadioZSekcji(HostRadia& r, const TSekcjeOkna& s) {
    const TSekcjaLacznosci& l = s.Lacznosc;
    r.NadawanieTF = l.Radio[0];
    r.OdbiorPociagu = l.Radio[1];
    r.Zew = l.Radio[2];
    r.ZewPociagu = l.Radio[3];
    r.CzasZew = l.Radio[4];
    r.Alarm = l.Radio[5];
    r.AktywnoscRadia = l.Radio[6];
    // The record cuts the approaches' names to 16 letters; a point whose
    // name is the cut of the one start-up gave keeps the whole, so that the
    // drivers do not speak clipped names after a load.
    std::vector<TPunktWywolania> punkty;
    for (std::size_t i = 0; i < l.PunktyWywolania.size(); ++i) {
        TPunktWywolania p = Punkt(l.PunktyWywolania[i]);
        if (i < r.PunktyWywolania.size() && Przytnij16(r.PunktyWywolania[i].Nazwa) == p.Nazwa)
            p.Nazwa = r.PunktyWywolania[i].Nazwa;
        punkty.push_back(std::move(p));
    }
    r.PunktyWywolania = std::move(punkty);
    r.KontaktyRadiowe = l.Kontakty;
    r.ZapowiedzianeO = l.DyktowaneO;
    r.ZapowiedzianeS = l.DyktowaneS;
    r.ZapowiedzianeN = l.DyktowaneN;
    r.Edit5 = s.Pola[4];
    // The log keeps no colour: the alarm's line is the one without a
    // speaker whose text is the alarm.
    r.Log.clear();
    for (const TLiniaLogu& x : s.LogRadia)
        r.Log.push_back({x.Pogrubione, x.Zwykle,
                         x.Zwykle == " ALARM" && !x.Pogrubione.empty() && x.Pogrubione.back() != ':'});
    if (r.OnZmiana) r.OnZmiana();
}

}  // namespace nemb
