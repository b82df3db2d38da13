// Compiled into every test program of a sanitizer build.

// fontconfig keeps its configuration for the life of the process and never frees it; that
// memory is not ours to free, and every test that lays out text would report it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
