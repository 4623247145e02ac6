/*
 * Runs checks in a forked child that gives up root first, and returns their result, or -1 if the
 * child did not exit normally.
 */
#include "support/OrdinaryUser.h"

#include <sys/wait.h>
#include <unistd.h>

uid_t ordinaryUser()
{
    return ::geteuid() == 0 ? 65534 : ::geteuid();
}

int runAsOrdinaryUser(const std::function<int()> &checks)
{
    const uid_t user = ordinaryUser();
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The group goes first; after setuid the right to change it is gone.
        if (::geteuid() == 0 && (::setgid(user) != 0 || ::setuid(user) != 0))
            ::_exit(100);
        ::_exit(checks());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
