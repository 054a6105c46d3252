// The real app under Xvfb: the test build of the host evaluates a script in the page once it has
// loaded, prints "RESULT <json>" and closes its window. Needs DISPLAY (scripts/test.sh runs these
// tests under xvfb-run) and the built UI in dist/.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <thread>

// Last: Xlib's macros (None, True, Bool …) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct AppRun {
  int status = -1;  // exit status, or -1 when killed for taking too long
  std::string out, err;
  json result;  // the script's value
};

// A session bus of the test's own, so that parallel runs on one machine never meet each other's
// instance of the app. Empty when no bus daemon can be started: the app then runs on its own.
struct PrivateBus {
  std::string address;
  pid_t pid = 0;
  PrivateBus() {
    FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return;
    char line[512];
    if (std::fgets(line, sizeof line, out)) address = std::string(line, std::strcspn(line, "\n"));
    if (std::fgets(line, sizeof line, out)) pid = static_cast<pid_t>(std::atoi(line));
    ::pclose(out);
  }
  ~PrivateBus() {
    if (pid > 0) ::kill(pid, SIGTERM);
  }
};

// A private home for one test: data, cache and config folders, a session bus, and a fake desktop
// browser that records the URLs GIO hands it.
struct Home {
  fs::path root = fs::temp_directory_path() / ("noctavia-app-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
  Home() {
    fs::remove_all(root);
    fs::create_directories(root / "data/applications");
    fs::create_directories(root / "config");
    const auto browser = root / "fake-browser";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (root / "opened.txt").string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    std::ofstream(root / "data/applications/fake-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=" << browser.string()
        << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n";
    std::ofstream(root / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n"
           "x-scheme-handler/https=fake-browser.desktop\n";
  }
  ~Home() {
    ::umount2((root / "data").c_str(), MNT_DETACH);  // a small disk some tests mount
    fs::remove_all(root);
  }

  fs::path app_data() const { return root / "data/io.noctavia.Noctavia"; }
  std::string list_file(std::string_view key) const {
    std::ifstream in(app_data() / "lists" / (std::string(key) + ".json"));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The URLs the fake browser received, waiting up to `wait` for at least `count` of them.
  std::vector<std::string> opened(std::chrono::milliseconds wait = std::chrono::milliseconds(0), size_t count = 1) const {
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
      std::ifstream in(root / "opened.txt");
      std::vector<std::string> urls;
      for (std::string line; std::getline(in, line);) urls.push_back(line);
      if (urls.size() >= count || std::chrono::steady_clock::now() >= until) return urls;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (true);
  }

  std::map<std::string, std::string> env() const {
    return {{"HOME", root.string()},
            {"XDG_DATA_HOME", (root / "data").string()},
            {"XDG_CACHE_HOME", (root / "cache").string()},
            {"XDG_CONFIG_HOME", (root / "config").string()},
            {"XDG_DATA_DIRS", "/usr/share"},
            {"GIO_USE_VFS", "local"},
            {"DBUS_SESSION_BUS_ADDRESS", bus.address.empty() ? "unix:path=" + (root / "no-bus").string() : bus.address},
            {"NOCTAVIA_PICTURE_API_KEY", "SECRET_TEST_KEY"}};
  }

  PrivateBus bus;
};

// One run of the app in a process group of its own (the app, its web and network processes).
class AppProcess {
 public:
  AppProcess(const std::string& program, std::map<std::string, std::string> env, const std::string& script = "",
             bool keep_open = false)
      : script_path_(fs::temp_directory_path() /
                     ("noctavia-script-" + std::to_string(::getpid()) + "-" + std::to_string(++launches_) + ".js")) {
    if (!script.empty()) {
      std::ofstream(script_path_) << script;
      env["NOCTAVIA_TEST_SCRIPT"] = script_path_.string();
    }
    if (keep_open) env["NOCTAVIA_TEST_KEEP_OPEN"] = "1";
    int out_pipe[2], err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::dup2(out_pipe[1], 1);
      ::dup2(err_pipe[1], 2);
      ::close(out_pipe[0]);
      ::close(err_pipe[0]);
      for (const auto& [name, value] : env) {
        if (value.empty()) ::unsetenv(name.c_str());
        else ::setenv(name.c_str(), value.c_str(), 1);
      }
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    out_reader_ = std::thread([this, fd = out_pipe[0]] { read_into(fd, out_); });
    err_reader_ = std::thread([this, fd = err_pipe[0]] { read_into(fd, err_); });
  }
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;
  ~AppProcess() {
    if (pid_ > 0 && !ended_) {
      kill_all();
      finish(5);
    }
    fs::remove(script_path_);
  }

  pid_t pid() const { return pid_; }

  // Waits until standard output holds `count` lines starting with `prefix`; false on time-out.
  bool wait_for(std::string_view prefix, std::chrono::seconds timeout = std::chrono::seconds(60), size_t count = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return lines_starting(out_, prefix) >= count || out_closed_; }) &&
           lines_starting(out_, prefix) >= count;
  }

  // SIGKILL to every process of the app at once, as a crash or a power cut leaves them.
  void kill_all() { ::kill(-pid_, SIGKILL); }

  // Waits for the app to end (killing it after `timeout_seconds`) and returns what it left.
  AppRun finish(int timeout_seconds = 60) {
    AppRun run;
    int status = 0;
    for (int i = 0; i < timeout_seconds * 20 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      kill_all();
      ::waitpid(pid_, &status, 0);
      status = -1;
    }
    ended_ = true;
    ::kill(-pid_, SIGKILL);  // web and network processes left behind close their end of the pipes
    out_reader_.join();
    err_reader_.join();
    run.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = out_;
    run.err = err_;
    if (const auto at = run.out.find("RESULT "); at != std::string::npos)
      run.result = json::parse(run.out.substr(at + 7, run.out.find('\n', at) - at - 7), nullptr, false);
    return run;
  }

 private:
  static size_t lines_starting(const std::string& text, std::string_view prefix) {
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
      if (std::string_view(text).substr(at).starts_with(prefix)) ++count;
      const auto end = text.find('\n', at);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return count;
  }

  void read_into(int fd, std::string& into) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      std::lock_guard lock(mutex_);
      into.append(buffer, static_cast<size_t>(n));
      changed_.notify_all();
    }
    ::close(fd);
    std::lock_guard lock(mutex_);
    if (&into == &out_) out_closed_ = true;
    changed_.notify_all();
  }

