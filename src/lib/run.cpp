#include "lib/run.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include "lib/app_host.h"
#include "platform/platform.h"

namespace noctavia {
namespace {

int fatal(const std::string& message) {
  std::fprintf(stderr, "noctavia: fatal: %s\n", message.c_str());
  return kExitFatal;
}

}  // namespace

int run_on_thread(size_t stack_size, const std::function<void()>& job) {
  pthread_attr_t attributes;
  if (int error = pthread_attr_init(&attributes)) return error;
  int error = pthread_attr_setstacksize(&attributes, stack_size);
  pthread_t thread;
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  if (!error) error = pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&job));
  pthread_attr_destroy(&attributes);
  if (error) return error;
#ifdef __GLIBC__
  pthread_setname_np(thread, "build-context");
#endif
  return pthread_join(thread, nullptr);
}

int run(const RunOptions& options) {
  // 1-3: the platform's builder with the opener (link interception on), and our command handler,
  // which the host runs for every invoke call the backend passes on.
  auto builder = platform::make_builder();
  builder->enable_opener(/*link_interception=*/true);
  const platform::CommandHandler handler = bridge::invoke;

  // 4: the pack as linked in; nothing is copied or decompressed here.
  auto assets = embedded_assets();
  if (!assets) return fatal("the embedded asset pack is unreadable");

  // 5-7: the context is built on its own thread with a large stack.
  std::optional<AppContext> context;
  std::string context_error;
  const int thread_error = options.thread_runner(kContextThreadStack, [&] {
    try {
      context.emplace(options.make_context(std::move(*assets)));
    } catch (const std::exception& error) {
      context_error = error.what();
    }
  });
  if (thread_error)
    return fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(thread_error));
  if (!context) {
    std::fprintf(stderr, "noctavia: fatal: %s\n", context_error.c_str());
    return fatal("the generated application context failed during creation");
  }

  // 8-9: the window and the event loop, until the window closes. The backend sees the window's
  // settings and the host's two services, not the context.
  const auto settings = platform::settings_from_environment();
  const AppHost host(*context, handler, settings);
  if (auto error = builder->run(shell_of(*context), host, settings))
    return fatal("running the application failed: " + *error);
  return 0;
}

}  // namespace noctavia
