// Files written so that a failure never harms the file they replace, in the
// foreground and behind the caller.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TrzymanyPlik.h"
#include "ZakonczonyProces.h"
#include "common/TextHelpers.h"
#include "common/ZapisPliku.h"
#include "shell/ZapisWTle.h"
#include "ZamknietyFolder.h"

// What the system answers a save where no disk in a test can be brought to
// answer so: the linker sends the calls of these two here (see this
// folder's CMakeLists.txt), and they pass through unless a test says what
// the access ACL's write fails with and how many blocks are free.
namespace {
struct TUdawanySystemPlikow {
    int bladAcl = 0;
    bool wolneBloki = false;
    fsblkcnt_t wolne = 0, dlaUzytkownika = 0;  // f_bfree, f_bavail
};
TUdawanySystemPlikow udawanySystemPlikow;
}  // namespace

extern "C" {
int __real_fsetxattr(int fd, const char* nazwa, const void* wartosc, std::size_t ile, int flagi);
int __real_fstatvfs(int fd, struct statvfs* s);
int __wrap_fsetxattr(int fd, const char* nazwa, const void* wartosc, std::size_t ile, int flagi);
int __wrap_fstatvfs(int fd, struct statvfs* s);

int __wrap_fsetxattr(int fd, const char* nazwa, const void* wartosc, std::size_t ile, int flagi) {
    if (udawanySystemPlikow.bladAcl != 0 && std::strcmp(nazwa, "system.posix_acl_access") == 0) {
        errno = udawanySystemPlikow.bladAcl;
        return -1;
    }
    return __real_fsetxattr(fd, nazwa, wartosc, ile, flagi);
}

int __wrap_fstatvfs(int fd, struct statvfs* s) {
    const int wynik = __real_fstatvfs(fd, s);
    if (wynik == 0 && udawanySystemPlikow.wolneBloki) {
        s->f_bfree = udawanySystemPlikow.wolne;
        s->f_bavail = udawanySystemPlikow.dlaUzytkownika;
    }
    return wynik;
}
}

namespace nemb {
namespace {

namespace fs = std::filesystem;

class ZapisPliku : public ::testing::Test {
protected:
    ZapisPliku() {
        folder = fs::path(::testing::TempDir()) /
                 ("zapis-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ZapisPliku() override { fs::remove_all(folder); }
    static std::vector<std::uint8_t> Tresc(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Pliki() const {
        std::vector<std::string> n;
        for (const auto& p : fs::directory_iterator(folder)) n.push_back(p.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    fs::path folder;
};

TEST_F(ZapisPliku, ReplacesTheFileWholeOrNotAtAll) {
    const std::vector<std::uint8_t> stare{1, 2, 3}, nowe{4, 5};
    ZapiszPlikBezpiecznie(folder / "a.sav", stare);
    ZapiszPlikBezpiecznie(folder / "a.sav", nowe);
    EXPECT_EQ(Tresc(folder / "a.sav"), nowe);

    // The temporary file cannot replace the target (a folder holds its
    // place), or cannot be made (no such folder): nothing is left behind,
    // the message names the target and says why.
    fs::create_directories(folder / "b.sav/x");
    const struct {
        fs::path plik;
        const char* powod;
    } bledy[] = {{folder / "b.sav", "to jest folder, a nie plik"},
                 {folder / "brak/c.sav", "nie ma takiego pliku ani folderu"}};
    for (const auto& b : bledy) {
        try {
            ZapiszPlikBezpiecznie(b.plik, nowe);
            ADD_FAILURE() << "no error: " << b.plik;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku \"" + b.plik.string() + "\": " + b.powod + ".");
        }
    }
    // Nor can the temporary file be made: the old file stays as it was.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) != 0) {  // not as root
        EXPECT_THROW(ZapiszPlikBezpiecznie(folder / "a.sav", stare), std::runtime_error);
        EXPECT_EQ(Tresc(folder / "a.sav"), nowe);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"a.sav", "b.sav"}));
}

// A save through a symbolic link replaces the file the link names and the
// link stays as it was: a link in another folder, relative or not, a chain
// of links each relative to its own folder, a target whose long name
// shortens its temporary names (they lie beside the target and carry its
// name, so its abandoned ones are cleaned), a link naming nothing yet.
TEST_F(ZapisPliku, ThroughLinksTheFileTheyNameIsReplacedAndTheLinksStay) {
    fs::create_directories(folder / "zapisy");
    fs::create_directories(folder / "prawdziwe/glebiej");
    const std::string dlugi = std::string(240, 'd') + ".sav";
    const struct {
        const char* link;
        fs::path wskazuje;
        const char* plik;  // in "prawdziwe"
        bool istnieje;
    } przypadki[] = {
        {"bezwzgledny.sav", folder / "prawdziwe/a.sav", "a.sav", true},
        {"wzgledny.sav", "../prawdziwe/b.sav", "b.sav", true},
        {"lancuch.sav", "../prawdziwe/posredni", "glebiej/c.sav", true},
        {"dlugi.sav", "../prawdziwe/" + dlugi, dlugi.c_str(), true},
        {"nowy.sav", "../prawdziwe/nowy.sav", "nowy.sav", false},
    };
    fs::create_symlink("glebiej/c.sav", folder / "prawdziwe/posredni");
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.link);
        const fs::path link = folder / "zapisy" / p.link, plik = folder / "prawdziwe" / p.plik;
        fs::create_symlink(p.wskazuje, link);
        if (p.istnieje) std::ofstream(plik) << "stare";
        const fs::path porzucony = plik.parent_path() / (RdzenTymczasowego(plik) + ".tmp1-0");
        std::ofstream(porzucony) << "x";
        ZapiszPlikBezpiecznie(link, {4, 5});
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), p.wskazuje);
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{4, 5}));
        EXPECT_FALSE(fs::exists(porzucony));
    }
    EXPECT_TRUE(fs::is_symlink(folder / "prawdziwe/posredni"));
    std::size_t plikow = 0;
    for (const auto& p : fs::recursive_directory_iterator(folder)) plikow += fs::is_regular_file(p.symlink_status());
    EXPECT_EQ(plikow, std::size(przypadki)) << "no temporary file left";

    // A loop of links is the system's own refusal, in words.
    fs::create_symlink("petla2.sav", folder / "petla1.sav");
    fs::create_symlink("petla1.sav", folder / "petla2.sav");
    try {
        ZapiszPlikBezpiecznie(folder / "petla1.sav", {1});
        ADD_FAILURE() << "a loop of links was saved through";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(": za dużo dowiązań symbolicznych w ścieżce."), std::string::npos)
            << e.what();
    }
}