  static inline int launches_ = 0;
  fs::path script_path_;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string out_, err_;
  bool out_closed_ = false;
  std::thread out_reader_, err_reader_;
};

AppRun run_app(const std::string& program, std::map<std::string, std::string> env, const std::string& script = "",
               int timeout_seconds = 60) {
  AppProcess app(program, std::move(env), script);
  return app.finish(timeout_seconds);
}

// Name of a picture in the built UI whose bytes are PNG although its name ends in ".jpg".
std::string png_picture_name() {
  for (const auto& item : fs::directory_iterator("dist/images")) {
    std::ifstream in(item.path(), std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    if (std::string(magic, 4) == "\x89PNG") return item.path().filename().string();
  }
  return "";
}

// A user's mouse and keyboard: real events through the X server (XTest), so they take the same
// road through GTK and the web view as a person's would.
class UserInput {
 public:
  // A busy X server refuses new connections for a moment (EAGAIN: its queue of waiting
  // connections is full, as while an app starts or ends), so the connection is asked again.
  UserInput() {
    for (int attempt = 0; attempt < 50 && !display_; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      display_ = XOpenDisplay(nullptr);
    }
  }
  ~UserInput() {
    if (display_) XCloseDisplay(display_);
  }
  UserInput(const UserInput&) = delete;
  UserInput& operator=(const UserInput&) = delete;

  // The pointer rests over the content, right of the sidebar; without a window manager the
  // keyboard goes to the window under it.
  void perform(const std::string& action) {
    if (!display_) return;
    XTestFakeMotionEvent(display_, -1, 700, 420, CurrentTime);
    if (action == "click") click(1);
    if (action == "mouse-back") click(8);
    if (action == "mouse-forward") click(9);
    if (action == "alt-left") chord({XK_Alt_L, XK_Left});
    if (action == "alt-right") chord({XK_Alt_L, XK_Right});
    if (action == "ctrl-plus") chord({XK_Control_L, XK_equal});
    if (action == "ctrl-minus") chord({XK_Control_L, XK_minus});
    if (action == "ctrl-zero") chord({XK_Control_L, XK_0});
    XFlush(display_);
  }

  explicit operator bool() const { return display_ != nullptr; }

 private:
  void click(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
  }
  void chord(std::initializer_list<KeySym> keys) {
    for (const KeySym key : keys) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), True, CurrentTime);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
      XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *key), False, CurrentTime);
  }
  Display* display_ = nullptr;
};

