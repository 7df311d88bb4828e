#include "shell/Sounds.h"

#include <string>

#include "common/Resources.h"

namespace nemb {

Dzwieki::Dzwieki() {
    // Read when first played: most sounds are not heard in a session, and
    // copying them all would only delay the start.
    for (const auto& opis : SpisDzwiekow)
        DXWaveList1.Add(
            opis.Nazwa, [nazwa = opis.Nazwa] { return ReadWave(resource(std::string("sounds/") + nazwa)); }, opis.Petla);
}

void Dzwieki::GrajDzwiek(int i) {
    TWaveCollectionItem* item = DXWaveList1.Item(i);
    if (!item) return;
    OtworzZamowione();
    item->Play();
    if (item->Looped() && i < static_cast<int>(Grane.size())) Grane[static_cast<std::size_t>(i)] = 1;
}

void Dzwieki::ZatrzymajDzwiek(int i) {
    TWaveCollectionItem* item = DXWaveList1.Item(i);
    if (!item) return;
    item->Stop();
    Grane[static_cast<std::size_t>(i)] = 0;
}

void Dzwieki::UstawGlosnosc(std::int32_t glosnosc) {
    for (int i = 0; i < DXWaveList1.Count(); ++i) DXWaveList1.Item(i)->SetVolume(glosnosc);
}

}  // namespace nemb
