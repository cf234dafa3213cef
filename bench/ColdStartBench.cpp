// Start-up and memory of the real program, each beside a minimal Qt Widgets
// window measured in the same run. Needs a display:
//   xvfb-run -a build/bench/cold_start_bench [runs] [program]
// (program: another build of the tool to measure, by default this build's)
//  - start: from starting the process to its first window being mapped (the
//    sign-in window for the tool, no stored sign-in), median of the runs;
//  - memory: resident and proportional size once the process has shown its
//    window and gone idle (the tool signed in to the cloud simulator, its
//    configuration window up).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>

#include "tests/e2e/EndToEndEnvironment.h"

namespace {

constexpr int kWindowTimeoutMs = 30000;
constexpr int kIdleSliceMs = 1000;
constexpr int kIdleTimeoutMs = 60000;

struct TDisconnect {
  void operator()(xcb_connection_t* aConnection) const { xcb_disconnect(aConnection); }
};

// Hears every top-level window being mapped.
class TMapWatcher {
 public:
  TMapWatcher() : mConnection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(mConnection.get())) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(mConnection.get())).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(mConnection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
    const char* name = "_NET_WM_PID";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(mConnection.get(), xcb_intern_atom(mConnection.get(), 0, 11, name), nullptr), &std::free);
    mPidAtom = atom ? atom->atom : 0;
    mReady = mPidAtom != 0;
  }
  bool Ready() const { return mReady; }

  // Waits until a window of the process is mapped.
  bool WaitForWindowOf(qint64 aProcessId, int aTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    pollfd descriptor{xcb_get_file_descriptor(mConnection.get()), POLLIN, 0};
    while (timer.elapsed() < aTimeoutMs) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection.get())) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (mapped && ProcessOf(window) == aProcessId) return true;
      }
      poll(&descriptor, 1, 10);
    }
    return false;
  }

 private:
  qint64 ProcessOf(xcb_window_t aWindow) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(mConnection.get(),
                               xcb_get_property(mConnection.get(), 0, aWindow, mPidAtom, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  }

  std::unique_ptr<xcb_connection_t, TDisconnect> mConnection;
  xcb_atom_t mPidAtom = 0;
  bool mReady = false;
};

void Stop(QProcess& aProcess) {
  aProcess.terminate();
  if (!aProcess.waitForFinished(5000)) {
    aProcess.kill();
    aProcess.waitForFinished(5000);
  }
}

// Milliseconds from the start to the first window; negative when none came.
double TimeToWindow(TMapWatcher& aWatcher, const QString& aProgram, const QStringList& aArguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  process.start(aProgram, aArguments);
  if (!process.waitForStarted(kWindowTimeoutMs)) return -1;
  const bool shown = aWatcher.WaitForWindowOf(process.processId(), kWindowTimeoutMs);
  const double elapsed = double(timer.nsecsElapsed()) / 1e6;
  Stop(process);
  return shown ? elapsed : -1;
}

double Median(std::vector<double> aValues) {
  std::sort(aValues.begin(), aValues.end());
  return aValues.empty() ? -1 : aValues[aValues.size() / 2];
}

// Processor ticks the process has used so far.
qint64 Ticks(qint64 aProcessId) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(aProcessId));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = file.readAll();
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;  // utime, stime
}

// A line of /proc/<pid>/status or smaps_rollup in MB.
double Megabytes(const QString& aFile, const QByteArray& aKey) {
  QFile file(aFile);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith(aKey + ':')) return line.mid(aKey.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

struct TMemory {
  double Resident = -1;
  double Proportional = -1;
};

// Resident size once the process has shown a window and used no processor time for a second.
TMemory IdleMemory(TMapWatcher& aWatcher, const QString& aProgram, const QStringList& aArguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(aProgram, aArguments);
  TMemory memory;
  if (!process.waitForStarted(kWindowTimeoutMs) || !aWatcher.WaitForWindowOf(process.processId(), kWindowTimeoutMs))
    return memory;
  const qint64 id = process.processId();
  QElapsedTimer timer;
  timer.start();
  qint64 before = Ticks(id);
  for (;;) {
    QThread::msleep(kIdleSliceMs);
    const qint64 now = Ticks(id);
    if (now == before || timer.elapsed() > kIdleTimeoutMs) break;
    before = now;
  }
  memory.Resident = Megabytes(QStringLiteral("/proc/%1/status").arg(id), "VmRSS");
  memory.Proportional = Megabytes(QStringLiteral("/proc/%1/smaps_rollup").arg(id), "Pss");
  Stop(process);
  return memory;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  TMapWatcher watcher;
  if (!watcher.Ready()) {
    std::fprintf(stderr, "no X display: run under xvfb-run -a\n");
    return 2;
  }
  TEndToEndEnvironment environment;  // the children inherit its settings and stores
  if (!environment.Start()) {
    std::fprintf(stderr, "the cloud simulator did not start\n");
    return 2;
  }
  const QString tool =
      argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(RCT_BIN_DIR "/recognition-configuration-tool");
  const QString minimal = QStringLiteral(RCT_MINIMAL_WINDOW);

  std::vector<double> toolTimes;
  std::vector<double> minimalTimes;
  for (int run = 0; run < runs; ++run) {
    minimalTimes.push_back(TimeToWindow(watcher, minimal, {}));
    toolTimes.push_back(TimeToWindow(watcher, tool, {}));
  }
  const double toolStart = Median(toolTimes);
  const double minimalStart = Median(minimalTimes);
  std::printf("start to first window (median of %d): tool %.0f ms, minimal Qt Widgets window %.0f ms, ratio %.2fx\n",
              runs, toolStart, minimalStart, toolStart / minimalStart);

  const TMemory toolMemory =
      IdleMemory(watcher, tool, {QStringLiteral("username=demo@example.com"), QStringLiteral("password=demo")});
  const TMemory minimalMemory = IdleMemory(watcher, minimal, {});
  std::printf("idle memory, signed in: tool %.0f MB resident (%.0f MB proportional), minimal window %.0f MB resident "
              "(%.0f MB proportional), ratio %.2fx\n",
              toolMemory.Resident, toolMemory.Proportional, minimalMemory.Resident, minimalMemory.Proportional,
              toolMemory.Resident / minimalMemory.Resident);
  return toolStart > 0 && minimalStart > 0 && toolMemory.Resident > 0 ? 0 : 1;
}