// The page asks for a key or a button by opening "https://example.org/input/<n>/<action>": the
// app hands the address to the desktop's browser, the fake one records it, and the user presses
// what was asked, once. The page then waits for the effect, so nothing needs a fixed delay.
class InputOnRequest {
 public:
  // The connection is made before the app starts; a test without one says so instead of only
  // waiting out presses that never come.
  explicit InputOnRequest(const Home& home)
      : worker_([this, &home] {
          std::set<std::string> done;
          while (!stop_) {
            for (const auto& url : home.opened()) {
              const std::string prefix = "https://example.org/input/";
              if (url.rfind(prefix, 0) != 0 || !done.insert(url).second) continue;
              input_.perform(url.substr(url.find('/', prefix.size()) + 1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }) {
    if (!input_) ADD_FAILURE() << "no connection to the X server: the presses the page asks for cannot be made";
  }
  ~InputOnRequest() {
    stop_ = true;
    worker_.join();
  }

 private:
  UserInput input_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

const std::string kTestHost = NOCTAVIA_TESTHOST;
const std::string kShipped = NOCTAVIA_SHIPPED;

// Page helpers for the scripts below: wait for a condition (then go on, so the result shows how
// far it got), enter the console as a user does, ask the test for real input, save a row of a
// section and wait for the host's answer.
const std::string kPageHelpers = R"JS(
  const until = async (test, ms = 20000) => {
    for (const end = Date.now() + ms; !test() && Date.now() < end;) await new Promise((r) => setTimeout(r, 50));
    return test();
  };
  // The console mounts after the document's load, which is when these scripts start.
  const enterConsole = async () => {
    await until(() => document.querySelector('.boot-screen, .shell'));
    document.querySelector('.boot-screen')?.click();
    await until(() => document.querySelector('.shell'));
  };
  const crumb = () => document.querySelector('.crumb')?.innerText;
  let asked = 0;
  const press = (action) => window.__NOCTAVIA_HOST__.invoke('plugin:opener|open_url', { url: `https://example.org/input/${++asked}/${action}` });
  // Presses until the effect shows, as a user would press again when nothing happened;
  // `repeated` tells how often that was needed (none, since the input connection is made before
  // the app starts: a count above zero is worth a look).
  let repeated = 0;
  const pressUntil = async (action, effect) => {
    for (let tries = 0; tries < 3; tries++) {
      if (tries > 0) repeated++;
      press(action);
      if (await until(effect, 6000)) return true;
    }
    return false;
  };
  const hostCalls = [];
  const hostReplies = [];
  addEventListener('noctavia:invoke', (event) => hostCalls.push(JSON.parse(event.detail)));
  addEventListener('noctavia:reply', (event) => hostReplies.push(JSON.parse(event.detail)));
  const openSection = async (name) => {
    [...document.querySelectorAll('.nav-item')].find((item) => item.querySelector('.lab').textContent === name).click();
    // A long table draws its first screenful at once and the rest in later frames (aria-busy).
    await until(() => document.querySelector('.content .trow .mini-fav')
      && !document.querySelector('.content [aria-busy="true"]'));
  };
  // Clicks the star of the row with this designation; resolves with the host's answer.
  // The answer is the one to the saved list's write that the click made, not to the console's
  // start-up writes, which may still be on their way.
  const toggleRow = async (desig) => {
    const before = hostCalls.length;
    [...document.querySelectorAll('.content .trow')].find((row) => row.textContent.includes(desig))
      .querySelector('.mini-fav').click();
    const call = () => hostCalls.slice(before).find((sent) => sent.call.includes('noctavia_favorites'));
    await until(() => call());
    const answer = () => hostReplies.find((reply) => reply.id === call()?.id);
    await until(() => answer());
    return answer();
  };
  const savedCount = () => [...document.querySelectorAll('.side-foot .row')]
    .find((row) => row.textContent.includes('SAVED')).querySelector('b').textContent;
)JS";

// The helpers, with the console already entered.
const std::string kConsoleScript = kPageHelpers + "await enterConsole();\n";

class App : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  }
  Home home;
};

TEST_F(App, OpensTheWindowAndServesTheUiFromThePack) {
  const auto png = png_picture_name();
  ASSERT_FALSE(png.empty()) << "dist/images holds no PNG picture";
  const auto run = run_app(kTestHost, home.env(), R"JS(
    const load = (src) => new Promise((done) => {
      const img = new Image();
      img.onload = () => done(img.naturalWidth > 0);
      img.onerror = () => done(false);
      img.src = src;
    });
    return {
      href: location.href, width: innerWidth, height: innerHeight, title: document.title,
      nonAscii: await load('/images/ilmarë.jpg'), nonAsciiClick: await load('/images/gǃòʼéǃhú.jpg'),
      png: await load('/images/)JS" + png + R"JS('),
      missing: (await fetch('/images/no-such-picture.jpg')).status,
      wrongCase: (await fetch('/INDEX.html')).status,
      // A module script served with another type than JavaScript is refused: the console ran.
      moduleRan: document.querySelector('#root').childElementCount > 0,
    };)JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("WINDOW title=Noctavia size=1280x840 resizable=1"), std::string::npos) << run.out;
  EXPECT_EQ(run.result["href"], "noctavia://app/index.html");
  EXPECT_EQ(run.result["width"], 1280);
  EXPECT_EQ(run.result["height"], 840);
  EXPECT_EQ(run.result["title"], "Noctavia");
  EXPECT_EQ(run.result["nonAscii"], true);
  EXPECT_EQ(run.result["nonAsciiClick"], true);
  EXPECT_EQ(run.result["png"], true);
  EXPECT_EQ(run.result["missing"], 404);
  EXPECT_EQ(run.result["wrongCase"], 404);
  EXPECT_EQ(run.result["moduleRan"], true);
}

TEST_F(App, PlaysTheBootVideoFromThePack) {
  const auto run = run_app(kTestHost, home.env(), kPageHelpers + R"JS(
    await until(() => document.querySelector('.boot-screen, .shell'));
    const video = document.querySelector('.boot-screen video');
    if (!video) return { error: 'the boot screen ended before the video played' };
    const playing = () => video.currentTime > 0 && !video.paused;
    for (let i = 0; i < 100 && !playing() && !video.error; i++) await new Promise((r) => setTimeout(r, 100));
    return { playing: playing(), duration: video.duration, muted: video.muted, error: video.error && video.error.code };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result["playing"], true) << run.result.dump();
  EXPECT_EQ(run.result["muted"], true);
  EXPECT_NEAR(run.result["duration"].get<double>(), 5.016, 0.05);
}

TEST_F(App, KeepsLocalStorageAcrossRuns) {
  const auto first = run_app(kTestHost, home.env(), "localStorage.setItem('noctavia_probe', 'kept ✓'); return true;");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto second = run_app(kTestHost, home.env(), "return localStorage.getItem('noctavia_probe');");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.result, "kept ✓");
  EXPECT_TRUE(fs::exists(home.root / "data/io.noctavia.Noctavia")) << "web data lives under the app identifier";
}