// A file replaced keeps its permission bits, a private one above all, and
// its group; a new file gets the usual ones, 0666 less the umask.
TEST_F(ZapisPliku, AFileReplacedKeepsItsPermissionsANewOneGetsTheUsual) {
    const mode_t umaskBylo = ::umask(022);
    for (const fs::perms prawa : {fs::perms(0600), fs::perms(0640), fs::perms(0666)}) {
        SCOPED_TRACE(static_cast<int>(prawa));
        const fs::path plik = folder / "a.sav";
        std::ofstream(plik) << "stare";
        fs::permissions(plik, prawa);
        ZapiszPlikBezpiecznie(plik, {1});
        EXPECT_EQ(fs::status(plik).permissions(), prawa);
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{1}));
        fs::remove(plik);
    }
    // Through a link: the file it names keeps them.
    std::ofstream(folder / "cel.sav") << "stare";
    fs::permissions(folder / "cel.sav", fs::perms(0600));
    fs::create_symlink("cel.sav", folder / "link.sav");
    ZapiszPlikBezpiecznie(folder / "link.sav", {1});
    EXPECT_EQ(fs::status(folder / "cel.sav").permissions(), fs::perms(0600));

    for (const mode_t maska : {mode_t{022}, mode_t{027}}) {
        ::umask(maska);
        const fs::path plik = folder / ("nowy" + std::to_string(maska) + ".sav");
        ZapiszPlikBezpiecznie(plik, {1});
        EXPECT_EQ(fs::status(plik).permissions(), fs::perms(0666 & ~maska)) << maska;
    }
    ::umask(umaskBylo);

    // The group, where this user may give one other than his own.
    gid_t inna = ::getegid() + 1;
    if (::geteuid() != 0) {
        std::vector<gid_t> grupy(static_cast<std::size_t>(std::max(0, ::getgroups(0, nullptr))));
        grupy.resize(static_cast<std::size_t>(std::max(0, ::getgroups(static_cast<int>(grupy.size()), grupy.data()))));
        const auto g = std::find_if(grupy.begin(), grupy.end(), [](gid_t x) { return x != ::getegid(); });
        if (g == grupy.end()) return;
        inna = *g;
    }
    const fs::path plik = folder / "grupy.sav";
    std::ofstream(plik) << "stare";
    ASSERT_EQ(::chown(plik.c_str(), static_cast<uid_t>(-1), inna), 0);
    fs::permissions(plik, fs::perms(0640));
    ZapiszPlikBezpiecznie(plik, {1});
    struct stat s {};
    ASSERT_EQ(::stat(plik.c_str(), &s), 0);
    EXPECT_EQ(s.st_gid, inna);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
}

