// The sanitizer runtime's options, compiled into every program of the
// sanitizer build. Weak: a program that needs more names them itself.
//
// intercept_tls_get_addr=0: the runtime of GCC up to 13 (LLVM up to 16) takes
// a dynamic TLS block that starts 16 bytes into its page for one with the
// header glibc gave such blocks before 2.25, and records the two words in
// front of it as the block's range. With today's glibc that is chance: such
// blocks come from the sanitizer's own heap, whose chunk header is 16 bytes,
// so a block of a library loaded at run time (the HTTPS client library's
// reply, a Qt plug-in) whose chunk starts a page lands there; the two words
// are then that header, and at exit LeakSanitizer's tracer dies scanning the
// garbage range. Without the interception dynamic TLS
// is not scanned for roots; every thread of ours is joined before exit, so no
// such block is left holding one.
extern "C" __attribute__((weak)) const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// Leak suppressions for third-party libraries, from the file named by the build.
extern "C" __attribute__((weak)) const char* __lsan_default_options() { return "suppressions=" RCT_LSAN_SUPPRESSIONS; }
