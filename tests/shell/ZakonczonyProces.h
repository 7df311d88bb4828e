#pragma once
// The id of a process that has ended: free until the system hands it out
// again, which it does only after going round all the others.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nemb {

inline pid_t ZakonczonyProces() {
    const pid_t p = ::fork();
    if (p == 0) ::_exit(0);
    ::waitpid(p, nullptr, 0);
    return p;
}

}  // namespace nemb
