#include <QApplication>
#include <gtest/gtest.h>

#ifdef RCT_UBSAN_SUPPRESSIONS
// The sanitizer build's options, without an environment variable to forget.
extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1:suppressions=" RCT_UBSAN_SUPPRESSIONS;
}
#endif

// Widget tests need an application object; offscreen keeps them headless.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
