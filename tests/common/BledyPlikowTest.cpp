// Failed file operations in words, and files read with their errno kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/BledyPlikow.h"

using namespace nemb;
namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    const fs::path f = fs::path(::testing::TempDir()) / ("bledy-plikow-" + std::to_string(::getpid()));
    fs::remove_all(f);
    fs::create_directories(f);
    return f;
}

}  // namespace

// Every usual error has words of its own; only an unknown one is a number.
TEST(BledyPlikow, UsualErrorsInWordsOthersByNumber) {
    std::set<std::string> slowa;
    for (const int kod : {ENOENT, EACCES, ENOSPC, EDQUOT, EROFS, EISDIR, ENOTDIR, ENAMETOOLONG, ELOOP, EIO, EMFILE,
                          ENFILE, EEXIST, EFBIG, ENOMEM, EBUSY, EAGAIN, ENXIO, EINVAL, EXDEV, ESTALE, ETIMEDOUT}) {
        const std::string p = PowodBleduPliku(kod);
        EXPECT_EQ(p.find("nr"), std::string::npos) << kod << ": " << p;
        EXPECT_TRUE(slowa.insert(p).second) << kod << " says what another says: " << p;
    }
    EXPECT_EQ(PowodBleduPliku(EPERM), PowodBleduPliku(EACCES));
    EXPECT_EQ(PowodBleduPliku(9999), "błąd systemu nr 9999");
}

// A write that could not carry the old file's ACL over says so, and the
// room it lacked is the attributes', never the disk's.
TEST(BledyPlikow, AnAclNotCarriedOverIsNamedNotTheDisk) {
    for (const int kod : {ENOSPC, E2BIG, ERANGE, EOPNOTSUPP, EIO}) {
        const std::string p = PowodBleduZapisu({.kod = kod, .acl = true});
        EXPECT_TRUE(p.starts_with("nie można przenieść listy uprawnień (ACL) na nowy plik: ")) << kod << ": " << p;
        EXPECT_EQ(p.find("dysku"), std::string::npos) << kod << ": " << p;
        EXPECT_EQ(p.find("nr"), std::string::npos) << kod << ": " << p;
    }
    EXPECT_EQ(PowodBleduZapisu({.kod = ENOSPC}), "brak miejsca na dysku");
}

// Reading what cannot be read gives the reason of the failing step: the
// opening for most, the first read for a folder, the bound for a device.
TEST(BledyPlikow, ReadingSaysWhy) {
    const fs::path f = Folder();
    std::ofstream(f / "plik") << "x";
    fs::create_directory(f / "folder");
    fs::create_symlink(f / "petla1", f / "petla2");
    fs::create_symlink(f / "petla2", f / "petla1");
    const struct {
        fs::path plik;
        const char* powod;
    } przypadki[] = {
        {f / "brak", "nie ma takiego pliku ani folderu"},
        {f / "folder", "to jest folder, a nie plik"},
        {f / "plik/x", "część ścieżki nie jest folderem"},
        {f / std::string(300, 'a'), "nazwa pliku jest za długa"},
        {f / "petla1", "za dużo dowiązań symbolicznych w ścieżce"},
        {"/dev/zero", "plik jest za duży"},
    };
    for (const auto& p : przypadki) {
        std::string bajty = "stare";
        EXPECT_EQ(PowodBleduPliku(CzytajPlik(p.plik, bajty, 1 << 20)), p.powod) << p.plik;
    }
    // A file longer than one piece comes whole; exactly the bound is allowed.
    const std::string dlugi(200'000, 'z');
    std::ofstream(f / "dlugi", std::ios::binary) << dlugi;
    std::string bajty;
    EXPECT_EQ(CzytajPlik(f / "dlugi", bajty, dlugi.size()), 0);
    EXPECT_EQ(bajty, dlugi);
    EXPECT_EQ(CzytajPlik(f / "dlugi", bajty, dlugi.size() - 1), EFBIG);
    fs::remove_all(f);
}