// ACLs as the kernel keeps them: entries of a tag, permissions and an id
// (none for the owner, the owning group, the mask and the others), in the
// order of their tags and ids.
std::vector<std::uint8_t> Acl(std::initializer_list<std::array<std::uint32_t, 3>> wpisy) {
    std::vector<std::uint8_t> b{2, 0, 0, 0};
    const auto dodaj = [&](std::uint32_t v, int bajty) {
        for (int i = 0; i < bajty; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    for (const auto& [znacznik, prawa, id] : wpisy) {
        dodaj(znacznik, 2);
        dodaj(prawa, 2);
        dodaj(id, 4);
    }
    return b;
}
constexpr std::uint32_t Wlasciciel = 0x01, Uzytkownik = 0x02, GrupaWlasciciela = 0x04, Grupa = 0x08, Maska = 0x10,
                        Inni = 0x20, Brak = 0xFFFFFFFF;
constexpr const char* AclDostepu = "system.posix_acl_access";

std::optional<std::vector<std::uint8_t>> AclPliku(const fs::path& p) {
    std::vector<std::uint8_t> b(1024);
    const ssize_t n = ::getxattr(p.c_str(), AclDostepu, b.data(), b.size());
    if (n < 0) return std::nullopt;
    b.resize(static_cast<std::size_t>(n));
    return b;
}

// A file replaced keeps its access ACL: the entries that keep a user out
// (nobody may not write a file everybody may) as well as those that let
// users and groups in, through a link too. A file that had none has none
// after the save, whatever the folder's default ACL gives a new file.
TEST_F(ZapisPliku, AFileReplacedKeepsItsAccessAcl) {
    const struct {
        const char* nazwa;
        fs::perms prawa;
        std::vector<std::uint8_t> acl;
    } przypadki[] = {
        {"nobody bez zapisu", fs::perms(0666),
         Acl({{Wlasciciel, 6, Brak}, {Uzytkownik, 4, 65534}, {GrupaWlasciciela, 6, Brak}, {Maska, 6, Brak},
              {Inni, 6, Brak}})},
        {"prywatny z wyjatkami", fs::perms(0640),
         Acl({{Wlasciciel, 6, Brak}, {Uzytkownik, 4, 1}, {Uzytkownik, 6, 2}, {GrupaWlasciciela, 4, Brak},
              {Grupa, 4, 4}, {Maska, 4, Brak}, {Inni, 0, Brak}})},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fs::path plik = folder / "a.sav", link = folder / "link.sav";
        std::ofstream(plik) << "stare";
        if (::setxattr(plik.c_str(), AclDostepu, p.acl.data(), p.acl.size(), 0) != 0) {
            if (errno == EOPNOTSUPP) GTEST_SKIP() << "the file system here keeps no ACLs";
            FAIL() << "setxattr: " << errno;
        }
        ASSERT_EQ(AclPliku(plik), p.acl);
        ASSERT_EQ(fs::status(plik).permissions(), p.prawa);
        fs::create_symlink("a.sav", link);
        for (const fs::path& cel : {plik, link}) {
            ZapiszPlikBezpiecznie(cel, {1});
            EXPECT_EQ(AclPliku(plik), p.acl) << cel;
            EXPECT_EQ(fs::status(plik).permissions(), p.prawa) << cel;
        }
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{1}));
        fs::remove(plik);
        fs::remove(link);
    }

    const fs::path dziedziczacy = folder / "dziedziczacy", plik = dziedziczacy / "a.sav";
    fs::create_directories(dziedziczacy);
    const std::vector<std::uint8_t> domyslny = Acl(
        {{Wlasciciel, 7, Brak}, {Uzytkownik, 7, 65534}, {GrupaWlasciciela, 5, Brak}, {Maska, 7, Brak}, {Inni, 5, Brak}});
    ASSERT_EQ(::setxattr(dziedziczacy.c_str(), "system.posix_acl_default", domyslny.data(), domyslny.size(), 0), 0);
    std::ofstream(plik) << "stare";
    ASSERT_TRUE(AclPliku(plik)) << "a new file takes the folder's default";
    ASSERT_EQ(::removexattr(plik.c_str(), AclDostepu), 0);
    fs::permissions(plik, fs::perms(0640));
    ZapiszPlikBezpiecznie(plik, {1});
    EXPECT_FALSE(AclPliku(plik));
    EXPECT_EQ(fs::status(plik).permissions(), fs::perms(0640));
}

// The file's extended attributes of the user's namespace, by name.
std::vector<std::pair<std::string, std::string>> AtrybutyUzytkownika(const fs::path& p) {
    std::vector<char> nazwy(4096);
    const ssize_t n = ::listxattr(p.c_str(), nazwy.data(), nazwy.size());
    std::vector<std::pair<std::string, std::string>> a;
    for (std::size_t i = 0; n > 0 && i < static_cast<std::size_t>(n);) {
        const std::string nazwa(nazwy.data() + i);
        i += nazwa.size() + 1;
        if (!nazwa.starts_with("user.")) continue;
        std::string w(static_cast<std::size_t>(std::max<ssize_t>(::getxattr(p.c_str(), nazwa.c_str(), nullptr, 0), 0)),
                      '\0');
        const ssize_t m = ::getxattr(p.c_str(), nazwa.c_str(), w.data(), w.size());
        w.resize(static_cast<std::size_t>(std::max<ssize_t>(m, 0)));
        a.emplace_back(nazwa, w);
    }
    std::sort(a.begin(), a.end());
    return a;
}

