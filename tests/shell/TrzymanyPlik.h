#pragma once
// A temporary file as a write in progress holds it: under the lock of an
// open file of its own, in this process or in another.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace nemb {

inline bool ZablokujDoZapisu(int fd) {
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// Held through an open file of this process (as by another thread's write).
class TTrzymanyPlik {
public:
    explicit TTrzymanyPlik(const std::filesystem::path& p)
        : fd_(::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)), trzymany_(ZablokujDoZapisu(fd_)) {}
    TTrzymanyPlik(const TTrzymanyPlik&) = delete;
    TTrzymanyPlik& operator=(const TTrzymanyPlik&) = delete;
    ~TTrzymanyPlik() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Trzymany() const { return trzymany_; }

private:
    int fd_;
    bool trzymany_;
};

// Held by another process until this object goes.
class TTrzymanyWInnymProcesie {
public:
    explicit TTrzymanyWInnymProcesie(const std::filesystem::path& p) {
        int rura[2];
        if (::pipe(rura) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(p.c_str(), O_RDWR | O_CREAT, 0666);
            const char k = ZablokujDoZapisu(fd) ? 1 : 0;
            (void)!::write(rura[1], &k, 1);
            for (;;) ::pause();
        }
        ::close(rura[1]);
        char k = 0;
        trzymany_ = pid_ > 0 && ::read(rura[0], &k, 1) == 1 && k == 1;
        ::close(rura[0]);
    }
    TTrzymanyWInnymProcesie(const TTrzymanyWInnymProcesie&) = delete;
    TTrzymanyWInnymProcesie& operator=(const TTrzymanyWInnymProcesie&) = delete;
    ~TTrzymanyWInnymProcesie() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool Trzymany() const { return trzymany_; }

private:
    pid_t pid_ = -1;
    bool trzymany_ = false;
};

}  // namespace nemb
