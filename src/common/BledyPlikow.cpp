/*
 * Reads files through a descriptor and turns the errno of a failed step into a Polish sentence for
 * the user. TPlikDoOdczytu keeps the first failure, CzytajPlik() loops over it and returns that
 * errno, and NieMoznaOdczytac() puts it into words. For writes, a TBladZapisu goes through
 * PowodBleduZapisu(), which picks the most telling cause before falling back on the plain errno.
 */
#include "common/BledyPlikow.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace nemb {

std::string PowodBleduPliku(int kod) {
    switch (kod) {
        case ENOENT: return "nie ma takiego pliku ani folderu";
        case EACCES:
        case EPERM: return "brak uprawnień";
        case ENOSPC: return "brak miejsca na dysku";
        case EDQUOT: return "przekroczony przydział miejsca na dysku";
        case EROFS: return "system plików jest tylko do odczytu";
        case EISDIR: return "to jest folder, a nie plik";
        case ENOTDIR: return "część ścieżki nie jest folderem";
        case ENAMETOOLONG: return "nazwa pliku jest za długa";
        case ELOOP: return "za dużo dowiązań symbolicznych w ścieżce";
        case EIO: return "błąd wejścia/wyjścia";
        case EMFILE: return "za dużo otwartych plików";
        case ENFILE: return "za dużo otwartych plików w systemie";
        case EEXIST: return "plik już istnieje";
        case EFBIG: return "plik jest za duży";
        case ENOMEM: return "brak pamięci";
        case EBUSY:
        case ETXTBSY: return "plik jest zajęty";
        case EAGAIN: return "plik jest chwilowo niedostępny";
        case ENXIO:
        case ENODEV: return "nie ma takiego urządzenia";
        case EINVAL: return "nieprawidłowa nazwa pliku albo działanie";
        case EXDEV: return "plik jest na innym dysku";
        case ESTALE: return "plik na dysku sieciowym jest nieaktualny";
        case ETIMEDOUT: return "przekroczony czas oczekiwania";
        case EINTR: return "działanie przerwane";
        // Zero has no words either and would read as error number 0, so callers ask for a reason
        // only after a failure.
        default: return "błąd systemu nr " + std::to_string(kod);
    }
}

namespace {

// An extended attribute's own failures; the others as any file's.
std::string PowodBleduAtrybutu(int kod) {
    switch (kod) {
        case ENOSPC: return "brak miejsca na atrybuty pliku";
        case E2BIG:
        case ERANGE: return "atrybut jest za duży dla tego systemu plików";
        case EOPNOTSUPP: return "system plików nie obsługuje takich atrybutów";
        default: return PowodBleduPliku(kod);
    }
}

}  // namespace

std::string PowodBleduZapisu(const TBladZapisu& blad) {
    // The order matters. An obstacle comes first, since its errno is only an approximation; then
    // the ACL, where ENOSPC means room for attributes and not for data. The folder is blamed only
    // for missing rights: with ENOSPC and a folder set, the user still reads that the disk is
    // full.
    switch (blad.przeszkoda) {
        case TPrzeszkodaZapisu::Brak: break;
        case TPrzeszkodaZapisu::Folder: return PowodBleduPliku(EISDIR);
        case TPrzeszkodaZapisu::Potok: return "to jest potok (FIFO), a nie plik";
        case TPrzeszkodaZapisu::Urzadzenie: return "to jest urządzenie, a nie plik";
        case TPrzeszkodaZapisu::Gniazdo: return "to jest gniazdo, a nie plik";
        case TPrzeszkodaZapisu::TylkoDoOdczytu: return "plik jest tylko do odczytu";
    }
    if (blad.acl) return "nie można przenieść listy uprawnień (ACL) na nowy plik: " + PowodBleduAtrybutu(blad.kod);
    if (!blad.folder.empty() && (blad.kod == EACCES || blad.kod == EPERM))
        return "brak uprawnień do zapisu w folderze \"" + blad.folder.string() + "\"";
    return PowodBleduPliku(blad.kod);
}

std::string NieMoznaZapisac(const std::string& plik, const TBladZapisu& blad) {
    return "Nie można zapisać pliku \"" + plik + "\": " + PowodBleduZapisu(blad) + ".";
}

std::string NieMoznaOdczytac(const std::string& plik, int kod) {
    return "Nie można odczytać pliku \"" + plik + "\": " + PowodBleduPliku(kod) + ".";
}

TPlikDoOdczytu::TPlikDoOdczytu(const std::filesystem::path& plik) {
    // O_NONBLOCK lets a named pipe without a writer open at once, and O_CLOEXEC keeps the
    // descriptor from programs started later. A folder opens without error here; its EISDIR comes
    // from the first read.
    do fd_ = ::open(plik.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) blad_ = errno;
}

TPlikDoOdczytu::~TPlikDoOdczytu() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t TPlikDoOdczytu::Czytaj(void* dokad, std::size_t ile) {
    // The first failure sticks: later calls return 0 without touching the descriptor. As 0 also
    // means the end of the file, the caller must ask Blad() to tell them apart.
    if (blad_ != 0 || ile == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, dokad, ile);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        blad_ = errno;
        return 0;
    }
}

int CzytajPlik(const std::filesystem::path& plik, std::string& bajty, std::size_t najwiecej) {
    bajty.clear();
    TPlikDoOdczytu f(plik);
    char kawalek[1 << 16];
    while (const std::size_t n = f.Czytaj(kawalek, sizeof kawalek)) {
        // The text never grows past the limit, so the subtraction cannot wrap. With a limit of
        // 100000, a first piece of 65536 leaves 34464, and a second of 40000 gives EFBIG; a file
        // of exactly the limit passes.
        if (n > najwiecej - bajty.size()) {
            bajty.clear();
            return EFBIG;
        }
        bajty.append(kawalek, n);
    }
    return f.Blad();
}

}  // namespace nemb
