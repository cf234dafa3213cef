// A CSD script library for the tests. It writes the three texts it is given to
// the file named by RCT_TEST_CSD_RECORD, logs once from the calling thread and
// once from a thread of its own, and fails when RCT_TEST_CSD_RESULT is "false",
// with RCT_TEST_CSD_ERROR as its error text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

std::mutex gMutex;
std::u16string gPending;
void (*gCallback)() = nullptr;

[[maybe_unused]] std::u16string Widened(const char* aText) { return aText ? std::u16string(aText, aText + std::strlen(aText)) : u""; }

[[maybe_unused]] void Log(const std::u16string& aText) {
  {
    const std::lock_guard lock(gMutex);
    gPending = aText;
  }
  if (gCallback) gCallback();
}

void CopyOut(const std::u16string& aText, char16_t* aBuffer, int32_t aSize) {
  const size_t count = std::min(aText.size(), size_t(aSize - 1));
  aText.copy(aBuffer, count);
  aBuffer[count] = u'\0';
}

[[maybe_unused]] void Record(std::ofstream& aFile, const char16_t* aText) {
  aFile.write(reinterpret_cast<const char*>(aText), std::streamsize(std::char_traits<char16_t>::length(aText) * 2));
  const char16_t separator = u'\x1e';
  aFile.write(reinterpret_cast<const char*>(&separator), 2);
}

}  // namespace

EXPORTED void RegisterLogCallback(void (*aCallback)()) { gCallback = aCallback; }

EXPORTED void GetLogString(char16_t* aBuffer, int32_t aSize) {
  const std::lock_guard lock(gMutex);
  CopyOut(gPending, aBuffer, aSize);
  gPending.clear();
}

#ifndef RCT_TEST_CSD_NO_ERROR_TEXT
EXPORTED void GetErrorString(char16_t* aBuffer, int32_t aSize, uint16_t) {
  CopyOut(Widened(std::getenv("RCT_TEST_CSD_ERROR")), aBuffer, aSize);
}
#endif

#ifndef RCT_TEST_CSD_NO_ENTRY
EXPORTED bool ExecutePopup(const char16_t* aCallFields, const char16_t* aRecognitionFields,
                           const char16_t* aParameters) {
  if (const char* path = std::getenv("RCT_TEST_CSD_RECORD")) {
    std::ofstream file(path, std::ios::binary);
    Record(file, aCallFields);
    Record(file, aRecognitionFields);
    Record(file, aParameters);
  }
  Log(u"from the calling thread");
  std::thread([] { Log(u"from a thread of the library"); }).join();
  const char* result = std::getenv("RCT_TEST_CSD_RESULT");
  return !(result && std::string(result) == "false");
}
#endif
