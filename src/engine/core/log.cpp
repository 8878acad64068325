/*
 * Carries an entry through three steps in order: the error count, the capture list, then the echo.
 * The first two ignore the echo switch, so a silenced log still counts and captures. A host's echo
 * target replaces the spdlog logger on standard error.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

Log::Log()
    : logger_(std::make_shared<spdlog::logger>("dribo",
                                               std::make_shared<spdlog::sinks::stderr_sink_st>())) {
  logger_->set_pattern("[%l] %v");
  logger_->set_level(spdlog::level::trace);
}

Log::~Log() = default;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
    case LogLevel::kException:
      return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::kError || level == LogLevel::kException) ++errorCount_;
  if (capture_) entries_.push_back({level, std::string(text)});
  if (!echo_) return;
  if (echoTarget_) {
    echoTarget_(level, text);
    return;
  }
  // Text goes to spdlog as a plain message, so braces in it are not read as placeholders; an
  // exception becomes a critical line with a prefix.
  switch (level) {
    case LogLevel::kInfo:
      logger_->info(text);
      break;
    case LogLevel::kWarning:
      logger_->warn(text);
      break;
    case LogLevel::kError:
      logger_->error(text);
      break;
    case LogLevel::kException:
      logger_->critical("exception: {}", text);
      break;
  }
}

}  // namespace engine
