// Drivers' surnames: common Polish family names, fixed in order because the
// index into this table is stored in vehicle names and state files.
#include "engine/Surnames.h"

#include <algorithm>
#include <array>

namespace nemb {

namespace {

// Holds a fixed pool of names and hands them out by number, with NazwiskoZPuli as the way in from
// outside. The position of a name is its number: "Nowak" is 0 and "Kowalski" is 1, so a name
// inserted between them would make a stored 1 mean someone else. New names therefore go at the
// end, together with a larger LiczbaNazwisk. Too many names for that size do not compile, while
// too few leave empty views at the tail. The views point at string literals, so they stay valid
// for the whole run of the program.
constexpr std::array<std::string_view, LiczbaNazwisk> PulaNazwisk{
    "Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kowalczyk", "Kamiński", "Zieliński",
    "Szymański", "Woźniak", "Dąbrowski", "Kozłowski", "Jankowski", "Mazur", "Wojciechowski",
    "Kwiatkowski", "Krawczyk", "Kaczmarek", "Piotrowski", "Grabowski", "Zając", "Pawłowski",
    "Michalski", "Król", "Wieczorek", "Jabłoński", "Wróbel", "Nowakowski", "Majewski",
    "Olszewski", "Stępień", "Malinowski", "Jaworski", "Adamczyk", "Dudek", "Nowicki", "Pawlak",
    "Górski", "Witkowski", "Walczak", "Sikora", "Baran", "Rutkowski", "Michalak", "Szewczyk",
    "Ostrowski", "Tomaszewski", "Pietrzak", "Marciniak", "Wróblewski", "Zalewski", "Jakubowski",
    "Jasiński", "Zawadzki", "Sadowski", "Bąk", "Chmielewski", "Włodarczyk", "Borkowski",
    "Czarnecki", "Sawicki", "Sokołowski", "Urbański", "Kubiak", "Maciejewski", "Szczepański",
    "Kucharski", "Wilk", "Kalinowski", "Lis", "Mazurek", "Wysocki", "Adamski", "Kaźmierczak",
    "Wasilewski", "Sobczak", "Czerwiński", "Andrzejewski", "Cieślak", "Głowacki", "Zakrzewski",
    "Kołodziej", "Sikorski", "Krajewski", "Gajewski", "Szymczak", "Baranowski", "Laskowski",
    "Brzeziński", "Makowski", "Przybylski", "Domański", "Borowski", "Nowacki", "Kaczmarczyk",
    "Jastrzębski", "Kurek", "Leśniak", "Marczak", "Wilczyński", "Kaczor", "Kowalewski",
    "Bielecki", "Czarnota", "Dziedzic", "Fijałkowski", "Gołębiowski", "Grzelak", "Hajduk",
    "Iwański", "Jurek", "Kasprzak", "Kędzierski", "Kopeć", "Kozieł", "Krupa", "Kuczyński",
    "Lewicki", "Łukasik", "Madej", "Marzec", "Matuszewski", "Mikołajczyk", "Nawrocki",
    "Olejnik", "Orłowski", "Osiński", "Pająk", "Pietrzyk", "Podgórski", "Popławski", "Przybysz",
    "Radomski", "Rogalski", "Rybak", "Rybicki", "Sadurski", "Siwiec", "Skowroński", "Sowa",
    "Stachowiak", "Staniszewski", "Szczepaniak", "Szulborski", "Tkaczyk", "Tomczak",
    "Trojanowski", "Turek", "Ulatowski", "Walasek", "Wawrzyniak", "Węgrzyn", "Wiśniewicz",
    "Witczak", "Wolski", "Wrona", "Zaremba", "Zięba", "Żak", "Żukowski", "Banaś", "Bartczak",
    "Bednarek", "Bieniek", "Błaszczyk", "Bogusz", "Bojarski", "Borowiec", "Chojnacki",
    "Cichocki", "Ciesielski", "Czech", "Dobrowolski", "Drozd", "Dudziak", "Dymek", "Filipiak",
    "Florczak", "Frankowski", "Gawroński", "Górecki", "Grochowski", "Gruszka", "Habowski",
    "Jagielski", "Janicki", "Jarosz", "Jurczak", "Kalisz", "Karpiński", "Klimek", "Kmiecik",
    "Kobus", "Kordek", "Kowal", "Kozak", "Krawiec", "Kubacki", "Kuśmierek", "Lach", "Lasota",
    "Ligęza", "Lipiński", "Łapiński", "Machnik", "Maj", "Majchrzak", "Maliszewski", "Marek",
    "Matysiak", "Mielczarek", "Miśkiewicz", "Mucha", "Nalepa", "Niemiec", "Nowosielski",
    "Obara", "Ochman", "Pacholczyk", "Pasternak", "Pawelec", "Piątek", "Piekarski", "Pilarski",
    "Płonka", "Pokora", "Ptak", "Pyrek", "Raczyński", "Rak", "Rosiński", "Rudnicki", "Ryba",
    "Sęk", "Skiba", "Skrzypczak", "Słowik", "Sobieraj", "Sroka", "Stasiak", "Stolarczyk",
    "Strzelecki", "Szafrański", "Szczygieł", "Szostak", "Szydłowski", "Śliwa", "Świątek",
    "Tarnowski", "Tokarski", "Tyszka", "Urban", "Wach", "Wałach", "Warchoł", "Wąsik", "Widera",
    "Wiertel", "Wierzbicki", "Wojtczak", "Wolak", "Zalas", "Zarzycki", "Zawada", "Zdunek",
    "Zygmunt", "Żebrowski", "Żmuda", "Jaskólski", "Bochenek", "Cebula", "Chudzik", "Dzik",
    "Furman", "Garbacz", "Gil", "Golec", "Hałas", "Jakubiec", "Kolasa", "Kruk", "Mikulski",
    "Paluch", "Rejman", "Siudak", "Tracz", "Wichrowski", "Zych", "Ambroziak", "Buczek",
    "Chrobak", "Dziuba", "Fronczak", "Gąsior",
};

}  // namespace

// Returns a view and copies no text. A number outside the pool yields a name from its nearer end
// instead of an error, so a caller that must tell a bad number from a good one has to check the
// range itself.
std::string_view NazwiskoZPuli(int i) {
    // Looking at the last entry is enough to find a short list, because missing initialisers leave
    // the end of the array empty, not the middle. An empty literal written among the names would
    // still pass.
    static_assert(!PulaNazwisk.back().empty(), "every entry of the pool is filled");
    // The clamp runs on the signed value before the cast: -1 becomes 0 and gives "Nowak", whereas
    // cast first it would turn into a huge index and end at the last name. LiczbaNazwisk itself
    // becomes LiczbaNazwisk - 1, the final entry. Both limits must be int like i, since std::clamp
    // takes one type for all three arguments.
    return PulaNazwisk[static_cast<std::size_t>(std::clamp(i, 0, LiczbaNazwisk - 1))];
}

}  // namespace nemb