// A file replaced keeps the extended attributes the user gives it (a file
// manager's tags or checksum), empty and long values alike, through a link
// too. One he may not read, on a file he may write but not read, is lost,
// but the save goes on; root is made another user for that.
TEST_F(ZapisPliku, AFileReplacedKeepsItsUserAttributes) {
    const std::vector<std::pair<std::string, std::string>> atrybuty = {
        {"user.nemb", "keep-me"}, {"user.pusty", ""}, {"user.suma", std::string(2000, 'x')}};
    const fs::path plik = folder / "a.sav", link = folder / "link.sav";
    std::ofstream(plik) << "stare";
    for (const auto& [nazwa, wartosc] : atrybuty)
        if (::setxattr(plik.c_str(), nazwa.c_str(), wartosc.data(), wartosc.size(), 0) != 0) {
            if (errno == EOPNOTSUPP || errno == EPERM) GTEST_SKIP() << "no user attributes in " << folder;
            FAIL() << "setxattr: " << errno;
        }
    ASSERT_EQ(AtrybutyUzytkownika(plik), atrybuty);
    fs::permissions(plik, fs::perms(0640));
    fs::create_symlink("a.sav", link);
    for (const fs::path& cel : {plik, link}) {
        ZapiszPlikBezpiecznie(cel, {1});
        EXPECT_EQ(AtrybutyUzytkownika(plik), atrybuty) << cel;
        EXPECT_EQ(fs::status(plik).permissions(), fs::perms(0640)) << cel;
    }
    EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{1}));

    const bool root = ::geteuid() == 0;
    if (root) {
        fs::permissions(folder, fs::perms(0777));
        ASSERT_EQ(::chown(plik.c_str(), 65534, 65534), 0);
    }
    fs::permissions(plik, fs::perms(0200));
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(ZapiszPlik(plik, "x", 1) ? 1 : 0);
    }
    ASSERT_GT(dziecko, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fs::status(plik).permissions(), fs::perms(0200));
    fs::permissions(plik, fs::perms(0600));
    EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{'x'}));
}

// The longest value `nazwa` still finds room for on `plik`, set; nothing
// when there is room for the longest any value may have.
std::optional<std::size_t> Wypelnij(const fs::path& plik, const std::string& nazwa) {
    constexpr std::size_t Najwiecej = 65536;
    const auto miesci = [&](std::size_t n) {
        const std::string w(n, 'w');
        return ::setxattr(plik.c_str(), nazwa.c_str(), w.data(), w.size(), 0) == 0 &&
               ::removexattr(plik.c_str(), nazwa.c_str()) == 0;
    };
    if (miesci(Najwiecej)) return std::nullopt;
    std::size_t wchodzi = 0, zaDuzo = Najwiecej;
    while (zaDuzo - wchodzi > 1) {
        const std::size_t n = (wchodzi + zaDuzo) / 2;
        (miesci(n) ? wchodzi : zaDuzo) = n;
    }
    const std::string w(wchodzi, 'w');
    ::setxattr(plik.c_str(), nazwa.c_str(), w.data(), w.size(), 0);
    return wchodzi;
}

// A file whose access ACL and attributes fill the room its file system
// keeps for them (ext4's attribute block) is saved and keeps its ACL, which
// takes its room first; an attribute left without room on the new file is
// the one left out, and only such a one. Given before the attributes (as
// `setfacl` then `setfattr` do), the ACL finds its room as it did on the
// old file; given after a tag, it takes on the new file room the tag had,
// and on ext4 with its usual 256-byte inodes the filler finds none.
TEST_F(ZapisPliku, AFileWhoseAclAndAttributesFillTheirRoomIsSavedWithItsAcl) {
    const std::vector<std::uint8_t> acl = Acl(
        {{Wlasciciel, 6, Brak}, {Uzytkownik, 4, 1}, {GrupaWlasciciela, 4, Brak}, {Maska, 4, Brak}, {Inni, 4, Brak}});
    using Atrybuty = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* nazwa;
        Atrybuty przedAcl, poAcl;
    } przypadki[] = {
        {"ACL pierwsza", {}, {{"user.a", "alpha"}, {"user.e", ""}}},
        {"ACL po znaczniku", {{"user.znacznik", std::string(40, 'z')}}, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fs::path plik = folder / "a.sav";
        std::ofstream(plik) << "stare";
        const auto ustaw = [&](const Atrybuty& a) {
            for (const auto& [nazwa, wartosc] : a)
                if (::setxattr(plik.c_str(), nazwa.c_str(), wartosc.data(), wartosc.size(), 0) != 0) return errno;
            return 0;
        };
        if (const int e = ustaw(p.przedAcl)) {
            if (e == EOPNOTSUPP || e == EPERM) GTEST_SKIP() << "no user attributes in " << folder;
            FAIL() << "setxattr: " << e;
        }
        if (::setxattr(plik.c_str(), AclDostepu, acl.data(), acl.size(), 0) != 0) {
            if (errno == EOPNOTSUPP) GTEST_SKIP() << "the file system here keeps no ACLs";
            FAIL() << "setxattr: " << errno;
        }
        if (const int e = ustaw(p.poAcl)) {
            if (e == EOPNOTSUPP || e == EPERM) GTEST_SKIP() << "no user attributes in " << folder;
            FAIL() << "setxattr: " << e;
        }
        if (!Wypelnij(plik, "user.suma")) GTEST_SKIP() << "no room for attributes to fill in " << folder;
        const Atrybuty stare = AtrybutyUzytkownika(plik);

        EXPECT_NO_THROW(ZapiszPlikBezpiecznie(plik, {1}));
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{1}));
        EXPECT_EQ(AclPliku(plik), acl);
        const Atrybuty nowe = AtrybutyUzytkownika(plik);
        const std::map<std::string, std::string> zostaly(nowe.begin(), nowe.end());
        for (const auto& [nazwa, wartosc] : stare) {
            if (const auto a = zostaly.find(nazwa); a != zostaly.end()) {
                EXPECT_EQ(a->second, wartosc) << nazwa;
                continue;
            }
            EXPECT_NE(::setxattr(plik.c_str(), nazwa.c_str(), wartosc.data(), wartosc.size(), 0), 0)
                << nazwa << " was left out, yet it finds room";
        }
        EXPECT_EQ(Pliki(), std::vector<std::string>{"a.sav"});
        fs::remove(plik);
    }
}

