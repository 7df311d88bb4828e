#include "common/ZapisPliku.h"

#include <fcntl.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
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

// The room a temporary name leaves for the part before ".tmp".
std::size_t MiejsceNaRdzen(const std::filesystem::path& folder) {
    return std::max(NajdluzszaNazwa(folder), NajdluzszyDodatek + 24) - NajdluzszyDodatek;
}

// The tail of a shortened name: "~" and eight hex digits of a hash.
constexpr std::size_t DlugoscSkrotu = 9;
// A cut back to the start of a letter drops at most three bytes of it.
constexpr std::size_t NajdluzszaReszta = 3;

// The part of a temporary name before ".tmp": the target's name, or for a
// name too long to take the tail, its start (whole letters) and "~" with a
// hash of the whole name, so that it still fits, stays one target's and is
// known to the clean-up.
std::string Rdzen(const std::string& nazwa, std::size_t miejsce) {
    if (nazwa.size() <= miejsce) return nazwa;
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : nazwa) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char skrot[DlugoscSkrotu + 1];
    std::snprintf(skrot, sizeof skrot, "~%08x", static_cast<unsigned>(h));
    std::size_t dlugosc = miejsce - DlugoscSkrotu;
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

// The most links followed, as the system follows them in a path.
constexpr int NajwiecejDowiazan = 40;

