#include "support/fault_injection.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "core/errors.h"
#include "startup/file_size_signal.h"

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
    // The signal is met as the programs meet it: their main() lets such writes fail.
    LetOversizedWritesFail();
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

bool KillAfterBytesWritten(off_t bytes, const std::function<void()>& work) {
    pid_t child = Fork();
    if (child == 0) {
        // The file size limit turns the write that passes it into SIGXFSZ; that becomes the
        // kill, so the child dies exactly there.
        std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(4);
        }
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = WaitFor(child);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace quillmark::test