// A save whose access ACL cannot be carried over fails, keeping the old
// file whole and leaving no temporary file, and says why: an ACL short of
// the room for attributes names the ACL, unless the disk is full, which
// it names then. Full is judged by the blocks an ordinary user may take:
// ext4 shows free blocks that it keeps back from root too. Any other
// failure is the ACL's, in the system's words.
TEST_F(ZapisPliku, AnAclNotCarriedOverIsNamedAndAFullDiskNamesTheDisk) {
    const std::vector<std::uint8_t> acl = Acl(
        {{Wlasciciel, 6, Brak}, {Uzytkownik, 4, 1}, {GrupaWlasciciela, 4, Brak}, {Maska, 4, Brak}, {Inni, 4, Brak}});
    const fs::path plik = folder / "a.sav";
    std::ofstream(plik) << "stare";
    if (::setxattr(plik.c_str(), AclDostepu, acl.data(), acl.size(), 0) != 0) {
        if (errno == EOPNOTSUPP) GTEST_SKIP() << "the file system here keeps no ACLs";
        FAIL() << "setxattr: " << errno;
    }
    const std::string przezAcl = "nie można przenieść listy uprawnień (ACL) na nowy plik: ";
    const struct {
        const char* nazwa;
        int blad;
        fsblkcnt_t wolne, dlaUzytkownika;
        std::string powod;
    } przypadki[] = {
        {"room on the disk", ENOSPC, 1000, 900, przezAcl + "brak miejsca na atrybuty pliku"},
        {"full disk", ENOSPC, 0, 0, "brak miejsca na dysku"},
        {"full, with the blocks ext4 keeps back", ENOSPC, 327, 0, "brak miejsca na dysku"},
        {"another failure, full disk", EIO, 0, 0, przezAcl + "błąd wejścia/wyjścia"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        udawanySystemPlikow = {
            .bladAcl = p.blad, .wolneBloki = true, .wolne = p.wolne, .dlaUzytkownika = p.dlaUzytkownika};
        std::string komunikat;
        try {
            ZapiszPlikBezpiecznie(plik, {1});
        } catch (const std::runtime_error& e) {
            komunikat = e.what();
        }
        udawanySystemPlikow = {};
        EXPECT_EQ(komunikat, "Nie można zapisać pliku \"" + plik.string() + "\": " + p.powod + ".");
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{'s', 't', 'a', 'r', 'e'}));
        EXPECT_EQ(AclPliku(plik), acl);
        EXPECT_EQ(Pliki(), std::vector<std::string>{"a.sav"});
    }
}

// Only a file is replaced: a pipe, a device, a socket or a folder at the
// name, or where its link leads, stays as it was (a file renamed over it
// would do away with it) and the save is refused, naming what stands there.
TEST_F(ZapisPliku, OnlyAFileIsReplaced) {
    const struct {
        const char* nazwa;
        bool (*utworz)(const fs::path&);  // false: this user may not make it
        fs::file_type rodzaj;
        const char* powod;
    } przypadki[] = {
        {"potok", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, fs::file_type::fifo,
         "to jest potok (FIFO), a nie plik"},
        {"urzadzenie", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         fs::file_type::character, "to jest urządzenie, a nie plik"},
        {"gniazdo",
         [](const fs::path& p) {
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             if (p.string().size() >= sizeof a.sun_path) return false;
             std::copy_n(p.c_str(), p.string().size(), a.sun_path);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool jest = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
             if (fd >= 0) ::close(fd);
             return jest;
         },
         fs::file_type::socket, "to jest gniazdo, a nie plik"},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); }, fs::file_type::directory,
         "to jest folder, a nie plik"},
    };
    std::vector<std::string> zostaja;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fs::path cel = folder / p.nazwa, link = folder / (std::string(p.nazwa) + ".sav");
        if (!p.utworz(cel)) {
            ASSERT_NE(::geteuid(), 0u) << "root makes every kind";
            continue;
        }
        fs::create_symlink(p.nazwa, link);
        for (const fs::path& plik : {cel, link}) {
            try {
                ZapiszPlikBezpiecznie(plik, {1});
                ADD_FAILURE() << "no error: " << plik;
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku \"" + plik.string() + "\": " + p.powod + ".");
            }
        }
        EXPECT_EQ(fs::symlink_status(cel).type(), p.rodzaj);
        EXPECT_EQ(fs::read_symlink(link), p.nazwa);
        zostaja.insert(zostaja.end(), {cel.filename().string(), link.filename().string()});
    }
    std::sort(zostaja.begin(), zostaja.end());
    EXPECT_EQ(Pliki(), zostaja) << "nothing made beside them";
}

