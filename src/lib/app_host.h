// The host side of the platform seam: answers the web view's requests from the pack, with the
// document's content-security policy, and runs the page's invoke calls through the program's
// command handler under the context's permission set.
#pragma once

#include "lib/app_context.h"
#include "platform/platform.h"

namespace noctavia {

class AppHost final : public platform::Host {
 public:
  AppHost(const AppContext& context, platform::CommandHandler handler, const platform::FeedSettings& settings);

  platform::Answer respond(std::string_view raw_path) const override;
  void invoke(const bridge::Caller& caller, const bridge::Call& call, bridge::Services services,
              const bridge::Reply& done) const override;

 private:
  const AppContext& context_;
  platform::CommandHandler handler_;
  std::string document_policy_;
};

// The window's part of the context, which is all a backend needs besides the host.
platform::Shell shell_of(const AppContext& context);

}  // namespace noctavia
