#include "shell/ZapisPliku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace nemb {

namespace {

bool PiszWszystko(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The folder's entry of a renamed file reaches the disk only with the folder.
void SynchronizujFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Whether a buffer holds an image of about `rozmiar` bytes with room for
// the growth from one save to the next.
bool Wystarczy(const std::vector<std::uint8_t>& b, std::size_t rozmiar) {
    return b.capacity() >= rozmiar + rozmiar / 8 + (16u << 10);
}

// An empty buffer for an image of about `rozmiar` bytes. One that would not
// do is made anew with a wider margin and its memory touched here: fresh
// pages cost a fault each the first time they are written, and that should
// not happen on the tick that builds the image.
std::vector<std::uint8_t> Przygotowany(std::vector<std::uint8_t> b, std::size_t rozmiar) {
    if (!Wystarczy(b, rozmiar)) {
        std::vector<std::uint8_t>().swap(b);
        b.resize(rozmiar + rozmiar / 4 + (64u << 10));
    }
    b.clear();
    return b;
}

bool SameCyfry(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The longest tail a temporary name adds: ".tmp", a process id and a
// counter of ten digits each, and "-".
constexpr std::size_t NajdluzszyDodatek = 4 + 10 + 1 + 10;

// The longest name the folder takes (the usual 255 bytes when unknown).
std::size_t NajdluzszaNazwa(const std::filesystem::path& folder) {
    const long n = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return n > 0 && n < 255 ? static_cast<std::size_t>(n) : 255;
}

// The part of a temporary name before ".tmp": the target's name, or for a
// name too long to take the tail, its start (whole letters) and "~" with a
// hash of the whole name, so that it still fits, stays one target's and is
// known to the clean-up.
std::string Rdzen(const std::string& nazwa, std::size_t najdluzsza) {
    if (najdluzsza < NajdluzszyDodatek + 24) najdluzsza = NajdluzszyDodatek + 24;
    const std::size_t miejsce = najdluzsza - NajdluzszyDodatek;
    if (nazwa.size() <= miejsce) return nazwa;
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : nazwa) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char skrot[10];
    std::snprintf(skrot, sizeof skrot, "~%08x", static_cast<unsigned>(h));
    std::size_t dlugosc = miejsce - 9;
    while (dlugosc > 0 && (static_cast<unsigned char>(nazwa[dlugosc]) & 0xC0) == 0x80) --dlugosc;
    return nazwa.substr(0, dlugosc) + skrot;
}

// The target's part of a temporary name, "<target>.tmp<pid>-<n>", or
// nothing for a name of another form.
std::optional<std::string_view> CelTymczasowego(std::string_view nazwa) {
    const std::size_t tmp = nazwa.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return std::nullopt;
    const std::string_view reszta = nazwa.substr(tmp + 4);
    const std::size_t minus = reszta.find('-');
    if (minus == std::string_view::npos) return std::nullopt;
    if (!SameCyfry(reszta.substr(0, minus)) || !SameCyfry(reszta.substr(minus + 1))) return std::nullopt;
    return nazwa.substr(0, tmp);
}

// A write holds a lock on its temporary file from its making to its
// rename: a file nobody holds was left by a write that ended without
// finishing. The lock belongs to the open file, not to the process, so it
// tells the truth across processes of any pid namespace and machines that
// share the folder, and between this process's own threads.
bool Zablokuj(int fd) {
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// Whether `sciezka` still names the file open as `fd`.
bool TenSamPlik(const std::filesystem::path& sciezka, int fd) {
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::lstat(sciezka.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes a temporary file when no write holds it. Taken first, the lock
// keeps any other clean-up off; the name is checked to be still this file,
// which a finished write has renamed away or a new write has taken. The
// file is opened for writing, as the lock asks: one nobody here may write
// is nobody's here to remove either.
void UsunJesliPorzucony(const std::filesystem::path& sciezka) {
    // Only a file: a folder, a link or a device of that name is not ours
    // (nor opened: a device may act on its opening).
    std::error_code ec;
    if (std::filesystem::symlink_status(sciezka, ec).type() != std::filesystem::file_type::regular) return;
    const int fd = ::open(sciezka.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat s {};
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && Zablokuj(fd) && TenSamPlik(sciezka, fd))
        ::unlink(sciezka.c_str());
    ::close(fd);
}

// A temporary file made and locked, under a name of its own.
struct TTymczasowy {
    std::filesystem::path sciezka;
    int fd = -1;
    int blad = 0;
};
TTymczasowy UtworzTymczasowy(const std::filesystem::path& plik) {
    // A number of this writer's own: two stations (or two writes) saving the
    // same file never share a temporary file.
    static std::atomic<unsigned> licznik{0};
    const std::string rdzen = RdzenTymczasowego(plik);
    TTymczasowy t;
    // A name taken (left by a process of the same id, here or in another
    // pid namespace) or a file a clean-up got hold of first: the next number.
    for (int proba = 0; proba < 100; ++proba) {
        t.sciezka = plik.parent_path() / (rdzen + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(licznik++));
        const int fd = ::open(t.sciezka.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            t.blad = errno;
            return t;
        }
        // A file system without locks keeps the file unlocked: no clean-up
        // can lock it either, so none removes it.
        const bool zablokowany = Zablokuj(fd);
        if ((zablokowany || (errno != EAGAIN && errno != EACCES)) && TenSamPlik(t.sciezka, fd)) {
            t.fd = fd;
            return t;
        }
        ::close(fd);
    }
    t.blad = EEXIST;
    return t;
}

}  // namespace

void UsunPorzuconeTymczasowe(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& cel) {
    try {
        std::error_code ec;
        std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const std::string nazwa = it->path().filename().string();
            const std::optional<std::string_view> c = CelTymczasowego(nazwa);
            if (c && cel(*c)) UsunJesliPorzucony(it->path());
        }
    } catch (...) {
    }
}

std::string RdzenTymczasowego(const std::filesystem::path& plik) {
    return Rdzen(plik.filename().string(), NajdluzszaNazwa(plik.parent_path()));
}

void UsunPorzuconeTymczasowe(const std::filesystem::path& plik) {
    const std::string rdzen = RdzenTymczasowego(plik);
    UsunPorzuconeTymczasowe(plik.parent_path(), [&](std::string_view cel) { return cel == rdzen; });
}

int ZapiszPlik(const std::filesystem::path& plik, const void* dane, std::size_t ile) {
    UsunPorzuconeTymczasowe(plik);
    const TTymczasowy t = UtworzTymczasowy(plik);
    if (t.fd < 0) return t.blad;
    int kod = 0;
    if (!PiszWszystko(t.fd, static_cast<const std::uint8_t*>(dane), ile) || ::fsync(t.fd) != 0) kod = errno;
    // Renamed or removed while still locked: once the lock is gone, the
    // name may be another write's.
    if (kod == 0 && ::rename(t.sciezka.c_str(), plik.c_str()) != 0) kod = errno;
    if (kod != 0) ::unlink(t.sciezka.c_str());
    ::close(t.fd);
    if (kod == 0) SynchronizujFolder(plik.parent_path());
    return kod;
}

void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty) {
    if (const int kod = ZapiszPlik(plik, bajty.data(), bajty.size()))
        throw std::runtime_error(NieMoznaZapisac(plik.string(), kod));
}

TZapisWTle::~TZapisWTle() {
    {
        std::unique_lock l(m_);
        koniec_ = true;
    }
    cv_.notify_all();
    if (watek_.joinable()) watek_.join();
}

void TZapisWTle::Zlec(const std::filesystem::path& plik, std::vector<std::uint8_t> bajty) {
    std::unique_lock l(m_);
    cv_.wait(l, [this] { return kolejka_.size() < MaksOczekujacych; });
    kolejka_.emplace_back(plik, std::move(bajty));
    if (!watek_.joinable()) watek_ = std::thread([this] { praca(); });
    cv_.notify_all();
}

void TZapisWTle::praca() {
    std::unique_lock l(m_);
    for (;;) {
        // Whatever is queued is written before the thread ends.
        cv_.wait(l, [this] { return koniec_ || !kolejka_.empty(); });
        if (kolejka_.empty()) return;
        pisze_ = true;
        auto& [plik, bajty] = kolejka_.front();
        // The next save finds a buffer ready while this one is flushed to
        // the disk, which may take long: one more buffer, up to one for each
        // file the queue holds and one for the image being built.
        if (wolne_.empty() && buforow_ < MaksOczekujacych + 1) {
            ++buforow_;
            const std::size_t rozmiar = bajty.size();
            l.unlock();
            std::vector<std::uint8_t> zapas = Przygotowany({}, rozmiar);
            l.lock();
            wolne_.push_back(std::move(zapas));
            cv_.notify_all();
        }
        l.unlock();
        std::string blad;
        try {
            ZapiszPlikBezpiecznie(plik, bajty);
        } catch (const std::exception& e) {
            blad = e.what();
        }
        const std::size_t rozmiar = bajty.size();
        std::vector<std::uint8_t> wolny = Przygotowany(std::move(bajty), rozmiar);
        l.lock();
        if (!blad.empty()) bledy_.push_back(std::move(blad));
        wolne_.push_back(std::move(wolny));
        kolejka_.pop_front();
        pisze_ = false;
        cv_.notify_all();
        // A free buffer made ready for a smaller file long ago would grow on
        // the tick that took it: each is made ready for this file's size.
        std::vector<std::vector<std::uint8_t>> male;
        for (auto it = wolne_.begin(); it != wolne_.end();) {
            if (Wystarczy(*it, rozmiar)) {
                ++it;
                continue;
            }
            male.push_back(std::move(*it));
            it = wolne_.erase(it);
        }
        if (!male.empty()) {
            przygotowywane_ = male.size();
            l.unlock();
            for (std::vector<std::uint8_t>& b : male) b = Przygotowany(std::move(b), rozmiar);
            l.lock();
            for (std::vector<std::uint8_t>& b : male) wolne_.push_back(std::move(b));
            przygotowywane_ = 0;
            cv_.notify_all();
        }
    }
}

std::vector<std::string> TZapisWTle::Czekaj() {
    std::unique_lock l(m_);
    cv_.wait(l, [this] { return kolejka_.empty() && przygotowywane_ == 0; });
    return std::exchange(bledy_, {});
}

std::vector<std::string> TZapisWTle::Odbierz() {
    std::unique_lock l(m_);
    return std::exchange(bledy_, {});
}

std::vector<std::uint8_t> TZapisWTle::WolnyBufor() {
    std::unique_lock l(m_);
    // While the writer is behind, its next finished file frees a buffer
    // already touched: waiting for it costs the tick less than faulting in
    // a fresh one (a save not finished when the next is due is waited for).
    cv_.wait(l, [this] { return !wolne_.empty() || (kolejka_.empty() && przygotowywane_ == 0); });
    if (wolne_.empty()) {
        ++buforow_;
        return {};
    }
    // The largest: the one least likely to grow on the tick.
    const auto najwiekszy = std::max_element(wolne_.begin(), wolne_.end(), [](const auto& a, const auto& b) {
        return a.capacity() < b.capacity();
    });
    std::vector<std::uint8_t> b = std::move(*najwiekszy);
    wolne_.erase(najwiekszy);
    b.clear();
    return b;
}

}  // namespace nemb
