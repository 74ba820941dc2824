// fontconfig keeps its configuration and font cache for the life of the process (cairo
// finds the printed text's font through it); the leak checker is told it is no leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
