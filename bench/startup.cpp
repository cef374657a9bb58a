// Start-up to the first frame that shows the panel. The program itself is started as a child
// process on a design file, as a user starts it, and timed from the start until the screen shows
// the panel's colour across its middle row (read after every change on the screen, through the
// DAMAGE extension); then it is ended and the next start begins. The floor is a bare toolkit
// frame, maximised like the program's main window, whose GL canvas fills it and clears to the
// same colour, started and watched the same way: on its own, and before each start of the
// program. Designs: a plain panel with a thickness and no shapes, and grids of 1000 and 10000
// small rectangles.
//
// Needs an X display: run it under xvfb-run -a -s "-screen 0 1280x1024x24". It starts openbox on
// a screen that has no window manager, so both windows are maximised as on a desktop. Every child
// gets a private HOME (the first start there registers the file type; an untimed start of each
// command goes first) and the GUI tests' environment (GSETTINGS_BACKEND=memory, NO_AT_BRIDGE=1,
// LIBGL_ALWAYS_SOFTWARE=1). Each start of the program is one iteration; x_floor is its time over
// the floor's in the same iterations, floor_ms the floor's mean. Time is the start's wall time.
// The benchmark's own CPU time is small, so a run ends once its starts took five times
// --benchmark_min_time: 0.5 gives about ten starts, CI's 0.01 one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/window_manager.h"
#include "document/velnor_doc.h"
#include "shapes/my_rect.h"
#include "shapes/shape_kinds.h"
#include "startup/screen_watch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A start that shows no panel in this time is a failure.
constexpr int kStartTimeoutMs = 60000;
constexpr int kGoneTimeoutMs = 10000;
// The grid of the shape designs: 1 mm squares on a 3 mm pitch.
constexpr int kPitch = 300, kSide = 100;

fs::path g_home;
ScreenWatch g_screen;
bool g_failed = false;
std::set<std::string> g_warmed;

// The environment of every child: this one, with a private HOME and the GUI tests' settings.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name == "HOME" || name.rfind("XDG_", 0) == 0 || name == "GSETTINGS_BACKEND" || name == "NO_AT_BRIDGE" ||
        name == "LIBGL_ALWAYS_SOFTWARE")
      continue;
    env.push_back(entry);
  }
  env.push_back("HOME=" + g_home.string());
  env.push_back("GSETTINGS_BACKEND=memory");
  env.push_back("NO_AT_BRIDGE=1");
  env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
  return env;
}

