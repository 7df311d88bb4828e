#pragma once
// Files written in order behind the caller, each as the safe writer of
// common/ZapisPliku.h writes it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nemb {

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
    // Makes a free buffer ready for a file of about `rozmiar` bytes, unless
    // one is: after a load, the first file comes as large as the one loaded,
    // not as the last one written.
    void PrzygotujBufor(std::size_t rozmiar);
    // Files queued so far, by every instance in this process, that were
    // not in the buffer WolnyBufor gave last, as it was given: images built
    // in memory taken on the caller's tick (no buffer given, or one outgrown).
    static std::uint64_t WNowejPamieci();

private:
    void praca();

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> kolejka_;
    bool pisze_ = false;  // the front of the queue is being written
    bool koniec_ = false;
    std::vector<std::vector<std::uint8_t>> wolne_;
    const std::uint8_t* dany_ = nullptr;  // the buffer given last: its memory
    std::size_t danyRozmiar_ = 0;         // and its capacity
    std::size_t buforow_ = 0;  // buffers made or given empty, all in use or free
    std::size_t przygotowywane_ = 0;  // free buffers the writer is making ready
    std::vector<std::string> bledy_;
    std::thread watek_;
};

}  // namespace nemb
