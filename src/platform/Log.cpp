/*
 * Fans each log line out to an optional console sink, an optional file sink and the LineWritten
 * listeners. Sinks sit in the Backend, and each change of them builds a new spdlog logger under
 * the same lock that Write holds, so no line meets a half-built logger. The tagged Write joins its
 * parts and passes them on to the plain one. The two process-wide logs at the end differ in name
 * and in whether they start switched on.
 */
#include "platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>
#include <vector>

namespace platform {

struct Log::Backend {
    // The window opens on one thread while the game builds on another, and both write. Recursive:
    // a listener of LineWritten may write too.
    std::recursive_mutex writing;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::unique_ptr<spdlog::logger> logger;

    // Call with `writing` held once the log is shared, as this replaces the logger that Write
    // uses. Pattern and flush level belong to the new logger, so they are set again each time.
    // Write logs at info, the flush level, so each line is flushed at once.
    void Rebuild(const std::string& name) {
        std::vector<spdlog::sink_ptr> sinks;
        if (console) sinks.push_back(console);
        if (file) sinks.push_back(file);
        logger = std::make_unique<spdlog::logger>(name, sinks.begin(), sinks.end());
        logger->set_pattern("[%H:%M:%S.%e] %v");
        logger->flush_on(spdlog::level::info);
    }
};

Log::Log(std::string name, bool enabled)
    : name_(std::move(name)), enabled_(enabled), backend_(std::make_unique<Backend>()) {
    backend_->Rebuild(name_);
}

Log::~Log() = default;

void Log::Write(std::string_view line) {
    if (!enabled_) return;
    const std::lock_guard lock(backend_->writing);
    // Without a sink the logger is skipped, yet listeners still get the line. Passing the line as
    // an argument to "{}" keeps braces inside it from being read as a format.
    if (backend_->console || backend_->file) backend_->logger->info("{}", line);
    LineWritten.Invoke(line);
}

void Log::Write(std::string_view tag, std::string_view line) {
    if (!enabled_) return;
    std::string tagged;
    // The 2 is for ": "; "SAVE" and "done" need 4 + 2 + 4 = 10 characters.
    tagged.reserve(tag.size() + 2 + line.size());
    tagged.append(tag).append(": ").append(line);
    Write(std::string_view(tagged));
}

void Log::ToConsole(bool on) {
    const std::lock_guard lock(backend_->writing);
    if (on && !backend_->console)
        backend_->console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    if (!on) backend_->console.reset();
    backend_->Rebuild(name_);
}

bool Log::ToFile(const std::filesystem::path& file) {
    const std::lock_guard lock(backend_->writing);
    // Kept before the open is tried, so ReopenFile can try the same path again after a failure.
    file_ = file;
    try {
        backend_->file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string());
    } catch (const spdlog::spdlog_ex&) {
        // A failed open also drops the earlier file sink; console and listeners carry on.
        backend_->file.reset();
        backend_->Rebuild(name_);
        return false;
    }
    backend_->Rebuild(name_);
    return true;
}

bool Log::ReopenFile() { return !file_.empty() && ToFile(file_); }

Log& DebugLog() {
    static Log log("debug", true);
    return log;
}

Log& DevLog() {
    static Log log("dev", false);
    return log;
}

}  // namespace platform