// A file whose bits give the user no right to write it was made read-only
// to be kept: it stays byte for byte, and the save is refused saying so,
// through a link too and for root as well. Another name is saved as ever.
TEST_F(ZapisPliku, AReadOnlyFileIsKept) {
    const fs::path plik = folder / "a.sav", link = folder / "link.sav";
    fs::create_symlink("a.sav", link);
    for (const fs::perms prawa : {fs::perms(0400), fs::perms(0444), fs::perms(0555)}) {
        SCOPED_TRACE(static_cast<int>(prawa));
        std::ofstream(plik) << "stare";
        fs::permissions(plik, prawa);
        struct stat przed {};
        ASSERT_EQ(::stat(plik.c_str(), &przed), 0);
        for (const fs::path& p : {plik, link}) {
            try {
                ZapiszPlikBezpiecznie(p, {1});
                ADD_FAILURE() << "no error: " << p;
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku \"" + p.string() + "\": plik jest tylko do odczytu.");
            }
        }
        struct stat po {};
        ASSERT_EQ(::stat(plik.c_str(), &po), 0);
        EXPECT_EQ(po.st_ino, przed.st_ino);
        EXPECT_EQ(fs::status(plik).permissions(), prawa);
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{'s', 't', 'a', 'r', 'e'}));
        fs::permissions(plik, fs::perms(0600));
        fs::remove(plik);
    }
    ZapiszPlikBezpiecznie(folder / "b.sav", {1});
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"b.sav", "link.sav"}));
}

// The bits that count are those of the user's own class: a file others may
// write but he may not is read-only for him. Root is made another user for
// this, one who may write the folder but not the file.
TEST_F(ZapisPliku, TheBitsOfTheUsersOwnClassCount) {
    const fs::path plik = folder / "a.sav";
    std::ofstream(plik) << "stare";
    const bool root = ::geteuid() == 0;
    fs::permissions(plik, fs::perms(root ? 0644 : 0466));
    if (root) fs::permissions(folder, fs::perms(0777));
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const TBladZapisu b = ZapiszPlik(plik, "x", 1);
        ::_exit(b.przeszkoda == TPrzeszkodaZapisu::TylkoDoOdczytu ? 0 : 1);
    }
    ASSERT_GT(dziecko, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{'s', 't', 'a', 'r', 'e'}));
}

// A file the user may write in a folder he may not: no temporary file can
// be made beside it, so nothing is written, and the message names the
// folder and what it lacks, the folder of the file a link names too.
TEST_F(ZapisPliku, AFolderNothingMayBeMadeInIsNamed) {
    const fs::path zamkniety = folder / "zamkniety";
    fs::create_directories(zamkniety);
    std::ofstream(zamkniety / "a.sav") << "stare";
    fs::create_symlink(zamkniety / "a.sav", folder / "link.sav");
    const TZamknietyFolder zamkniecie(zamkniety);
    if (!zamkniecie.Zamkniety()) GTEST_SKIP() << "rights are not enforced for this user (root)";
    ASSERT_EQ(::access((zamkniety / "a.sav").c_str(), W_OK), 0);
    for (const fs::path& plik : {zamkniety / "a.sav", folder / "link.sav"}) {
        try {
            ZapiszPlikBezpiecznie(plik, {1});
            ADD_FAILURE() << "no error: " << plik;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku \"" + plik.string() +
                                                 "\": brak uprawnień do zapisu w folderze \"" +
                                                 zamkniety.string() + "\".");
        }
    }
    EXPECT_EQ(Tresc(zamkniety / "a.sav"), (std::vector<std::uint8_t>{'s', 't', 'a', 'r', 'e'}));
}

// Saves killed half way leave their temporary files. A save removes those
// of its own file that no write holds, whatever process id their names
// carry, and nothing else: not one another process holds (its id may mean
// nothing here: another pid namespace, another machine), not one this
// process holds (another thread's write), not another file's, not a name
// of any other form, not a folder or a link.
TEST_F(ZapisPliku, ASaveRemovesTheTemporaryFilesNobodyHolds) {
    const std::string martwy = std::to_string(ZakonczonyProces()), zywy = std::to_string(::getppid());
    const std::vector<std::string> porzucone = {"a.sav.tmp" + martwy + "-0", "a.sav.tmp" + zywy + "-17",
                                                "a.sav.tmp1-3"};
    const std::vector<std::string> inne = {
        "b.sav.tmp" + martwy + "-0",
        "xa.sav.tmp" + martwy + "-0",
        "a.sav.tmp" + martwy,
        "a.sav.tmp" + martwy + "-",
        "a.sav.tmp" + martwy + "-1x",
        "a.sav.tmp" + martwy + "-1.bak",
        "a.sav.tmp-1",
        "a.sav.tmp0x-1",
        "cel",
    };
    for (const auto& n : porzucone) std::ofstream(folder / n) << "x";
    for (const auto& n : inne) std::ofstream(folder / n) << "x";
    fs::create_directories(folder / ("a.sav.tmp" + martwy + "-5"));
    fs::create_symlink(folder / "cel", folder / ("a.sav.tmp" + martwy + "-6"));
    const TTrzymanyWInnymProcesie innego(folder / ("a.sav.tmp" + martwy + "-7"));
    const TTrzymanyPlik wlasny(folder / ("a.sav.tmp" + std::to_string(::getpid()) + "-8"));
    ASSERT_TRUE(innego.Trzymany());
    ASSERT_TRUE(wlasny.Trzymany());
    ZapiszPlikBezpiecznie(folder / "a.sav", {1});

    std::vector<std::string> zostaja = inne;
    for (const char* n : {"-5", "-6", "-7"}) zostaja.push_back("a.sav.tmp" + martwy + n);
    zostaja.push_back("a.sav.tmp" + std::to_string(::getpid()) + "-8");
    zostaja.push_back("a.sav");
    std::sort(zostaja.begin(), zostaja.end());
    EXPECT_EQ(Pliki(), zostaja);

    // By the folder, for the targets a test accepts.
    UsunPorzuconeTymczasowe(folder, [](std::string_view cel) { return cel.ends_with(".sav"); });
    for (const std::string& n : {"b.sav.tmp" + martwy + "-0", "xa.sav.tmp" + martwy + "-0"})
        EXPECT_FALSE(fs::exists(folder / n)) << n;
    EXPECT_EQ(Pliki().size(), zostaja.size() - 2);
    // A folder that is not there is no error.
    UsunPorzuconeTymczasowe(folder / "brak", [](std::string_view) { return true; });
}