// Starts argv (output to /dev/null); 0 when it could not be started.
pid_t Spawn(const std::vector<std::string>& argv) {
  static std::vector<std::string> env = ChildEnvironment();
  std::vector<char*> args, envp;
  std::vector<std::string> a = argv;
  for (auto& s : a) args.push_back(s.data());
  args.push_back(nullptr);
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

// One start of argv until the screen shows rgb; its seconds, or a negative number with why.
// With a clock (paused), that clock runs from the start until the screen shows it.
double TimedStart(const std::vector<std::string>& argv, uint32_t rgb, std::string& why,
                  benchmark::State* clock = nullptr) {
  // The last start's window must be gone first, or its pixels would end this one at once.
  if (!g_screen.WaitFor(
          rgb, false, [] { return true; }, kGoneTimeoutMs)) {
    why = "the screen still shows the colour of the last start";
    return -1;
  }
  if (clock) clock->ResumeTiming();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(argv);
  if (pid == 0) {
    if (clock) clock->PauseTiming();
    why = "cannot start " + argv[0];
    return -1;
  }
  bool ended = false;
  const bool shown = g_screen.WaitFor(
      rgb, true,
      [&] {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        return !ended;
      },
      kStartTimeoutMs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (clock) clock->PauseTiming();
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (!shown) {
    why = ended ? argv[0] + " ended before it showed the panel" : argv[0] + " showed no panel in time";
    return -1;
  }
  return seconds;
}

struct Command {
  std::vector<std::string> argv;
  uint32_t rgb = 0;  // what the screen shows once it is up
};

// An untimed start of each command the first time it is used: the first start in the private
// HOME registers the file type, and the first of a binary reads it from disk.
bool WarmedUp(benchmark::State& state, const Command& c) {
  std::string key;
  for (const auto& a : c.argv) key += a + '\n';
  if (!g_warmed.insert(key).second) return true;
  std::string why;
  if (TimedStart(c.argv, c.rgb, why) >= 0) return true;
  state.SkipWithError(why.c_str());
  g_failed = true;
  return false;
}

// The floor's command: a bare frame with a GL canvas, cleared to the colour of rgb.
Command FloorCommand(uint32_t rgb) {
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(rgb));
  return {{VELNOR_STARTUP_FLOOR, colour}, rgb};
}

// Times one start of c per iteration. With a floor, each iteration starts the floor first
// (untimed), and x_floor is the sum of c's starts over the sum of the floor's: pairs taken
// moments apart, which a busy machine slows alike.
void RunStarts(benchmark::State& state, const Command& c, const Command* floor) {
  if (!WarmedUp(state, c) || (floor && !WarmedUp(state, *floor))) return;
  double total = 0, floorTotal = 0;
  std::string why;
  for (auto _ : state) {
    // Only the start itself is timed: not the floor beside it, not the wait for the last window
    // to go, nor the end of the process.
    state.PauseTiming();
    const double floorSeconds = floor ? TimedStart(floor->argv, floor->rgb, why) : 0;
    const double seconds = floorSeconds < 0 ? -1 : TimedStart(c.argv, c.rgb, why, &state);
    state.ResumeTiming();
    if (seconds < 0) {
      state.SkipWithError(why.c_str());
      g_failed = true;
      return;
    }
    total += seconds;
    floorTotal += floorSeconds;
  }
  if (floorTotal > 0) {
    state.counters["x_floor"] = total / floorTotal;
    state.counters["floor_ms"] = floorTotal * 1000 / static_cast<double>(state.iterations());
  }
}

// The screen colour (0xRRGGBB) of a design's panel.
uint32_t PanelRgb(const CVelnorDoc& doc) {
  const COLORREF c = doc.GetPanelColor();
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

struct Design {
  fs::path file;
  uint32_t rgb = 0;
};

// A new design with a thickness and `shapes` 1 mm squares on a grid, its panel sized to hold
// them (none: the new design's panel), written once into the private HOME.
const Design& PreparedDesign(int shapes) {
  static std::map<int, Design> designs;
  auto found = designs.find(shapes);
  if (found != designs.end()) return found->second;
  CVelnorDoc doc;
  doc.OnNewDocument();
  doc.m_thickness = 2.5;
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(shapes))));
  if (shapes > 0) doc.m_panelSize = CSize{(cols + 1) * kPitch, ((shapes + cols - 1) / cols + 1) * kPitch};
  for (int i = 0; i < shapes; ++i) {
    auto* r = new CmyRect;
    const double x = (i % cols + 1) * kPitch, y = (i / cols + 1) * kPitch;
    r->SetRectXYXY(x - kSide / 2, y - kSide / 2, x + kSide / 2, y + kSide / 2);
    doc.m_rootList->AddTail(r, 0);
  }
  Design d;
  d.file = g_home / ("design-" + std::to_string(shapes) + ".vnx");
  d.rgb = PanelRgb(doc);
  if (!doc.OnSaveDocument(d.file)) d.file.clear();
  return designs[shapes] = d;
}

// The floor alone: a bare frame with a GL canvas, cleared to the plain panel's colour.
void BM_StartUpFloor(benchmark::State& state) { RunStarts(state, FloorCommand(PreparedDesign(0).rgb), nullptr); }

// The program on a design of `shapes` shapes, each start beside one of the floor.
void StartProgramOn(benchmark::State& state, int shapes) {
  const Design& d = PreparedDesign(shapes);
  if (d.file.empty()) {
    state.SkipWithError("cannot write the design");
    g_failed = true;
    return;
  }
  const Command floor = FloorCommand(d.rgb);
  RunStarts(state, {{VELNOR_PROGRAM, d.file.string()}, d.rgb}, &floor);
  state.counters["shapes"] = shapes;
}

// The program on a plain panel with a thickness (no panel dialog at its first paint).
void BM_StartUpPanel(benchmark::State& state) { StartProgramOn(state, 0); }

// The program on a design of state.range(0) shapes.
void BM_StartUpShapes(benchmark::State& state) { StartProgramOn(state, static_cast<int>(state.range(0))); }

BENCHMARK(BM_StartUpFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpShapes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAllShapeKinds();
  const std::string why = g_screen.Open();
  if (!why.empty()) {
    std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
    return 1;
  }
  WindowManager manager;
  if (!g_screen.Managed()) {
    const std::string wm = manager.Start();
    if (!wm.empty()) std::fprintf(stderr, "bench_startup: %s; the windows stay unmanaged\n", wm.c_str());
  }
  char pattern[] = "/tmp/velnor-startup-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_home = pattern;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(g_home, ec);
  return g_failed ? 1 : 0;
}