TEST_F(App, FatalStartUpFailuresExit101WithAReport) {
  struct Case {
    std::string program, fail, display, report;
  };
  const std::vector<Case> cases{
      {kTestHost, "thread", std::getenv("DISPLAY"), "unable to create thread with 8MiB stack"},
      {kTestHost, "context", std::getenv("DISPLAY"), "the generated application context failed during creation"},
      {kShipped, "", "", "running the application failed"},
  };
  for (const auto& c : cases) {
    auto env = home.env();
    env["NOCTAVIA_TEST_FAIL"] = c.fail;
    env["DISPLAY"] = c.display;
    env["WAYLAND_DISPLAY"] = "";
    const auto run = run_app(c.program, env);
    EXPECT_EQ(run.status, 101) << c.report;
    EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
  }
}

TEST_F(App, BridgeAnswersEveryCall) {
  const auto run = run_app(kTestHost, home.env(), R"JS(
    const host = window.__NOCTAVIA_HOST__;
    const outcome = (p) => p.then((value) => ({ value }), (error) => ({ error: String(error) }));
    return {
      greet: await outcome(host.invoke('greet', { name: 'abc' })),
      greetWithoutName: await outcome(host.invoke('greet', {})),
      openPath: await outcome(host.invoke('plugin:opener|open_path', { path: '/tmp' })),
      fileUrl: await outcome(host.invoke('plugin:opener|open_url', { url: 'file:///tmp/x' })),
      unknown: await outcome(host.invoke('plugin:nothing|here', {})),
      pageSeesNoHandler: typeof window.webkit,
      settings: window.__NOCTAVIA_SETTINGS__,
    };)JS");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto& r = run.result;
  EXPECT_NE(r["greet"]["value"].get<std::string>().find("abc"), std::string::npos);
  const auto no_name = r["greetWithoutName"]["error"].get<std::string>();
  EXPECT_NE(no_name.find("name"), std::string::npos);
  EXPECT_NE(no_name.find("greet"), std::string::npos);
  EXPECT_NE(r["openPath"]["error"].get<std::string>().find("not allowed"), std::string::npos);
  EXPECT_EQ(r["fileUrl"]["error"], "Not allowed to open url file:///tmp/x");
  EXPECT_TRUE(r["unknown"].contains("error"));
  EXPECT_EQ(r["pageSeesNoHandler"], "undefined");
  EXPECT_EQ(r["settings"]["pictureApiKey"], "SECRET_TEST_KEY");
  EXPECT_EQ(run.out.find("SECRET_TEST_KEY"), run.out.rfind("SECRET_TEST_KEY")) << "the key shows only in the result";
  EXPECT_EQ(run.err.find("SECRET_TEST_KEY"), std::string::npos);
  EXPECT_TRUE(home.opened().empty());
}

// Whatever the page sends, each call settles, and the host refuses what it would have to hold
// or walk without bound. The picture key defaults to the service's demonstration key.
TEST_F(App, EveryCallSettlesWhateverThePageSends) {
  auto env = home.env();
  env["NOCTAVIA_PICTURE_API_KEY"] = "";
  const auto run = run_app(kTestHost, env, R"JS(
    const host = window.__NOCTAVIA_HOST__;
    const deep = (n) => { let v = 'x'; for (let i = 0; i < n; i++) v = [v]; return v; };
    const settled = (p) => Promise.race([
      p.then(() => 'result', (error) => 'error: ' + String(error).slice(0, 60)),
      new Promise((r) => setTimeout(() => r('never settled'), 10000))]);
    const cyclic = {};
    cyclic.self = cyclic;
    // Malformed events with no caller waiting are dropped; the calls around them still settle.
    dispatchEvent(new CustomEvent('noctavia:invoke', { detail: '{"id":' }));
    dispatchEvent(new CustomEvent('noctavia:invoke', { detail: { id: 1 } }));
    dispatchEvent(new CustomEvent('noctavia:invoke', { detail: JSON.stringify({ id: 99, call: 5 }) }));
    return {
      deep45570: await settled(host.invoke('greet', { name: deep(45570) })),
      deep100000: await settled(host.invoke('greet', { name: deep(100000) })),
      huge: await settled(host.invoke('greet', { name: 'x'.repeat(64 * 1024 * 1024) })),
      cyclic: await settled(host.invoke('greet', cyclic)),
      badKey: await settled(host.invoke('store_list', { key: '../x', value: '[]' })),
      after: await settled(host.invoke('greet', { name: 'still here' })),
      key: window.__NOCTAVIA_SETTINGS__.pictureApiKey,
    };)JS");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* call : {"deep45570", "deep100000", "huge", "cyclic", "badKey"})
    EXPECT_TRUE(run.result[call].get<std::string>().starts_with("error: ")) << call << ": " << run.result[call];
  EXPECT_EQ(run.result["after"], "result");
  EXPECT_EQ(run.result["key"], "DEMO_KEY");
}

