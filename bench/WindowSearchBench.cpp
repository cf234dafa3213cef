// The window search of a find-application script over a desktop of 200
// windows; run under a display, e.g. xvfb-run -a build/bench/window_search_bench.
// Goal: below 50 ms per search.
// Qt first: Xlib's macros (Status, None, CursorShape...) break Qt's headers.
#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWindowCount = 200;

// 200 mapped top-level windows with titles and this process's id, kept for the whole run.
class TDesktop {
 public:
  TDesktop() : mDisplay(XOpenDisplay(nullptr)) {
    if (!mDisplay) return;
    const Window root = DefaultRootWindow(mDisplay);
    const Atom pidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    for (int i = 0; i < kWindowCount; ++i) {
      const Window window = XCreateSimpleWindow(mDisplay, root, i, i, 100, 50, 0, 0, 0);
      XStoreName(mDisplay, window, ("Bench window " + std::to_string(i)).c_str());
      XChangeProperty(mDisplay, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&pid), 1);
      XMapWindow(mDisplay, window);
    }
    XSync(mDisplay, False);
  }
  ~TDesktop() {
    if (mDisplay) XCloseDisplay(mDisplay);
  }
  bool Ready() const { return mDisplay != nullptr; }

 private:
  Display* mDisplay;
};

void BM_SearchLastWindow(benchmark::State& aState) {
  static TDesktop desktop;
  if (!desktop.Ready()) {
    aState.SkipWithError("no X display");
    return;
  }
  // The window made first is at the bottom: the search walks the whole list.
  const QString caption = SearchCriterion(QStringLiteral("Bench window 0"));
  for (auto _ : aState) benchmark::DoNotOptimize(FindApplicationWindow(TTopLevelWindows::ListWithoutPaths(), caption, {}));
}
BENCHMARK(BM_SearchLastWindow)->Unit(benchmark::kMillisecond);

}  // namespace
