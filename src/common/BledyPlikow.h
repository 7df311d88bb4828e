#pragma once
// Failed file operations told to the user the same way by every reader and
// writer: the reason in Polish words, from the errno the step gave. Streams
// lose that errno, so files are read here through their descriptor.
#include <cstddef>
#include <filesystem>
#include <string>

namespace nemb {

// The reason of a failed file operation (an errno), for the user, in
// Polish; the number only for an error without words here.
std::string PowodBleduPliku(int kod);

// What a write found at its target and would not replace: anything but a
// file (a file put in its place would do away with it), or a file whose
// permission bits give the user no right to write it (kept on purpose).
enum class TPrzeszkodaZapisu { Brak, Folder, Potok, Urzadzenie, Gniazdo, TylkoDoOdczytu };

// A failed write: the errno of the step that failed, and the folder when
// the cause is the folder's (no file may be made in it, however writable
// the file itself is), so that the user is sent to what must change. A
// write refused for what stands at the target names it, with an errno near
// it (EISDIR, EACCES, EINVAL) for those who read only the number. A write
// that could not carry the old file's access ACL over says so: the room it
// lacked is that of the file's attributes, not the disk's.
struct TBladZapisu {
    int kod = 0;
    std::filesystem::path folder{};
    TPrzeszkodaZapisu przeszkoda = TPrzeszkodaZapisu::Brak;
    bool acl = false;
    explicit operator bool() const { return kod != 0; }
};

// The reason of a failed write, for the user, naming the folder at fault
// or what stands at the target.
std::string PowodBleduZapisu(const TBladZapisu& blad);

// "Nie można zapisać pliku "X": <reason>." and the same for reading: the
// messages of a file that could not be written or read.
std::string NieMoznaZapisac(const std::string& plik, const TBladZapisu& blad);
std::string NieMoznaOdczytac(const std::string& plik, int kod);

// A file open for reading; every failure keeps its errno. Opening does not
// wait for a writer (a named pipe reads as empty) nor takes a terminal.
class TPlikDoOdczytu {
public:
    explicit TPlikDoOdczytu(const std::filesystem::path& plik);
    TPlikDoOdczytu(const TPlikDoOdczytu&) = delete;
    TPlikDoOdczytu& operator=(const TPlikDoOdczytu&) = delete;
    ~TPlikDoOdczytu();

    // 0 while the file is open and every read went well, else the errno.
    int Blad() const { return blad_; }
    // Up to `ile` bytes: how many were read; 0 at the end or on a failure.
    std::size_t Czytaj(void* dokad, std::size_t ile);

private:
    int fd_ = -1;
    int blad_ = 0;
};

// The whole file into `bajty`: 0, or the errno of the step that failed;
// EFBIG past `najwiecej` bytes (a device would never end).
int CzytajPlik(const std::filesystem::path& plik, std::string& bajty, std::size_t najwiecej);

}  // namespace nemb