// What the user opens goes to the system browser: a link with target _blank (through the
// opener), and window.open from a real click.
TEST_F(App, WebLinksGoToTheSystemBrowserNeverIntoTheApp) {
  InputOnRequest input(home);
  const auto run = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    const link = document.createElement('a');
    link.href = 'https://example.org/blank-link';
    link.target = '_blank';
    link.textContent = 'x';
    document.body.append(link);
    link.click();
    const cover = document.createElement('button');
    cover.style.cssText = 'position:fixed;inset:0;z-index:99999';
    let opened = 'not clicked';
    // Once only: a press asked again after a lost one must not open a second window.
    cover.addEventListener('click', () => { opened = window.open('https://example.org/window-open', '_blank'); }, { once: true });
    document.body.append(cover);
    await pressUntil('click', () => opened !== 'not clicked');
    const fileFallback = window.open('file:///tmp/x', '_blank');
    return { href: location.href, opened: opened === null, fileFallback: fileFallback === null };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result["href"], "noctavia://app/index.html");
  EXPECT_EQ(run.result["opened"], true) << run.out;
  auto opened = home.opened(std::chrono::seconds(7), 3);
  std::erase_if(opened, [](const std::string& url) { return url.starts_with("https://example.org/input/"); });
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/blank-link", "https://example.org/window-open"}));
}

// Script without the user's gesture can neither replace the console with a page it cannot come
// back from nor reach the system browser.
TEST_F(App, ScriptCannotReplaceTheConsoleOrOpenTheBrowser) {
  const auto run = run_app(kTestHost, home.env(), R"JS(
    const wait = (ms) => new Promise((r) => setTimeout(r, ms));
    await wait(1500);  // past the gesture that running this script counts as
    const popup = window.open('https://example.org/popup', '_blank');
    const link = document.createElement('a');
    link.href = 'https://example.org/link';
    document.body.append(link);
    link.click();
    location.href = 'about:blank';
    await wait(300);
    location.href = URL.createObjectURL(new Blob(['<p>elsewhere</p>'], { type: 'text/html' }));
    await wait(300);
    location.href = 'data:text/html,<p>elsewhere</p>';
    await wait(300);
    location.href = 'https://example.org/location';
    await wait(700);
    return { popup: popup === null, href: location.href, console: document.querySelector('#root').childElementCount > 0 };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result, json({{"popup", true}, {"href", "noctavia://app/index.html"}, {"console", true}})) << run.out;
  EXPECT_TRUE(home.opened(std::chrono::milliseconds(500)).empty());
}