// Two processes saving one file over and over, each cleaning before it
// writes: no save loses its temporary file to the other's clean-up, and
// what stays is one save whole.
TEST_F(ZapisPliku, TwoProcessesSavingOneFileNeverBreakEachOther) {
    constexpr int Ile = 60;
    const fs::path plik = folder / "wspolny.sav";
    const std::vector<std::uint8_t> dziecka(200'000, 1), rodzica(150'000, 2);
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        int bledy = 0;
        for (int i = 0; i < Ile; ++i) bledy += ZapiszPlik(plik, dziecka.data(), dziecka.size()).kod != 0;
        ::_exit(bledy);
    }
    ASSERT_GT(dziecko, 0);
    for (int i = 0; i < Ile; ++i) EXPECT_EQ(ZapiszPlik(plik, rodzica.data(), rodzica.size()).kod, 0) << i;
    int status = -1;
    ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other's failed saves: " << WEXITSTATUS(status);
    const std::vector<std::uint8_t> t = Tresc(plik);
    EXPECT_TRUE(t == dziecka || t == rodzica);
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"wspolny.sav"}));
}

// A name as long as the system allows is saved: its temporary names take
// its start and a hash in its place, stay within the limit, whole letters,
// its own, and are cleaned as any other.
TEST_F(ZapisPliku, TheLongestNamesAreSavedAndTheirTemporaryFilesCleaned) {
    const auto litery = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += "ż";
        return t;
    };
    for (const std::string& nazwa : {litery(123) + ".sav", litery(125) + "a.sav"}) {
        SCOPED_TRACE(nazwa.size());
        const fs::path plik = folder / nazwa;
        ZapiszPlikBezpiecznie(plik, {1, 2});
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{1, 2}));
        const std::string rdzen = RdzenTymczasowego(plik);
        EXPECT_LE(rdzen.size() + std::string(".tmp4294967295-4294967295").size(), 255u);
        EXPECT_TRUE(JestUtf8(rdzen));
        const std::string obcy = RdzenTymczasowego(folder / (litery(123) + ".bak"));
        EXPECT_NE(obcy, rdzen);
        std::ofstream(folder / (rdzen + ".tmp1-0")) << "x";
        std::ofstream(folder / (obcy + ".tmp1-0")) << "x";
        {
            const TTrzymanyPlik trzymany(folder / (rdzen + ".tmp1-1"));
            ZapiszPlikBezpiecznie(plik, {3});
        }
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{3}));
        EXPECT_FALSE(fs::exists(folder / (rdzen + ".tmp1-0")));
        EXPECT_TRUE(fs::exists(folder / (rdzen + ".tmp1-1")));
        EXPECT_TRUE(fs::exists(folder / (obcy + ".tmp1-0")));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // One byte more is the system's own refusal, in words.
    try {
        ZapiszPlikBezpiecznie(folder / (litery(126) + ".sav"), {1});
        ADD_FAILURE() << "a name of 256 bytes was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(": nazwa pliku jest za długa."), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Pliki().empty());
}

// A clean-up that picks the targets by their names knows a long name's
// temporary files by the form of their shortened names, however many bytes
// of a letter the cut dropped, and nothing else by it.
TEST_F(ZapisPliku, ALongNamesTemporaryIsKnownByItsForm) {
    std::set<std::size_t> dlugosci;
    for (int litery = 0; litery < 4; ++litery) {
        std::string nazwa(static_cast<std::size_t>(litery), 'a');
        while (nazwa.size() < 240) nazwa += "😀";
        const std::string rdzen = RdzenTymczasowego(folder / (nazwa + ".sav"));
        EXPECT_TRUE(RdzenDlugiejNazwy(rdzen, folder)) << rdzen.size();
        dlugosci.insert(rdzen.size());
    }
    EXPECT_EQ(dlugosci.size(), 4u) << "each cut drops a different number of bytes";

    const std::string dlugi = RdzenTymczasowego(folder / (std::string(240, 'd') + ".sav"));
    for (const std::string& inny : {std::string("a.sav"), std::string("notatki~0123abcd"), "d" + dlugi,
                                    dlugi.substr(4), dlugi.substr(0, dlugi.size() - 8) + "0123ABCD",
                                    dlugi.substr(0, dlugi.size() - 9) + "-0123abcd"})
        EXPECT_FALSE(RdzenDlugiejNazwy(inny, folder)) << inny;
}

