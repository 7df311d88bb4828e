#pragma once
// A folder closed to writing (mode 0555) while the object lives, opened to
// its owner again after. Where rights are not enforced (for root) it stays
// writable: Zamkniety() tells, and a test then has nothing to try.
#include <unistd.h>

#include <filesystem>

namespace nemb {

class TZamknietyFolder {
public:
    explicit TZamknietyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::permissions(folder_, std::filesystem::perms(0555));
    }
    TZamknietyFolder(const TZamknietyFolder&) = delete;
    TZamknietyFolder& operator=(const TZamknietyFolder&) = delete;
    ~TZamknietyFolder() { std::filesystem::permissions(folder_, std::filesystem::perms::owner_all); }
    bool Zamkniety() const { return ::access(folder_.c_str(), W_OK) != 0; }

private:
    std::filesystem::path folder_;
};

}  // namespace nemb
