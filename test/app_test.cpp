// The real app under Xvfb: the test build of the host evaluates a script in the page once it has
// loaded, prints "RESULT <json>" and closes its window. Needs DISPLAY (scripts/test.sh runs these
// tests under xvfb-run) and the built UI in dist/.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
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

// A private home for one test: data, cache and config folders, and a fake desktop browser that
// records the URLs GIO hands it.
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
  ~Home() { fs::remove_all(root); }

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
            {"NOCTAVIA_PICTURE_API_KEY", "SECRET_TEST_KEY"}};
  }
};

std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

AppRun run_app(const std::string& program, std::map<std::string, std::string> env, const std::string& script = "",
               int timeout_seconds = 60) {
  const auto script_path = fs::temp_directory_path() / ("noctavia-script-" + std::to_string(::getpid()) + ".js");
  if (!script.empty()) {
    std::ofstream(script_path) << script;
    env["NOCTAVIA_TEST_SCRIPT"] = script_path.string();
  }
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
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
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  AppRun run;
  std::thread err_reader([&] { run.err = read_all(err_pipe[0]); });
  std::thread killer([&] {
    for (int i = 0; i < timeout_seconds * 10; ++i) {
      if (::kill(child, 0) != 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, SIGKILL);
  });
  run.out = read_all(out_pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  killer.join();
  err_reader.join();
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (const auto at = run.out.find("RESULT "); at != std::string::npos)
    run.result = json::parse(run.out.substr(at + 7, run.out.find('\n', at) - at - 7), nullptr, false);
  fs::remove(script_path);
  return run;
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
  UserInput() : display_(XOpenDisplay(nullptr)) {}
  ~UserInput() {
    if (display_) XCloseDisplay(display_);
  }
  UserInput(const UserInput&) = delete;
  UserInput& operator=(const UserInput&) = delete;

  // The pointer rests over the content, right of the sidebar; without a window manager the
  // keyboard goes to the window under it.
  void perform(const std::string& action) {
    XTestFakeMotionEvent(display_, -1, 700, 420, CurrentTime);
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
  Display* display_;
};

// The page asks for a key or a button by opening "https://example.org/input/<n>/<action>": the
// app hands the address to the desktop's browser, the fake one records it, and the user presses
// what was asked, once. The page then waits for the effect, so nothing needs a fixed delay.
class InputOnRequest {
 public:
  explicit InputOnRequest(const Home& home)
      : worker_([this, &home] {
          UserInput input;
          std::set<std::string> done;
          while (!stop_) {
            for (const auto& url : home.opened()) {
              const std::string prefix = "https://example.org/input/";
              if (url.rfind(prefix, 0) != 0 || !done.insert(url).second || !input) continue;
              input.perform(url.substr(url.find('/', prefix.size()) + 1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }) {}
  ~InputOnRequest() {
    stop_ = true;
    worker_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

// Page-side helpers for scripts that drive the console: end the boot screen, ask for input and
// wait for a condition (up to 10 s, then go on so the result shows how far it got).
const std::string kConsoleScript = R"JS(
  const crumb = () => document.querySelector('.crumb')?.innerText;
  const until = async (test) => {
    for (let i = 0; i < 200 && !test(); i++) await new Promise((r) => setTimeout(r, 50));
  };
  let asked = 0;
  const press = (action) => window.open(`https://example.org/input/${++asked}/${action}`, '_blank');
  document.querySelector('.boot-screen')?.click();
  await until(() => document.querySelector('.shell'));
)JS";

const std::string kTestHost = NOCTAVIA_TESTHOST;
const std::string kShipped = NOCTAVIA_SHIPPED;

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
  const auto run = run_app(kTestHost, home.env(), R"JS(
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

TEST_F(App, WebLinksGoToTheSystemBrowserNeverIntoTheApp) {
  const auto run = run_app(kTestHost, home.env(), R"JS(
    const link = document.createElement('a');
    link.href = 'https://example.org/blank-link';
    link.target = '_blank';
    link.textContent = 'x';
    document.body.append(link);
    link.click();
    const opened = window.open('https://example.org/window-open', '_blank');
    const fileFallback = window.open('file:///tmp/x', '_blank');
    await new Promise((r) => setTimeout(r, 300));
    return { href: location.href, opened: opened === null, fileFallback: fileFallback === null };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result["href"], "noctavia://app/index.html");
  auto opened = home.opened(std::chrono::seconds(7), 2);
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/blank-link", "https://example.org/window-open"}));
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
      press(action);
      await until(() => crumb() === expected);
      seen.push(crumb());
    }
    return { seen, href: location.href };
  )JS");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.result["seen"], json({"CATALOG / PLANETS", "ROOT / CATALOG INDEX", "CATALOG / PLANETS", "CATALOG / MOONS"}))
      << run.out;
  EXPECT_EQ(run.result["href"], "noctavia://app/index.html");
}

TEST_F(App, ZoomKeysZoomLikeABrowserAndTheLevelIsKept) {
  InputOnRequest input(home);
  const std::string zoom = R"JS(
    const zoomed = async (action) => {
      const before = innerWidth;
      press(action);
      await until(() => innerWidth !== before);
      return innerWidth;
    };
  )JS";
  // 1280 px wide at 110 %, 125 %, 150 % and 175 %: from 150 % the narrow layout is in force.
  const auto first = run_app(kTestHost, home.env(), kConsoleScript + zoom + R"JS(
    const widths = [innerWidth];
    for (let i = 0; i < 4; i++) widths.push(await zoomed('ctrl-plus'));
    return { widths, sidebar: getComputedStyle(document.querySelector('.side')).display };
  )JS");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.result["widths"], json({1280, 1163, 1024, 853, 731})) << first.out;
  EXPECT_EQ(first.result["sidebar"], "none");

  const auto second = run_app(kTestHost, home.env(), kConsoleScript + zoom + R"JS(
    return { kept: innerWidth, out: await zoomed('ctrl-minus'), reset: await zoomed('ctrl-zero') };
  )JS");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.result, json({{"kept", 731}, {"out", 853}, {"reset", 1280}})) << second.out;
}

}  // namespace
