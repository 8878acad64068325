/*
 * Passes share, copy and open requests to the page's browser functions, wrapping the callbacks so
 * that they do nothing once this object is destroyed.
 */
#include "hosts/web/web_system.h"

#include <utility>

#include "hosts/common/local_time.h"
#include "hosts/web/page.h"

namespace dribo::web {

WebSystem::WebSystem() : alive_(std::make_shared<bool>(true)) {}

WebSystem::~WebSystem() {
  *alive_ = false;
}

hosts::SystemDone WebSystem::WhileAlive(hosts::SystemDone done) const {
  // Holds its own share of the flag instead of `this`, so the test still works after the
  // destructor has run.
  return [alive = alive_, done = std::move(done)](hosts::SystemResult result,
                                                  const std::string& reason) {
    if (*alive) done(result, reason);
  };
}

void WebSystem::Share(const std::string& title, const std::string& text, hosts::SystemDone done) {
  page::Share(title, text, WhileAlive(std::move(done)));
}

void WebSystem::CopyText(const std::string& text, hosts::SystemDone done) {
  page::CopyText(text, WhileAlive(std::move(done)));
}

hosts::SystemResult WebSystem::OpenUrl(const std::string& url, std::string& reason) {
  // `reason` is written only on failure; after a success it keeps what the caller had in it.
  if (page::OpenUrl(url)) return hosts::SystemResult::kDone;
  reason = "the browser blocked the new tab";
  return hosts::SystemResult::kFailed;
}

std::string WebSystem::LocalDateTime() {
  return hosts::LocalDateTimeNow();
}

}  // namespace dribo::web
