#pragma once

#include <sys/types.h>
#include <functional>

namespace quillmark::test {

/// How a piece of work ended in a child process.
enum class ChildOutcome {
    FileErrorThrown,  // the work threw FileError: the failure the program reports
    Succeeded,        // the work returned normally
    OtherException,   // the work threw something else
    Abnormal,         // the child did not exit by itself (a signal, a crash)
};

const char* OutcomeName(ChildOutcome outcome);

/// Lowers the soft file size limit of this process while it lives and lets SIGXFSZ be met as
/// the programs meet it (LetOversizedWritesFail), so a write past `limit` bytes fails with
/// EFBIG, as on a full disk. The limit is restored at the end.
/// Prefer RunWithFileSizeLimit; this form is for work that cannot leave the process (a window
/// whose toolkit runs threads of its own).
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(off_t limit);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    off_t oldSoftLimit_;
};

/// Runs the work in a forked child whose files may not grow past `limit` bytes (the full disk
/// of the tests). The parent's memory and files stay as they were.
ChildOutcome RunWithFileSizeLimit(off_t limit, const std::function<void()>& work);

/// Runs the work in a forked child that is killed with SIGKILL at its first write that would
/// make a file longer than `bytes`: a kill at a chosen point of a write, every time. False
/// when the work ended without being killed.
bool KillAfterBytesWritten(off_t bytes, const std::function<void()>& work);

}  // namespace quillmark::test
