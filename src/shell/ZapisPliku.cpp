#include "shell/ZapisPliku.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty) {
    const auto blad = [&] { return std::runtime_error("Nie można zapisać pliku \"" + plik.string() + "\"."); };
    std::filesystem::path tymczasowy = plik;
    tymczasowy += ".tmp";
    const int fd = ::open(tymczasowy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw blad();
    const bool ok = PiszWszystko(fd, bajty.data(), bajty.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
        std::error_code ec;
        std::filesystem::remove(tymczasowy, ec);
        throw blad();
    }
    std::error_code ec;
    std::filesystem::rename(tymczasowy, plik, ec);
    if (ec) {
        std::filesystem::remove(tymczasowy, ec);
        throw blad();
    }
    SynchronizujFolder(plik.parent_path());
}

std::optional<std::string> TZapisWTle::Zlec(const std::filesystem::path& plik, std::vector<std::uint8_t> bajty) {
    std::optional<std::string> poprzedni = Czekaj();
    plik_ = plik;
    bajty_ = std::move(bajty);
    blad_.reset();
    gotowy_ = false;
    watek_ = std::thread([this] {
        try {
            ZapiszPlikBezpiecznie(plik_, bajty_);
        } catch (const std::exception& e) {
            blad_ = e.what();
        }
        gotowy_ = true;
    });
    return poprzedni;
}

std::optional<std::string> TZapisWTle::Czekaj() {
    if (watek_.joinable()) watek_.join();
    return std::exchange(blad_, std::nullopt);
}

std::optional<std::string> TZapisWTle::Odbierz() {
    if (!watek_.joinable() || !gotowy_) return std::nullopt;
    return Czekaj();
}

std::vector<std::uint8_t> TZapisWTle::WolnyBufor() {
    // The error, if any, stays for Czekaj or Zlec to return.
    if (watek_.joinable()) watek_.join();
    bajty_.clear();
    return std::move(bajty_);
}

}  // namespace nemb