// The file a write to `plik` replaces: past every symbolic link, each
// relative one taken from its own link's folder (not lexically: its folder
// may be a link too). A name of nothing yet, or one that cannot be looked
// at, is the file itself: its write makes or refuses it. 0, or the errno.
int PlikZaDowiazaniami(const std::filesystem::path& plik, std::filesystem::path& cel) {
    cel = plik;
    for (int i = 0; i < NajwiecejDowiazan; ++i) {
        struct stat s {};
        if (::lstat(cel.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return 0;
        std::error_code ec;
        const std::filesystem::path dokad = std::filesystem::read_symlink(cel, ec);
        if (ec) return ec.value();
        cel = dokad.is_absolute() ? dokad : cel.parent_path() / dokad;
    }
    return ELOOP;
}

// Why the write may not replace what stands at `cel`, a name past its
// links; nothing when it may. The rename would put a file in the place of
// a pipe, a device or a socket and do away with it, so only a file is
// replaced (a folder would refuse it, but only once the file is written).
// A file the user may not write by its bits was made read-only to be
// kept. Root may write anything, so for him the bits alone count: a file
// nobody may write.
TBladZapisu Przeszkoda(const std::filesystem::path& cel, const struct stat& s) {
    const auto odmowa = [](TPrzeszkodaZapisu p, int kod) { return TBladZapisu{.kod = kod, .przeszkoda = p}; };
    switch (s.st_mode & S_IFMT) {
        case S_IFREG: break;
        case S_IFDIR: return odmowa(TPrzeszkodaZapisu::Folder, EISDIR);
        case S_IFIFO: return odmowa(TPrzeszkodaZapisu::Potok, EINVAL);
        case S_IFCHR:
        case S_IFBLK: return odmowa(TPrzeszkodaZapisu::Urzadzenie, EINVAL);
        case S_IFSOCK: return odmowa(TPrzeszkodaZapisu::Gniazdo, EINVAL);
        default: return {.kod = EINVAL};
    }
    const bool niktNiePisze = (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (niktNiePisze || (::faccessat(AT_FDCWD, cel.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES))
        return odmowa(TPrzeszkodaZapisu::TylkoDoOdczytu, EACCES);
    return {};
}

// The access ACL as the kernel keeps it: a header, then entries of a tag,
// permissions and an id, little-endian.
constexpr const char* AtrybutAcl = "system.posix_acl_access";

// The file's access ACL into `acl`, empty when it has no entries beyond its
// bits or its file system keeps none: 0, or the errno. A read that fails
// otherwise fails the write: the entries that keep someone out would be lost.
int OdczytajAcl(const std::filesystem::path& cel, std::vector<std::uint8_t>& acl) {
    acl.clear();
    for (;;) {
        const ssize_t n = ::getxattr(cel.c_str(), AtrybutAcl, nullptr, 0);
        if (n < 0) return errno == ENODATA || errno == EOPNOTSUPP ? 0 : errno;
        acl.resize(static_cast<std::size_t>(n));
        const ssize_t m = ::getxattr(cel.c_str(), AtrybutAcl, acl.data(), acl.size());
        if (m >= 0) {
            acl.resize(static_cast<std::size_t>(m));
            return 0;
        }
        if (errno != ERANGE) return errno;  // ERANGE: it grew in between
    }
}

// The owning group's entry of an access ACL given no more than everybody's.
void OgraniczGrupeWlasciciela(std::vector<std::uint8_t>& acl) {
    const auto pole16 = [&](std::size_t i) { return static_cast<unsigned>(acl[i] | (acl[i + 1] << 8)); };
    constexpr std::size_t Naglowek = sizeof(posix_acl_xattr_header), Wpis = sizeof(posix_acl_xattr_entry);
    std::size_t grupa = 0, inni = 0;  // offsets of the entries' permissions, 0 none
    for (std::size_t i = Naglowek; i + Wpis <= acl.size(); i += Wpis) {
        const unsigned znacznik = pole16(i);
        if (znacznik == ACL_GROUP_OBJ) grupa = i + 2;
        if (znacznik == ACL_OTHER) inni = i + 2;
    }
    if (grupa == 0 || inni == 0) return;
    acl[grupa] &= acl[inni];
    acl[grupa + 1] &= acl[inni + 1];
}

// What a call of the kind of getxattr and listxattr gives into `b`: asked
// for its size first, then read, again when it grew in between. False when
// it cannot be read.
template <class Czytaj>
bool CzytajCale(std::vector<char>& b, Czytaj czytaj) {
    for (int proba = 0; proba < 8; ++proba) {
        const ssize_t n = czytaj(nullptr, 0);
        if (n <= 0) {
            b.clear();
            return n == 0;
        }
        b.resize(static_cast<std::size_t>(n));
        const ssize_t m = czytaj(b.data(), b.size());
        if (m >= 0) {
            b.resize(static_cast<std::size_t>(m));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

// The old file's extended attributes of the user's own namespace onto the
// new file: a file manager keeps tags or checksums there. One that cannot
// be read or written (a file system without them, one the user may not
// read, a value it will not take, one for which the attributes before it
// left no room) is left out and the next one tried: none stops a save.
void PrzejmijAtrybutyUzytkownika(const std::filesystem::path& stary, int fd) {
    std::vector<char> nazwy, wartosc;
    if (!CzytajCale(nazwy, [&](char* b, std::size_t n) { return ::listxattr(stary.c_str(), b, n); })) return;
    // Names one after another, each ended by a zero.
    for (auto p = nazwy.begin(); p != nazwy.end();) {
        const auto koniec = std::find(p, nazwy.end(), '\0');
        if (koniec == nazwy.end()) break;
        const std::string nazwa(p, koniec);
        p = koniec + 1;
        if (!nazwa.starts_with("user.")) continue;
        if (CzytajCale(wartosc,
                       [&](char* b, std::size_t n) { return ::getxattr(stary.c_str(), nazwa.c_str(), b, n); }))
            ::fsetxattr(fd, nazwa.c_str(), wartosc.data(), wartosc.size(), 0);
    }
}

// The new file takes the old one's group, permission bits, access ACL and
// `user.*` attributes before a byte is written (it is made for its owner
// alone), so the content of a private file is never open to more people.
// Where the old group cannot be given, the file's own group gets no more
// than anybody had: the old group's rights were not meant for it. The ACL
// takes its room first: it guards the file, while an attribute only rides
// along and is left out where the rest took the room. The attributes are
// written while the file is its owner's alone, who may write them whatever
// bits it gets after. 0, or the errno of an ACL that could not be carried
// over.
int PrzejmijUprawnienia(const std::filesystem::path& cel, int fd, const struct stat& stary,
                        std::vector<std::uint8_t> acl) {
    mode_t prawa = stary.st_mode & 0777;
    struct stat s {};
    const bool grupaObca = ::fstat(fd, &s) != 0 ||
                           (s.st_gid != stary.st_gid && ::fchown(fd, static_cast<uid_t>(-1), stary.st_gid) != 0);
    if (grupaObca) {
        prawa = (prawa & ~static_cast<mode_t>(S_IRWXG)) | ((prawa & S_IRWXO) << 3);
        OgraniczGrupeWlasciciela(acl);
    }
    // One the folder's default ACL gave goes where the old file had none.
    if (acl.empty() ? ::fremovexattr(fd, AtrybutAcl) != 0 && errno != ENODATA && errno != EOPNOTSUPP
                    : ::fsetxattr(fd, AtrybutAcl, acl.data(), acl.size(), 0) != 0)
        return errno;
    // The bits of a file with an ACL are its entries': these shut every
    // entry but the owner's while the attributes are written.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    PrzejmijAtrybutyUzytkownika(cel, fd);
    ::fchmod(fd, prawa);
    // The entries as they were: the bits above changed some. The value keeps
    // its size, so it keeps its room.
    if (!acl.empty() && ::fsetxattr(fd, AtrybutAcl, acl.data(), acl.size(), 0) != 0) return errno;
    return 0;
}

// Whether the file system of `fd` has no block left for the user: a
// failure for want of room is the disk's only then. Not known: not full.
// Judged by the blocks an ordinary user may take: ext4 counts among its
// free blocks (f_bfree) some it keeps back from everybody, root too, so a
// disk full for root still shows free blocks there.
bool DyskPelny(int fd) {
    struct statvfs s {};
    if (::fstatvfs(fd, &s) != 0) return false;
    return s.f_bavail == 0;
}

// A temporary file made and locked, under a name of its own.
struct TTymczasowy {
    std::filesystem::path sciezka;
    int fd = -1;
    int blad = 0;
};
TTymczasowy UtworzTymczasowy(const std::filesystem::path& plik, mode_t prawa) {
    // A number of this writer's own: two stations (or two writes) saving the
    // same file never share a temporary file.
    static std::atomic<unsigned> licznik{0};
    const std::string rdzen = RdzenTymczasowego(plik);
    TTymczasowy t;
    // A name taken (left by a process of the same id, here or in another
    // pid namespace) or a file a clean-up got hold of first: the next number.
    for (int proba = 0; proba < 100; ++proba) {
        t.sciezka = plik.parent_path() / (rdzen + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(licznik++));
        const int fd = ::open(t.sciezka.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, prawa);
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
    return Rdzen(plik.filename().string(), MiejsceNaRdzen(plik.parent_path()));
}

bool RdzenDlugiejNazwy(std::string_view rdzen, const std::filesystem::path& folder) {
    const std::size_t miejsce = MiejsceNaRdzen(folder);
    if (rdzen.size() > miejsce || rdzen.size() + NajdluzszaReszta < miejsce) return false;
    const std::string_view skrot = rdzen.substr(rdzen.size() - DlugoscSkrotu);
    return skrot[0] == '~' && std::all_of(skrot.begin() + 1, skrot.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

namespace {

// The temporary files of `cel`, a file past its links.
void UsunPorzuconeTymczasoweCelu(const std::filesystem::path& cel) {
    const std::string rdzen = RdzenTymczasowego(cel);
    UsunPorzuconeTymczasowe(cel.parent_path(), [&](std::string_view c) { return c == rdzen; });
}

}  // namespace

void UsunPorzuconeTymczasowe(const std::filesystem::path& plik) {
    std::filesystem::path cel;
    if (PlikZaDowiazaniami(plik, cel) == 0) UsunPorzuconeTymczasoweCelu(cel);
}

TBladZapisu ZapiszPlik(const std::filesystem::path& plik, const void* dane, std::size_t ile) {
    // The temporary file goes beside the file a link names: the rename
    // stays on its file system and the link stays a link.
    std::filesystem::path cel;
    if (const int kod = PlikZaDowiazaniami(plik, cel)) return {.kod = kod};
    struct stat stary {};
    const bool zastepuje = ::stat(cel.c_str(), &stary) == 0;
    std::vector<std::uint8_t> acl;
    if (zastepuje) {
        if (const TBladZapisu odmowa = Przeszkoda(cel, stary)) return odmowa;
        if (const int kod = OdczytajAcl(cel, acl)) return {.kod = kod, .acl = true};
    }
    UsunPorzuconeTymczasoweCelu(cel);
    const TTymczasowy t = UtworzTymczasowy(cel, zastepuje ? 0600 : 0666);
    if (t.fd < 0) {
        // Nothing could be made beside the file: the folder is at fault,
        // even when the file itself may be written.
        if (t.blad == EACCES || t.blad == EPERM)
            return {.kod = t.blad, .folder = cel.has_parent_path() ? cel.parent_path() : std::filesystem::path(".")};
        return {.kod = t.blad};
    }
    int kod = zastepuje ? PrzejmijUprawnienia(cel, t.fd, stary, std::move(acl)) : 0;
    // An ACL that finds no room is short of the attributes' room, which
    // is not the disk's unless the disk is full.
    const bool bladAcl = kod != 0 && (kod != ENOSPC || !DyskPelny(t.fd));
    if (kod == 0 && (!PiszWszystko(t.fd, static_cast<const std::uint8_t*>(dane), ile) || ::fsync(t.fd) != 0))
        kod = errno;
    // Renamed or removed while still locked: once the lock is gone, the
    // name may be another write's.
    if (kod == 0 && ::rename(t.sciezka.c_str(), cel.c_str()) != 0) kod = errno;
    if (kod != 0) ::unlink(t.sciezka.c_str());
    ::close(t.fd);
    if (kod == 0) SynchronizujFolder(cel.parent_path());
    return {.kod = kod, .acl = bladAcl};
}

void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty) {
    if (const TBladZapisu blad = ZapiszPlik(plik, bajty.data(), bajty.size()))
        throw std::runtime_error(NieMoznaZapisac(plik.string(), blad));
}

}  // namespace nemb
