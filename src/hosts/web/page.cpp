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

EM_JS(void, dribo_copy, (const char* text, int id), { Module.driboCopy(UTF8ToString(text), id); });

EM_JS(void, dribo_write_back, (), { Module.driboWriteBack(); });

// "decimal\ngroup\nsizes from the right, space separated"; a copy the caller frees.
EM_JS(char*, dribo_number_parts, (), { return allocateUTF8(Module.driboNumberParts()); });

EM_JS(void, dribo_first_frame, (), { Module.driboFirstFrame(); });

std::map<int, std::function<void(bool, std::string)>>& PendingCopies() {
  static std::map<int, std::function<void(bool, std::string)>> pending;
  return pending;
}

std::string Take(char* text) {
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

// Called by page.js when a clipboard write settled.
extern "C" EMSCRIPTEN_KEEPALIVE void dribo_page_copied(int id, int copied, const char* why) {
  auto& pending = PendingCopies();
  auto found = pending.find(id);
  if (found == pending.end()) return;
  auto done = std::move(found->second);
  pending.erase(found);
  done(copied != 0, why != nullptr ? why : "");
}

namespace dribo::web::page {

std::string Query() {
  return Take(dribo_query());
}

void ConsoleLine(engine::LogLevel level, std::string_view text) {
  const std::string line(text);
  int kind = 2;
  if (level == engine::LogLevel::kInfo) kind = 0;
  if (level == engine::LogLevel::kWarning) kind = 1;
  dribo_console(kind, line.c_str());
}

void CopyText(const std::string& text, std::function<void(bool copied, std::string why)> done) {
  static int next = 0;
  const int id = ++next;
  PendingCopies()[id] = std::move(done);
  dribo_copy(text.c_str(), id);
}

void WriteBackStore() {
  dribo_write_back();
}

engine::NumberConventions NumberConventions() {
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
