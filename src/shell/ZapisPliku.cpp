#include "shell/ZapisPliku.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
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

// A temporary file's name, "<target>.tmp<pid>-<n>", taken apart.
struct TNazwaTymczasowa {
    std::string_view cel;
    pid_t pid;
};
std::optional<TNazwaTymczasowa> NazwaTymczasowa(std::string_view nazwa) {
    const std::size_t tmp = nazwa.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return std::nullopt;
    const std::string_view reszta = nazwa.substr(tmp + 4);
    const std::size_t minus = reszta.find('-');
    if (minus == std::string_view::npos) return std::nullopt;
    const std::string_view pid = reszta.substr(0, minus);
    if (!SameCyfry(pid) || !SameCyfry(reszta.substr(minus + 1))) return std::nullopt;
    pid_t p = 0;
    const auto [koniec, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), p);
    // No process has the id 0, and kill() would take it for a process group.
    if (ec != std::errc{} || koniec != pid.data() + pid.size() || p <= 0) return std::nullopt;
    return TNazwaTymczasowa{nazwa.substr(0, tmp), p};
}

// Whether the process may still write its temporary file: this one too,
// whose files may be in flight on another thread. An id taken over by
// another process counts as running: its file waits for a later save.
bool ProcesDziala(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string PowodBleduPliku(int kod) {
    switch (kod) {
        case ENOENT: return "nie ma takiego pliku ani folderu";
        case EACCES:
        case EPERM: return "brak uprawnień";
        case ENOSPC: return "brak miejsca na dysku";
        case EROFS: return "system plików jest tylko do odczytu";
        case EISDIR: return "to jest folder, a nie plik";
        default: return "błąd systemu nr " + std::to_string(kod);
    }
}

void UsunPorzuconeTymczasowe(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& cel) {
    try {
        std::error_code ec;
        std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const std::string nazwa = it->path().filename().string();
            const std::optional<TNazwaTymczasowa> t = NazwaTymczasowa(nazwa);
            if (!t || !cel(t->cel) || ProcesDziala(t->pid)) continue;
            std::error_code e;
            // Only a file: a folder or a link of that name is not one of ours.
            if (it->symlink_status(e).type() == std::filesystem::file_type::regular)
                std::filesystem::remove(it->path(), e);
        }
    } catch (...) {
    }
}

void UsunPorzuconeTymczasowe(const std::filesystem::path& plik) {
    const std::string nazwa = plik.filename().string();
    UsunPorzuconeTymczasowe(plik.parent_path(), [&](std::string_view cel) { return cel == nazwa; });
}

int ZapiszPlik(const std::filesystem::path& plik, const void* dane, std::size_t ile) {
    // A name of this writer's own: two stations (or two writes) saving the
    // same file never share a temporary file.
    static std::atomic<unsigned> licznik{0};
    UsunPorzuconeTymczasowe(plik);
    std::filesystem::path tymczasowy;
    int fd = -1;
    // A name taken is a file left by an earlier process of this same id,
    // which the cleaning above keeps: the next number is free.
    for (int proba = 0; fd < 0 && proba < 100; ++proba) {
        tymczasowy = plik;
        tymczasowy += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(licznik++);
        fd = ::open(tymczasowy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    int kod = 0;
    if (!PiszWszystko(fd, static_cast<const std::uint8_t*>(dane), ile) || ::fsync(fd) != 0) kod = errno;
    if (::close(fd) != 0 && kod == 0) kod = errno;
    std::error_code ec;
    if (kod == 0) {
        std::filesystem::rename(tymczasowy, plik, ec);
        if (!ec) {
            SynchronizujFolder(plik.parent_path());
            return 0;
        }
        kod = ec.value();
    }
    std::filesystem::remove(tymczasowy, ec);
    return kod != 0 ? kod : EIO;
}

void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty) {
    if (const int kod = ZapiszPlik(plik, bajty.data(), bajty.size()))
        throw std::runtime_error("Nie można zapisać pliku \"" + plik.string() + "\": " + PowodBleduPliku(kod) + ".");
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
