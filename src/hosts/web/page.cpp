/*
 * Wraps calls into the browser as C++ functions, with text crossing as C strings. Share and copy
 * requests finish later: Await files the callback under a new id, the id travels to JavaScript,
 * and dribo_page_answered uses it to find, remove and run the callback. Text returned by the query
 * and number calls is heap memory that Take copies and frees.
 */
#include "hosts/web/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "hosts/web/page_numbers.h"

namespace {

// Returns a copy the caller frees.
EM_JS(char*, dribo_query, (), { return allocateUTF8(window.location.search || ""); });

EM_JS(void, dribo_console, (int level, const char* text), {
  const line = UTF8ToString(text);
  if (level == 0)
    console.info(line);
  else if (level == 1)
    console.warn(line);
  else
    console.error(line);
});

EM_JS(void, dribo_share, (const char* title, const char* text, int id),
      { Module.driboShare(UTF8ToString(title), UTF8ToString(text), id); });

EM_JS(void, dribo_copy, (const char* text, int id), { Module.driboCopy(UTF8ToString(text), id); });

EM_JS(int, dribo_open_url, (const char* url), { return Module.driboOpenUrl(UTF8ToString(url)); });

EM_JS(void, dribo_write_back, (), { Module.driboWriteBack(); });

// "decimal\ngroup\nsizes from the right, space separated"; a copy the caller frees.
EM_JS(char*, dribo_number_parts, (), { return allocateUTF8(Module.driboNumberParts()); });

EM_JS(void, dribo_first_frame, (), { Module.driboFirstFrame(); });

/// The requests whose promises have not settled, by the id page.js answers with.
std::map<int, dribo::hosts::SystemDone>& Pending() {
  static std::map<int, dribo::hosts::SystemDone> pending;
  return pending;
}

// Ids start at 1, and the callback is stored before the id is handed out, so even an answer given
// during the JavaScript call finds its entry.
int Await(dribo::hosts::SystemDone done) {
  static int next = 0;
  Pending()[++next] = std::move(done);
  return next;
}

// Frees `text` once copied, so the pointer must not be used again; null gives an empty string.
std::string Take(char* text) {
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

// Called by page.js when a share or clipboard request settled: `result` 0 taken, 1 not there,
// 2 refused (with `why`).
extern "C" EMSCRIPTEN_KEEPALIVE void dribo_page_answered(int id, int result, const char* why) {
  auto& pending = Pending();
  auto found = pending.find(id);
  if (found == pending.end()) return;
  auto done = std::move(found->second);
  // Removed before it runs, so the callback can start another request without disturbing this
  // entry, and a second answer with the same id is dropped.
  pending.erase(found);
  const dribo::hosts::SystemResult results[] = {dribo::hosts::SystemResult::kDone,
                                                dribo::hosts::SystemResult::kUnavailable,
                                                dribo::hosts::SystemResult::kFailed};
  // A result outside 0 to 2 counts as refused: 7 reads index 2, kFailed.
  done(results[result >= 0 && result <= 2 ? result : 2], why != nullptr ? why : "");
}

namespace dribo::web::page {

std::string Query() {
  return Take(dribo_query());
}

void ConsoleLine(engine::LogLevel level, std::string_view text) {
  const std::string line(text);
  // Levels not named below keep 2 and reach console.error.
  int kind = 2;
  if (level == engine::LogLevel::kInfo) kind = 0;
  if (level == engine::LogLevel::kWarning) kind = 1;
  dribo_console(kind, line.c_str());
}

void Share(const std::string& title, const std::string& text, hosts::SystemDone done) {
  dribo_share(title.c_str(), text.c_str(), Await(std::move(done)));
}

void CopyText(const std::string& text, hosts::SystemDone done) {
  dribo_copy(text.c_str(), Await(std::move(done)));
}

bool OpenUrl(const std::string& url) {
  return dribo_open_url(url.c_str()) != 0;
}

void WriteBackStore() {
  dribo_write_back();
}

engine::NumberConventions NumberConventions() {
  // The lines ".", "," and "3 3 3 1" give the sizes {3, 3, 3, 1}. A missing line leaves its string
  // empty, and reading sizes stops at the first thing that is not a number.
  std::istringstream parts(Take(dribo_number_parts()));
  std::string decimal;
  std::string group;
  std::string sizesLine;
  std::getline(parts, decimal);
  std::getline(parts, group);
  std::getline(parts, sizesLine);
  std::vector<int> sizes;
  std::istringstream sizesIn(sizesLine);
  for (int size = 0; sizesIn >> size;) sizes.push_back(size);
  return ConventionsFromParts(decimal, group, sizes);
}

void FirstFrameShown() {
  dribo_first_frame();
}

}  // namespace dribo::web::page
