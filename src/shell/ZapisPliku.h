#pragma once
// Writing a file so that a failure, a crash or a power loss in the middle
// never harms the file it replaces: the bytes go to a temporary file beside
// the target, are flushed to the disk, renamed over the target, and the
// folder is flushed so the new name survives too.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/BledyPlikow.h"

namespace nemb {

// 0 when the file is written, else the errno of the step that failed (the
// target is then as it was).
int ZapiszPlik(const std::filesystem::path& plik, const void* dane, std::size_t ile);
// The same; throws std::runtime_error with the user's message and its reason.
void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty);

// A write killed half way leaves its temporary file, "<name>.tmp<pid>-<n>",
// beside the target; a name too long for that tail gives its start and a
// hash in place of <name>. A write holds a lock on its temporary file until
// the file is renamed: these remove the temporary files in `folder` whose
// target's name `cel` accepts and that nobody holds. Those still being
// written stay, whatever process (in whatever pid namespace or on whatever
// machine sharing the folder) writes them. Errors are ignored: nothing
// here may stop a save.
void UsunPorzuconeTymczasowe(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& cel);
// The part of the temporary names of `plik` before ".tmp".
std::string RdzenTymczasowego(const std::filesystem::path& plik);
// The same for the temporary files of `plik` only; every write does this first.
void UsunPorzuconeTymczasowe(const std::filesystem::path& plik);

// Files written in order on a thread of their own, so that flushing to the
// disk never holds up the caller. The caller waits only when the disk falls
// behind by MaksOczekujacych files; the destructor waits for them all.
class TZapisWTle {
public:
    static constexpr std::size_t MaksOczekujacych = 3;

    TZapisWTle() = default;
    TZapisWTle(const TZapisWTle&) = delete;
    TZapisWTle& operator=(const TZapisWTle&) = delete;
    ~TZapisWTle();

    // Queues `bajty` for `plik`, after every file queued before.
    void Zlec(const std::filesystem::path& plik, std::vector<std::uint8_t> bajty);
    // Waits until every queued file is written (and the writer has made its
    // free buffers ready): the errors of those that failed, in order, each
    // given once.
    std::vector<std::string> Czekaj();
    // The errors of the files that failed so far, without waiting.
    std::vector<std::string> Odbierz();
    // An emptied buffer for the next file, of a file already written or made
    // ready while one was written, its memory sized for a file a little
    // larger than the last and already touched. The writer keeps one ready
    // while the queue has room (up to MaksOczekujacych + 1 buffers), so a
    // caller that queues one file at a time waits here only as Zlec would.
    // While files are queued and none is free it waits for the writer to
    // free one; with nothing queued and none free it gives an empty one.
    // Every buffer given is kept for reuse.
    std::vector<std::uint8_t> WolnyBufor();

private:
    void praca();

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> kolejka_;
    bool pisze_ = false;  // the front of the queue is being written
    bool koniec_ = false;
    std::vector<std::vector<std::uint8_t>> wolne_;
    std::size_t buforow_ = 0;  // buffers made or given empty, all in use or free
    std::size_t przygotowywane_ = 0;  // free buffers the writer is making ready
    std::vector<std::string> bledy_;
    std::thread watek_;
};

}  // namespace nemb