// The document's content-security policy: markup that reaches the page cannot run script, and
// the page talks to the feed's two services only; what the console itself needs still works.
TEST_F(App, InjectedScriptDoesNotRun) {
  auto env = home.env();
  env["NOCTAVIA_PICTURE_BASE_URL"] = "http://127.0.0.1:9/pictures";
  const auto run = run_app(kTestHost, env, R"JS(
    const blocked = [];
    document.addEventListener('securitypolicyviolation', (e) => blocked.push(e.violatedDirective.split('-')[0] + ' ' + e.blockedURI));
    const wait = (ms) => new Promise((r) => setTimeout(r, ms));
    window.ran = [];
    const script = document.createElement('script');
    script.textContent = "window.ran.push('inline')";
    document.body.append(script);
    const holder = document.createElement('div');
    holder.innerHTML = `<img src="/images/no-such-picture.jpg" onerror="window.ran.push('onerror')">`;
    document.body.append(holder);
    let evaluated = 'no';
    try { evaluated = eval('"yes"'); } catch {}
    const fetched = async (url) => { try { await fetch(url); } catch {} };
    await fetched('https://example.org/elsewhere');
    await fetched('http://127.0.0.1:9/pictures/planetary/apod');
    // The console's own needs: its bundle ran, its fonts loaded, the opener chunk loads on demand.
    await document.fonts.ready;
    for (let i = 0; i < 50 && !document.querySelector('button.credits'); i++) await wait(100);
    document.querySelector('.boot-screen')?.click();
    document.querySelector('button.credits').click();
    await wait(100);
    [...document.querySelectorAll('*')].find((e) => e.childElementCount === 0 && e.textContent.trim() === 'VIEW ↗').click();
    await wait(500);
    return {
      ran: window.ran, evaluated, blocked: blocked.sort(),
      fonts: [...document.fonts].filter((f) => f.status === 'error').length,
      loadedFonts: [...document.fonts].filter((f) => f.status === 'loaded').length,
    };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto& r = run.result;
  EXPECT_EQ(r["ran"], json::array()) << "an injected script ran";
  EXPECT_EQ(r["evaluated"], "no");
  EXPECT_EQ(r["blocked"], (json{"connect https://example.org/elsewhere", "script eval", "script inline", "script inline"}))
      << r.dump();
  EXPECT_EQ(r["fonts"], 0);
  EXPECT_GT(r["loadedFonts"], 0);
  // The credit link went through the opener chunk, loaded under the policy.
  EXPECT_EQ(home.opened(std::chrono::seconds(7)).size(), 1u);
}

// A frame of another origin has neither the bridge nor the handler; under the document's policy,
// which a srcdoc frame inherits, its script does not even start.
TEST_F(App, AFrameOfAnotherOriginCannotInvoke) {
  const auto run = run_app(kTestHost, home.env(), R"JS(
    const frame = document.createElement('iframe');
    frame.sandbox = 'allow-scripts';
    frame.srcdoc = `<script>
      const tried = {};
      try { tried.handler = typeof window.webkit; } catch (e) { tried.handler = 'blocked'; }
      try { parent.__NOCTAVIA_HOST__.invoke('plugin:opener|open_url', { url: 'https://example.org/from-frame' }); tried.parent = 'reached'; } catch (e) { tried.parent = 'blocked'; }
      try { parent.dispatchEvent(new CustomEvent('noctavia:invoke', { detail: JSON.stringify({ id: 1, cmd: 'plugin:opener|open_url', args: { url: 'https://example.org/from-frame' } }) })); tried.event = 'reached'; } catch (e) { tried.event = 'blocked'; }
      parent.postMessage({ tried }, '*');
    <\/script>`;
    const message = new Promise((resolve) => addEventListener('message', (e) => resolve(e.data.tried)));
    document.body.append(frame);
    return await Promise.race([message, new Promise((r) => setTimeout(() => r('did not run'), 1500))]);
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result, "did not run") << run.result.dump();
  EXPECT_TRUE(home.opened(std::chrono::milliseconds(500)).empty());
}

TEST_F(App, MouseButtonsAndAltArrowsMoveThroughTheVisitedViews) {
  InputOnRequest input(home);
  const auto run = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    const nav = (label) => [...document.querySelectorAll('.nav-item')].find((item) => item.innerText.includes(label)).click();
    nav('Planets');
    nav('Moons');
    const seen = [];
    for (const [action, expected] of [
      ['mouse-back', 'CATALOG / PLANETS'], ['alt-left', 'ROOT / CATALOG INDEX'],
      ['mouse-forward', 'CATALOG / PLANETS'], ['alt-right', 'CATALOG / MOONS'],
    ]) {
      await pressUntil(action, () => crumb() === expected);
      seen.push(crumb());
    }
    return { seen, href: location.href, repeated };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result["seen"], json({"CATALOG / PLANETS", "ROOT / CATALOG INDEX", "CATALOG / PLANETS", "CATALOG / MOONS"}))
      << run.out;
  EXPECT_EQ(run.result["href"], "noctavia://app/index.html");
  std::printf("presses repeated: %s\n", run.result["repeated"].dump().c_str());
}

TEST_F(App, ZoomKeysZoomLikeABrowserAndTheLevelIsKept) {
  InputOnRequest input(home);
  const std::string zoom = R"JS(
    const zoomed = async (action) => {
      const before = innerWidth;
      await pressUntil(action, () => innerWidth !== before);
      return innerWidth;
    };
  )JS";
  // 1280 px wide at 110 %, 125 %, 150 % and 175 %: from 150 % the narrow layout is in force.
  const auto first = run_app(kTestHost, home.env(), kConsoleScript + zoom + R"JS(
    const widths = [innerWidth];
    for (let i = 0; i < 4; i++) widths.push(await zoomed('ctrl-plus'));
    return { widths, sidebar: getComputedStyle(document.querySelector('.side')).display, repeated };
  )JS");
  ASSERT_EQ(first.status, 0) << first.err;
  std::printf("presses repeated: %s\n", first.result["repeated"].dump().c_str());
  EXPECT_EQ(first.result["widths"], json({1280, 1163, 1024, 853, 731})) << first.out;
  EXPECT_EQ(first.result["sidebar"], "none");

  const auto second = run_app(kTestHost, home.env(), kConsoleScript + zoom + R"JS(
    return { kept: innerWidth, out: await zoomed('ctrl-minus'), reset: await zoomed('ctrl-zero') };
  )JS");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.result, json({{"kept", 731}, {"out", 853}, {"reset", 1280}})) << second.out;
}

const std::string kSaveTwoStars = R"JS(
  await enterConsole();
  await openSection('Stars');
  await toggleRow('NCT-0045');
  await toggleRow('NCT-0068');
  return savedCount();)JS";

