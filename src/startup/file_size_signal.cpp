#include "startup/file_size_signal.h"

#include <csignal>

namespace quillmark {

void LetOversizedWritesFail() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quillmark
