// Script commands of the engine's state block: writing it to a file and
// reading it back.
#include <fstream>
#include <iterator>
#include <ostream>

#include "SrkRun.h"
#include "common/ByteStream.h"

namespace nemb::srkrun {

namespace {

// Moves the engine's state between memory and a binary file. Each command registers itself through
// a namespace-scope object that holds its name, help text and handler. Writing serialises into a
// ByteWriter and then stores the bytes, while reading loads the whole file before the engine
// parses it.
const RejestracjaPolecenia zapiszStan{
    "ZapiszStan", "<file>: write the engine's state block to a file",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& plik = k.Slowo(a, 1);
        ByteWriter w;
        k.srk.ZapiszStan(w);
        std::ofstream f(plik, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(w.data().data()), static_cast<std::streamsize>(w.size()));
        // Closing flushes the buffered bytes, so the test below also catches an error that shows
        // up only at the last write, such as a full disk.
        f.close();
        if (!f) throw BladSkryptu(a[0] + ": nie można zapisać pliku " + plik);
        k.Zdarzenie("ZapiszStan").Arg("bajty", static_cast<int>(w.size()));
    }};

const RejestracjaPolecenia wczytajStan{
    "WczytajStan", "<file>: read the engine's state block from a file; prints the result and why it failed",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& plik = k.Slowo(a, 1);
        std::ifstream f(plik, std::ios::binary);
        if (!f) throw BladSkryptu(a[0] + ": nie można otworzyć pliku " + plik);
        const std::vector<std::uint8_t> blok((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ByteReader r(blok);
        std::string powod;
        const bool wynik = k.srk.WczytajStan(r, &powod);
        LiniaZdarzenia l = k.Zdarzenie("WczytajStan");
        l.Arg("wynik", wynik);
        // A refused block raises no exception here, and its reason goes into the event. The
        // leftover count appears only after success: 90 bytes read of 100 gives 10.
        if (!wynik) l.Arg("powod", powod);
        else if (!r.atEnd()) l.Arg("pozostalo", static_cast<int>(r.remaining()));
    }};

}  // namespace

}  // namespace nemb::srkrun
