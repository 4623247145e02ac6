/*
 * Turns work's result into the child's exit status, 0 for true, and reads it back with waitpid.
 */
#include "support/OtherProcess.h"

#include <sys/wait.h>
#include <unistd.h>

bool inAnotherProcess(const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
