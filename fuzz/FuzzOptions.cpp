// Undefined behaviour anywhere but the one known rapidjson site stops the
// fuzzer with the input that caused it, as a crash does.
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:suppressions=" RCT_UBSAN_SUPPRESSIONS;
}