// The faults these guard against: the web engine writes local storage back lazily and may lose
// or unlink its database, so the host keeps its own copy of each list, written before it answers.
TEST_F(App, SavesSurviveAKillOfEveryProcess100msAfterTheAnswer) {
  const int rounds = std::getenv("NOCTAVIA_KILL_ROUNDS") ? std::atoi(std::getenv("NOCTAVIA_KILL_ROUNDS")) : 3;
  const std::vector<std::string> stars{"NCT-0045", "NCT-0068", "NCT-0075", "NCT-0046", "NCT-0047",
                                       "NCT-0048", "NCT-0049", "NCT-0050", "NCT-0051", "NCT-0052"};
  int lost = 0;
  for (int round = 0; round < rounds; ++round) {
    AppProcess app(kTestHost, home.env(), kConsoleScript + R"JS(
      await openSection('Stars');
      return await toggleRow(')JS" + stars[round % stars.size()] + R"JS(');)JS",
                   /*keep_open=*/true);
    ASSERT_TRUE(app.wait_for("RESULT ")) << app.finish().err;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    app.kill_all();
    const auto killed = app.finish();
    EXPECT_EQ(killed.result["ok"], true) << killed.out;
    const auto saved = json::parse(home.list_file("noctavia_favorites"), nullptr, false);
    if (!saved.is_array() || saved.size() != static_cast<size_t>(round + 1)) ++lost;
  }
  EXPECT_EQ(lost, 0) << "saves lost: " << lost << " of " << rounds;
  std::printf("saves lost to a kill 100 ms after the answer: %d of %d\n", lost, rounds);

  const auto after = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    return { count: savedCount(), stored: localStorage.getItem('noctavia_favorites') };)JS");
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.result["count"], std::to_string(rounds));
  EXPECT_EQ(after.result["stored"], home.list_file("noctavia_favorites")) << "local storage is rewritten from the host's copy";
}

TEST_F(App, ListsSurviveALostOrStaleLocalStorageDatabase) {
  auto save_two = run_app(kTestHost, home.env(), kPageHelpers + kSaveTwoStars);
  ASSERT_EQ(save_two.result, "2") << save_two.err;
  const auto storage = home.app_data() / "localstorage";
  ASSERT_TRUE(fs::exists(storage)) << "the engine keeps local storage elsewhere now";
  const auto stale = home.root / "stale-localstorage";
  fs::copy(storage, stale, fs::copy_options::recursive);

  // What a start on a full disk did: the engine unlinked its database.
  fs::remove_all(storage);
  const auto lost_database = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    const count = savedCount();
    await openSection('Stars');
    await toggleRow('NCT-0045');
    await toggleRow('NCT-0068');
    return { count, now: savedCount() };)JS");
  EXPECT_EQ(lost_database.result["count"], "2") << lost_database.err;
  EXPECT_EQ(lost_database.result["now"], "0");

  // A database older than the host's copy (a kill before the engine wrote back) brings nothing
  // removed back: the emptied list stays empty.
  fs::remove_all(storage);
  fs::copy(stale, storage, fs::copy_options::recursive);
  const auto stale_database = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    return { count: savedCount(), stored: localStorage.getItem('noctavia_favorites') };)JS");
  EXPECT_EQ(stale_database.result["count"], "0") << stale_database.err;
  EXPECT_EQ(stale_database.result["stored"], "[]");
}

// Mounts a small disk of its own over the home's data folder, in a mount namespace private to
// this test process; false where the test may not mount.
bool mount_small_disk(const fs::path& at, const char* options) {
  static const bool private_mounts = [] {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }();
  fs::create_directories(at);
  return private_mounts && ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
}

TEST_F(App, SavesSurviveAStartOnAFullDisk) {
  if (!mount_small_disk(home.root / "data", "size=8m,mode=0755"))
    GTEST_SKIP() << "cannot mount a small disk here (needs root or CAP_SYS_ADMIN)";
  fs::create_directories(home.root / "data/applications");
  auto save_two = run_app(kTestHost, home.env(), kPageHelpers + kSaveTwoStars);
  ASSERT_EQ(save_two.result, "2") << save_two.err;

  // Every page of the disk taken: large blocks first, then single pages.
  const auto filler = home.root / "data/filler";
  {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(1 << 16, 'x');
    for (size_t size : {block.size(), size_t{4096}, size_t{1}})
      while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {}
    ::close(fd);
  }
  const auto full = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    const count = savedCount();
    await openSection('Stars');
    const answer = await toggleRow('NCT-0075');
    await until(() => document.querySelector('.storage-notice'), 5000);
    return { count, answer, notice: document.querySelector('.storage-notice')?.textContent ?? null };)JS");
  EXPECT_EQ(full.result["count"], "2") << full.err;
  // The engine may unlink its database on this start and so free a few pages: the new save is
  // then stored. Otherwise it is refused, and the console says so.
  const bool stored = full.result["answer"]["ok"] == true;
  if (!stored) {
    EXPECT_NE(full.result["notice"].dump().find("cannot be stored"), std::string::npos) << full.result.dump();
  }

  fs::remove(filler);
  const auto freed = run_app(kTestHost, home.env(), kConsoleScript + "return savedCount();");
  EXPECT_EQ(freed.result, std::string(stored ? "3" : "2")) << freed.err;
}

