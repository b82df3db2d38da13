#include "support/fault_injection.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "core/errors.h"

namespace quillmark::test {
namespace {

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    return status;
}

pid_t Fork() {
    pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    return child;
}

}  // namespace

const char* OutcomeName(ChildOutcome outcome) {
    switch (outcome) {
        case ChildOutcome::FileErrorThrown:
            return "FileError thrown";
        case ChildOutcome::Succeeded:
            return "succeeded";
        case ChildOutcome::OtherException:
            return "another exception thrown";
        case ChildOutcome::Abnormal:
            return "ended abnormally";
    }
    return "?";
}

ScopedFileSizeLimit::ScopedFileSizeLimit(off_t limit) {
    rlimit current{};
    ::getrlimit(RLIMIT_FSIZE, &current);
    oldSoftLimit_ = static_cast<off_t>(current.rlim_cur);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit moves, so it can be raised again afterwards.
    current.rlim_cur = static_cast<rlim_t>(limit);
    if (::setrlimit(RLIMIT_FSIZE, &current) != 0) {
        throw std::runtime_error("setrlimit failed");
    }
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    rlimit current{};
    ::getrlimit(RLIMIT_FSIZE, &current);
    current.rlim_cur = static_cast<rlim_t>(oldSoftLimit_);
    ::setrlimit(RLIMIT_FSIZE, &current);
    std::signal(SIGXFSZ, oldHandler_);
}

ChildOutcome RunWithFileSizeLimit(off_t limit, const std::function<void()>& work) {
    pid_t child = Fork();
    if (child == 0) {
        int code = 3;
        try {
            ScopedFileSizeLimit full(limit);
            work();
            code = 1;
        } catch (const FileError&) {
            code = 0;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = WaitFor(child);
    if (!WIFEXITED(status)) {
        return ChildOutcome::Abnormal;
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            return ChildOutcome::FileErrorThrown;
        case 1:
            return ChildOutcome::Succeeded;
        case 2:
            return ChildOutcome::OtherException;
        default:
            return ChildOutcome::Abnormal;
    }
}

bool KillDuringWork(const std::function<void()>& work, int round, std::chrono::microseconds delay) {
    int ticks[2];
    if (::pipe(ticks) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_t child = Fork();
    if (child == 0) {
        ::close(ticks[0]);
        try {
            for (;;) {
                // One byte announces each run, so the parent can aim at a run.
                if (::write(ticks[1], "r", 1) != 1) {
                    ::_exit(4);
                }
                work();
            }
        } catch (...) {
            ::_exit(3);
        }
    }
    ::close(ticks[1]);
    bool reached = true;
    for (int started = 0; started <= round;) {
        char tick = 0;
        ssize_t got = ::read(ticks[0], &tick, 1);
        if (got == 1) {
            ++started;
        } else if (got == 0 || errno != EINTR) {
            reached = false;
            break;
        }
    }
    if (reached) {
        std::this_thread::sleep_for(delay);
    }
    ::kill(child, SIGKILL);
    int status = WaitFor(child);
    // Closed only now: a child writing into a closed pipe would die of SIGPIPE instead.
    ::close(ticks[0]);
    return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace quillmark::test
