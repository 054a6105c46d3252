#include "lib/app_host.h"

#include "policy/content_security.h"

namespace noctavia {

AppHost::AppHost(const AppContext& context, platform::CommandHandler handler, const platform::FeedSettings& settings)
    : context_(context), handler_(std::move(handler)) {
  // The document's scripts: the pack's script files and the document's own inline ones.
  auto scripts = context.assets.script_digests;
  if (auto inline_scripts = context.assets.document_digests.find("/" + context.window.content);
      inline_scripts != context.assets.document_digests.end())
    scripts.insert(scripts.end(), inline_scripts->second.begin(), inline_scripts->second.end());
  const std::string feeds[] = {settings.picture_base_url, settings.news_base_url};
  document_policy_ = policy::content_security_policy(scripts, feeds);
}

platform::Answer AppHost::respond(std::string_view raw_path) const {
  auto response = pack::respond(context_.assets.entries, raw_path);
  const bool document = response.status == 200 && response.content_type.starts_with("text/html");
  return {std::move(response), document ? document_policy_ : std::string()};
}

void AppHost::invoke(const bridge::Caller& caller, const bridge::Call& call, bridge::Services services,
                     const bridge::Reply& done) const {
  handler_(context_.permissions, caller, call.command, call.args, services, done);
}

platform::Shell shell_of(const AppContext& context) {
  return {context.window, context.metadata.identifier, context.build.dev_url, context.window_icon};
}

}  // namespace noctavia