TEST_F(App, SaysOnceWhenTheDataFolderIsReadOnly) {
  const auto data = home.root / "data";
  if (::geteuid() == 0 ? !mount_small_disk(data, "size=1m,mode=0555") : false)
    GTEST_SKIP() << "cannot make the data folder read-only for root here";
  if (::geteuid() == 0) ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
  else fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
  const auto run = run_app(kTestHost, home.env(), kConsoleScript + R"JS(
    await openSection('Stars');
    const first = await toggleRow('NCT-0045');
    await until(() => document.querySelector('.storage-notice'), 5000);
    const notices = document.querySelectorAll('.storage-notice').length;
    document.querySelector('.storage-notice .dismiss').click();
    const second = await toggleRow('NCT-0068');
    return { first, second, notices, after: document.querySelectorAll('.storage-notice').length, count: savedCount() };)JS");
  std::error_code ignored;
  fs::permissions(data, fs::perms::owner_all, ignored);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result["first"]["ok"], false);
  EXPECT_EQ(run.result["notices"], 1);
  EXPECT_EQ(run.result["after"], 0) << "told once";
  EXPECT_EQ(run.result["count"], "2") << "the console keeps working";
}

TEST_F(App, ASecondStartRaisesTheWindowAndExits0) {
  if (home.bus.address.empty()) GTEST_SKIP() << "no dbus-daemon to give the test a session bus";
  AppProcess first(kTestHost, home.env(), R"JS(
    await new Promise((resolve) => addEventListener('noctavia-test:presented', resolve, { once: true }));
    return true;)JS");
  ASSERT_TRUE(first.wait_for("WINDOW "));
  const auto second = run_app(kShipped, home.env(), "", 30);
  EXPECT_EQ(second.status, 0) << second.err;
  const auto run = first.finish();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result, true) << "the first window was brought to the front";
  EXPECT_EQ(second.out, "") << "the second start opened no window of its own";
}

TEST_F(App, RunsWithoutASessionBus) {
  auto env = home.env();
  env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (home.root / "no-bus").string();
  const auto run = run_app(kTestHost, env, "return document.title;");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result, "Noctavia");
}

// The web process died as the boot video started when GStreamer's autodetect plugin was missing,
// and the host reloaded it forever.
TEST_F(App, AMissingAudioSinkStillReachesTheConsole) {
  const fs::path plugins = GSTREAMER_PLUGIN_DIR;
  if (!fs::exists(plugins / "libgstautodetect.so")) GTEST_SKIP() << "no GStreamer autodetect plugin to hide";
  const auto without = home.root / "gst-plugins";
  fs::create_directories(without);
  for (const auto& plugin : fs::directory_iterator(plugins))
    if (plugin.path().filename() != "libgstautodetect.so")
      fs::create_symlink(plugin.path(), without / plugin.path().filename());
  auto env = home.env();
  env["GST_PLUGIN_SYSTEM_PATH_1_0"] = without.string();
  env["GST_PLUGIN_PATH_1_0"] = "";
  env["GST_REGISTRY_1_0"] = (home.root / "gst-registry.bin").string();
  const auto run = run_app(kTestHost, env, kPageHelpers + R"JS(
    await until(() => document.querySelector('.shell') || document.querySelector('.boot-screen video'), 30000);
    await until(() => document.querySelector('.shell'), 15000);
    return { console: !!document.querySelector('.shell'), search: location.search };)JS", 120);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_TRUE(run.result.is_object()) << run.out << run.err;
  EXPECT_EQ(run.result["console"], true) << run.out;
  size_t terminated = 0;
  for (size_t at = 0; (at = run.out.find("WEB-PROCESS-TERMINATED", at)) != std::string::npos; ++at) ++terminated;
  EXPECT_LE(terminated, 2u) << "web processes restarted: " << terminated;
  std::printf("web processes that died before the console showed: %zu\n", terminated);
}

// A web process that keeps dying ends on the error page: no endless restarts.
TEST_F(App, AWebProcessThatKeepsDyingEndsOnTheErrorPage) {
  AppProcess app(kTestHost, home.env(), "", /*keep_open=*/true);
  const auto web_process = [&] {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const auto pid = std::atoi(entry.path().filename().c_str());
      if (pid <= 0 || ::getpgid(pid) != app.pid()) continue;
      std::ifstream comm(entry.path() / "comm");
      std::string name;
      std::getline(comm, name);
      if (name.starts_with("WebKitWebProces")) return pid;
    }
    return 0;
  };
  for (size_t death = 1; death <= 3; ++death) {
    ASSERT_TRUE(app.wait_for("WINDOW ", std::chrono::seconds(60), death)) << "load " << death;
    const int pid = web_process();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(app.wait_for("WEB-PROCESS-TERMINATED", std::chrono::seconds(30), death));
  }
  EXPECT_TRUE(app.wait_for("ERROR-PAGE", std::chrono::seconds(10)));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(web_process(), 0) << "no web process is started after the error page";
}

}  // namespace
