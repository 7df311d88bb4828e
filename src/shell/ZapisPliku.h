#pragma once
// Writing a file so that a failure, a crash or a power loss in the middle
// never harms the file it replaces: the bytes go to a temporary file beside
// the target, are flushed to the disk, renamed over the target, and the
// folder is flushed so the new name survives too.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nemb {

// Throws std::runtime_error with the user's message.
void ZapiszPlikBezpiecznie(const std::filesystem::path& plik, const std::vector<std::uint8_t>& bajty);

// One file written on a thread of its own, so that flushing to the disk
// never holds up the caller. A new file waits for the one before; the
// destructor waits for the last.
class TZapisWTle {
public:
    TZapisWTle() = default;
    TZapisWTle(const TZapisWTle&) = delete;
    TZapisWTle& operator=(const TZapisWTle&) = delete;
    ~TZapisWTle() { Czekaj(); }

    // Starts writing `bajty` to `plik`; first waits for the file before.
    // The error of that one, if any, is returned (as by Czekaj).
    std::optional<std::string> Zlec(const std::filesystem::path& plik, std::vector<std::uint8_t> bajty);
    // Waits for the file being written: its error, if it failed.
    std::optional<std::string> Czekaj();
    // The error of a file that finished, if it failed; nothing while one is
    // still being written or when none is.
    std::optional<std::string> Odbierz();
    // The buffer of the last file written, emptied, for the next one to
    // reuse; waits for that file first and keeps its error for Czekaj.
    std::vector<std::uint8_t> WolnyBufor();

private:
    std::thread watek_;
    std::atomic<bool> gotowy_{false};
    std::filesystem::path plik_;
    std::vector<std::uint8_t> bajty_;
    std::optional<std::string> blad_;
};

}  // namespace nemb
