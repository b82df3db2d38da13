#pragma once

namespace quillmark {

/// Makes a write past the file size limit (ulimit -f) fail with EFBIG instead of killing the
/// process with SIGXFSZ, so the command says why and removes its temporary files as after any
/// failed write. For the programs' main().
void LetOversizedWritesFail();

}  // namespace quillmark