// After a restart of the system an earlier process may have had this
// process's id, or a process in another pid namespace has it now: its
// temporary files, still written, take the first numbers this process
// would give its own, and a save goes on to a free one.
TEST_F(ZapisPliku, TemporaryNamesTakenUnderThisProcessIdAreSkipped) {
    const std::string wlasny = "e.sav.tmp" + std::to_string(::getpid()) + "-";
    std::vector<std::unique_ptr<TTrzymanyPlik>> trzymane;
    for (int n = 0; n < 50; ++n) trzymane.push_back(std::make_unique<TTrzymanyPlik>(folder / (wlasny + std::to_string(n))));
    ZapiszPlikBezpiecznie(folder / "e.sav", {1});
    EXPECT_EQ(Tresc(folder / "e.sav"), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(Pliki().size(), 51u);
}

TEST_F(ZapisPliku, BehindTheCallerInOrderWaitedForAtTheEnd) {
    const std::vector<std::uint8_t> duzy(3'000'000, 7);
    {
        TZapisWTle z;
        EXPECT_TRUE(z.WolnyBufor().empty());
        z.Zlec(folder / "1.sav", duzy);
        z.Zlec(folder / "brak/2.sav", {1});
        z.Zlec(folder / "1.sav", {2});  // after the first: the last bytes stay
        const std::vector<std::string> bledy = z.Czekaj();
        ASSERT_EQ(bledy.size(), 1u);
        EXPECT_NE(bledy[0].find("brak/2.sav"), std::string::npos);
        EXPECT_TRUE(z.Czekaj().empty()) << "each error is given once";
        EXPECT_EQ(Tresc(folder / "1.sav"), (std::vector<std::uint8_t>{2}));
        // A written file's buffer comes back emptied for the next one.
        const std::vector<std::uint8_t> b = z.WolnyBufor();
        EXPECT_TRUE(b.empty());
        EXPECT_GE(b.capacity(), 1u);
        for (int i = 0; i < 5; ++i) z.Zlec(folder / (std::to_string(i) + ".sav"), duzy);
    }  // the files still queued are written before the writer goes
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tresc(folder / (std::to_string(i) + ".sav")), duzy) << i;
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"0.sav", "1.sav", "2.sav", "3.sav", "4.sav"}));
}

// Saves as the autosave makes them, each built into the buffer the writer
// gives and queued at once, faster than the disk takes them: every buffer
// after the first comes sized for the last file, none is lost or mixed
// with another, and the files are all there once the writer is gone.
TEST_F(ZapisPliku, BuffersReadyForEachSaveAndNothingLost) {
    constexpr int Ile = 4 * static_cast<int>(TZapisWTle::MaksOczekujacych);
    constexpr std::size_t Rozmiar = 300'000;
    {
        TZapisWTle z;
        for (int i = 0; i < Ile; ++i) {
            std::vector<std::uint8_t> b = z.WolnyBufor();
            EXPECT_TRUE(b.empty()) << i;
            if (i > 0) {
                EXPECT_GE(b.capacity(), Rozmiar) << i;
            }
            b.assign(Rozmiar, static_cast<std::uint8_t>(i));
            z.Zlec(folder / (std::to_string(i) + ".sav"), std::move(b));
        }
    }
    for (int i = 0; i < Ile; ++i)
        EXPECT_EQ(Tresc(folder / (std::to_string(i) + ".sav")),
                  std::vector<std::uint8_t>(Rozmiar, static_cast<std::uint8_t>(i)))
            << i;
    EXPECT_EQ(Pliki().size(), static_cast<std::size_t>(Ile)) << "no temporary file left";
}

// A buffer left free while the files grew is made ready for the larger
// file too, not only the one that held it: no save grows one on its tick.
TEST_F(ZapisPliku, FreeBuffersFollowTheGrowingFiles) {
    TZapisWTle z;
    std::vector<std::uint8_t> b = z.WolnyBufor();
    b.assign(1000, 1);
    z.Zlec(folder / "maly.sav", std::move(b));
    z.Czekaj();
    b = z.WolnyBufor();
    b.assign(1'000'000, 2);
    z.Zlec(folder / "duzy.sav", std::move(b));
    EXPECT_TRUE(z.Czekaj().empty());
    for (int i = 0; i < 2; ++i) EXPECT_GE(z.WolnyBufor().capacity(), 1'000'000u) << i;
}

// After a load the next file comes as large as the file loaded, not as the
// last one written: a buffer is made ready for that size beforehand, by a
// writer that has written nothing yet and by one whose buffers were made
// for smaller files.
TEST_F(ZapisPliku, ABufferMadeReadyForTheFileLoaded) {
    TZapisWTle nowy;
    nowy.PrzygotujBufor(1'000'000);
    EXPECT_GE(nowy.WolnyBufor().capacity(), 1'000'000u);

    TZapisWTle z;
    std::vector<std::uint8_t> b = z.WolnyBufor();
    b.assign(1000, 1);
    z.Zlec(folder / "maly.sav", std::move(b));
    z.Czekaj();
    z.PrzygotujBufor(1'000'000);
    EXPECT_GE(z.WolnyBufor().capacity(), 1'000'000u);
}

}  // namespace
}  // namespace nemb
